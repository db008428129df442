// SPDX-License-Identifier: GPL-3.0-or-later
// The forwarding sheet window against a copy of the demo database: the month's dispatches of the
// user's sector, marking in the order of the clerk, the sheet with every dispatch of the marked
// processes from this sector (whatever the month), marks cleared after printing, the search.

#include "ProcessoFixture.h"

#include "DataGrid.h"
#include "ProtocoloEncaminhamento.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::relatorios::TFormProtocoloEncaminhamento;

namespace {

// Sector of the two test processes, of the user logged on in init, and the sector whose dispatches
// the sheet lists.
constexpr int Setor = 1420;

} // namespace

class EncaminhamentoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ProcessoFixture> fx;
    qlonglong m_numeroA = 0; // sent from the sector last month and this month
    qlonglong m_numeroB = 0; // sent this month only
    // The database's current date, so month boundaries match the clock the protocols and queries
    // use.
    QDate m_hoje;

    // Inserts a process in the sector with an entry three months back, before the first protocol
    // made in initTestCase, and returns its id. The numero argument is the protocol number.
    qlonglong novoProcesso(qlonglong numero, const QString &objeto)
    {
        return fx
            ->scalar(u"insert into tblprocesso (intnumeroprotocolo, intorgaoid, inttipoassuntoid, "
                     "dtaentrada, intsetorid, strobjeto) values (:n, 1, 11, now() - interval '3 months', "
                     ":s, :o) returning intprocessoid"_s,
                     {{u"n"_s, numero}, {u"s"_s, Setor}, {u"o"_s, objeto}})
            .toLongLong();
    }
    // Calls gerarprotocolo with the given send and receive times. An empty recebimento becomes a
    // null value, meaning the protocol is not yet received.
    void protocolo(qlonglong processo, const QString &envio, int origem, const QString &recebimento,
                   int destino)
    {
        fx->scalar(u"select gerarprotocolo(:p, cast(:e as timestamp), :o, 1002, cast(:r as timestamp), "
                   ":d, 1003, 2)"_s,
                   {{u"p"_s, processo},
                    {u"e"_s, envio},
                    {u"o"_s, origem},
                    {u"r"_s, recebimento.isEmpty() ? QVariant() : QVariant(recebimento)},
                    {u"d"_s, destino}});
    }
    // Texts of every run with the given field name, page after page in document order. Each run is
    // one line of the sheet.
    QStringList linhas(const report::Document &doc, const QString &campo)
    {
        QStringList texts;
        for (const report::Page &page : doc.pages)
            for (const report::TextRun &run : page.textsNamed(campo))
                texts.append(run.text);
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::ProcessoFixture>(u"relatorios_encaminhamento"_s);
        m_hoje = fx->scalar(u"select current_date"_s).toDate();
        // mes is the first day of this month and anterior the first of last month; each protocol
        // is placed relative to one of them.
        const QDate mes = QDate(m_hoje.year(), m_hoje.month(), 1);
        const QDate anterior = mes.addMonths(-1);
        auto at = [](const QDate &d, int day, const char *time) -> QString {
            return d.addDays(day).toString(u"yyyy-MM-dd"_s) + u" "_s + QString::fromLatin1(time);
        };
        m_numeroA = 9100012026;
        m_numeroB = 9100022026;
        const qlonglong a = novoProcesso(m_numeroA, u"Processo A"_s);
        const qlonglong b = novoProcesso(m_numeroB, u"Processo B"_s);
        // A: out last month, back, and out again this month; B: out this month.
        protocolo(a, at(anterior, 0, "08:00"), 123, at(anterior, 0, "08:05"), Setor);
        protocolo(a, at(anterior, 2, "10:00"), Setor, at(anterior, 3, "10:00"), 1400);
        protocolo(a, at(anterior, 5, "10:00"), 1400, at(anterior, 6, "10:00"), Setor);
        protocolo(a, at(mes, 0, "00:10"), Setor, QString(), 1400);
        protocolo(b, at(anterior, 0, "09:00"), 123, at(anterior, 0, "09:05"), Setor);
        protocolo(b, at(mes, 0, "00:20"), Setor, QString(), 1356);
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1004, Setor);
    }
    void cleanup() { fx->finish(); }

    void listsTheMonthAndPrintsEveryDispatchOfTheMarked()
    {
        TFormProtocoloEncaminhamento form(nullptr, fx->sessao);
        // A fixed print time, so the sheet does not depend on when the test runs.
        form.setPrintedAt(QDateTime(m_hoje, QTime(9, 0)));
        form.show();
        QCOMPARE(form.windowTitle(), u"Protocolo de Encaminhamento"_s);
        auto *periodo = form.findChild<QDateEdit *>(u"dtPeriodo"_s);
        QCOMPARE(periodo->date().month(), m_hoje.month());
        data::Query &lista = form.sqlProcesso();
        // This month's dispatches from the sector are one each for A and B; A's dispatch from last
        // month is left out.
        QCOMPARE(lista.rowCount(), 2);
        // Newest dispatch first.
        QCOMPARE(lista.valueAt(0, lista.fieldIndex(u"intnumeroprotocolo"_s)).toLongLong(), m_numeroB);

        // Space marks the current row: B then A.
        form.grid()->setFocus();
        // Moves the current row without changing the selection, so only the Space key does the
        // marking.
        auto moveTo = [&](int row) {
            form.grid()->selectionModel()->setCurrentIndex(form.grid()->model()->index(row, 0),
                                                           QItemSelectionModel::NoUpdate);
        };
        moveTo(0);
        QTest::keyClick(form.grid(), Qt::Key_Space);
        moveTo(1);
        QTest::keyClick(form.grid(), Qt::Key_Space);
        // Marks are kept in the order they were made, not in grid order.
        QCOMPARE(form.processosMarcados(), (QList<qlonglong>{m_numeroB, m_numeroA}));

        // A left the sector twice (two months): two lines; B once.
        const report::Document folha = form.folha(form.processosMarcados());
        const QStringList numeros = linhas(folha, u"intnumeroprotocolo"_s);
        // A's two dispatches from the sector, one last month and one this month, plus B's one. The
        // protocol that returned A from 1400 is not a dispatch from this sector.
        QCOMPARE(numeros.size(), 3);
        QCOMPARE(numeros.count(QString::number(m_numeroA)), 2);
        QCOMPARE(folha.allTexts().count(u"Funcionário"_s), 1);

        // Printing shows the preview and leaves nothing marked.
        form.findChild<QToolButton *>(u"Imprimir"_s)->click();
        QVERIFY(fx->dialogs->messages().empty());
        // The last dialog shown is modal; printing shows no message boxes.
        QCOMPARE(fx->dialogs->shown().back().kind, framework::ScriptedDialogs::Shown::Kind::Modal);
        QVERIFY(form.processosMarcados().isEmpty());
        QVERIFY(form.grid()->markedRows().isEmpty());
    }

    void changingTheMonthReloadsAndDropsTheMarks()
    {
        TFormProtocoloEncaminhamento form(nullptr, fx->sessao);
        form.show();
        // Marks the first row directly through the grid, without the Space key.
        form.grid()->setMarked(0, true);
        QCOMPARE(form.processosMarcados().size(), 1);
        auto *periodo = form.findChild<QDateEdit *>(u"dtPeriodo"_s);
        // Going one month back reloads the list.
        periodo->setDate(periodo->date().addMonths(-1));
        QCOMPARE(form.sqlProcesso().rowCount(), 1); // A's first dispatch
        QVERIFY(form.processosMarcados().isEmpty());
        // Nothing marked: nothing printed.
        form.ImprimirClick();
        // Printing with no marks shows a message instead of a preview.
        QCOMPARE(fx->dialogs->lastMessage(), u"Nenhum processo foi selecionado."_s);
    }

    void searchPositionsOrSaysNotFound()
    {
        TFormProtocoloEncaminhamento form(nullptr, fx->sessao);
        form.show();
        auto *busca = form.findChild<QLineEdit *>(u"txtProcesso"_s);
        busca->setFocus();
        busca->setText(QString::number(m_numeroA));
        QTest::keyClick(busca, Qt::Key_Return);
        // B is the newest and comes first, so the search lands on A as record 2.
        QCOMPARE(form.sqlProcesso().recNo(), 2);
        QVERIFY(fx->dialogs->messages().empty());

        busca->setText(u"123"_s);
        QTest::keyClick(busca, Qt::Key_Return);
        QCOMPARE(fx->dialogs->lastMessage(), u"Processo não encontrado!"_s);
        // An unknown number leaves the cursor on A.
        QCOMPARE(form.sqlProcesso().recNo(), 2); // the cursor stays where it was
        // The focus returns to the search field; it can only be checked while the window is
        // active.
        QVERIFY(busca->hasFocus() || !form.isActiveWindow());
    }

    void otherSectorsSeeNothingOfIt()
    {
        // Overrides init's logon with a user in sector 1313, which sent and received none of the
        // test protocols.
        fx->logon(1003, 1313);
        TFormProtocoloEncaminhamento form(nullptr, fx->sessao);
        form.show();
        for (int row = 0; row < form.sqlProcesso().rowCount(); ++row) {
            // Column 0 is read as the protocol number of each listed row.
            const qlonglong n = form.sqlProcesso().valueAt(row, 0).toLongLong();
            QVERIFY(n != m_numeroA && n != m_numeroB);
        }
        // A sheet asked for A from another sector prints no line of A.
        QVERIFY(linhas(form.folha({m_numeroA}), u"intnumeroprotocolo"_s).isEmpty());
    }
};

// Generates the test program's main, which runs every private slot of the class in turn.
QTEST_MAIN(EncaminhamentoTest)
#include "test_encaminhamento.moc"
