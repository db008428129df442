// SPDX-License-Identifier: GPL-3.0-or-later
// The process summary against a copy of the demo database: the four pages with their keys, where
// a process is (a cancelled and re-issued dispatch, a dispatch not yet received), the parties, the
// movements with the selected one's text, a process that does not exist, printing, and the main
// window's consultation loop that finds a process in the chooser and opens its summary.

#include "ProcessoFixture.h"

#include "CommandRegistry.h"
#include "DataGrid.h"
#include "EscolherProcesso.h"
#include "PgDirectory.h"
#include "Principal.h"
#include "Query.h"
#include "RegistroProcesso.h"
#include "ResumoProcesso.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace orvel;
using processo::TFormResumoProcesso;

namespace {

// Reads the widget the form shows for a column, whether a line edit or a plain text edit. Any
// other or missing widget yields a marker naming the column, which cannot match an expected value,
// so the failure shows which column it was.
QString texto(const TFormResumoProcesso &w, const QString &coluna)
{
    QWidget *c = w.campo(coluna);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(c))
        return t->toPlainText();
    return u"<sem campo %1>"_s.arg(coluna);
}

// Sends the key to the focused child when there is one, where a real keypress would land, and to
// the window otherwise.
void tecla(QWidget *janela, Qt::Key key)
{
    QTest::keyClick(janela->focusWidget() ? janela->focusWidget() : janela, key);
}

} // namespace

// Each case opens TFormResumoProcesso on the fixture session over a freshly reset database copy.
// The function keys switch between the four pages, which are checked by index.
class ResumoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ProcessoFixture> fx;

    qlonglong processoPorObjeto(const QString &objeto)
    {
        return fx->scalar(u"select intprocessoid from tblprocesso where strobjeto = :o"_s, {{u"o"_s, objeto}})
            .toLongLong();
    }
    int conta(const QString &sql, qlonglong id) { return fx->scalar(sql, {{u"i"_s, id}}).toInt(); }
    // Returns the shown window only when openRecord's result matches encontrado. On a mismatch it
    // returns nullptr without showing anything, so the caller's QVERIFY(w) fails.
    std::unique_ptr<TFormResumoProcesso> resumo(qlonglong id, bool encontrado = true)
    {
        auto w = std::make_unique<TFormResumoProcesso>(nullptr, fx->sessao);
        if (w->openRecord(id) != encontrado)
            return nullptr;
        w->show();
        return w;
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<test::ProcessoFixture>(u"processo_resumo"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    // A dispatch that was cancelled and then re-issued shows the sector that cancelled it, not the
    // chamber of the cancelled dispatch.
    void cancelledAndReissuedShowsTheCancellingSector()
    {
        const qlonglong id = processoPorObjeto(u"Licença-prêmio referente ao quinquênio 2018-2023."_s);
        auto w = resumo(id);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u"Resumo Processo"_s);
        QVERIFY(fx->dialogs->messages().empty());
        // The window opens on page 0, the data page.
        QCOMPARE(w->PageControl1()->currentIndex(), 0);
        QCOMPARE(texto(*w, u"intnumeroprotocolo"_s),
                 fx->scalar(u"select intnumeroprotocolo::text from tblprocesso where intprocessoid = :i"_s,
                            {{u"i"_s, id}})
                     .toString());
        QCOMPARE(texto(*w, u"strobjeto"_s), u"Licença-prêmio referente ao quinquênio 2018-2023."_s);
        // Origin and destination are both the protocol division, the sector of the re-issue.
        QCOMPARE(texto(*w, u"strsetordestino"_s), u"Divisão de Protocolo Geral"_s);
        QCOMPARE(texto(*w, u"strsetororigem"_s), u"Divisão de Protocolo Geral"_s);
        QVERIFY(!texto(*w, u"dtarecebimento"_s).isEmpty());
        QVERIFY(!texto(*w, u"strfuncionariodestino"_s).isEmpty());
        // Protocols newest first: the re-issue to the cancelling sector, then the cancelled
        // dispatch to the 2nd civil chamber, then the opening one.
        tecla(w.get(), Qt::Key_F3);
        QCOMPARE(w->PageControl1()->currentIndex(), 1);
        data::Query *p = w->SqlProtocolo();
        QCOMPARE(p->rowCount(), 3);
        QCOMPARE(w->GridProtocolo()->model()->rowCount(), 3);
        const QStringList esperado{u"Recebido Divisão de Protocolo Geral"_s,
                                   u"Cancelado Secretaria da 2ª Câmara Cível"_s,
                                   u"Recebido Divisão de Protocolo Geral"_s};
        // Joining column 6 and column 4 of each row gives the texts expected newest first.
        for (int r = 0; r < 3; ++r) {
            QAbstractItemModel *m = w->GridProtocolo()->model();
            QCOMPARE(m->index(r, 6).data().toString() + u' ' + m->index(r, 4).data().toString(),
                     esperado.at(r));
        }
        // Movements newest first: the cancellation, with its text below the grid.
        tecla(w.get(), Qt::Key_F5);
        QCOMPARE(w->PageControl1()->currentIndex(), 3);
        QCOMPARE(w->SqlMovimentacao()->rowCount(),
                 conta(u"select count(*) from tblmovimentacao where intprocessoid = :i"_s, id));
        QCOMPARE(w->strmovimentacao()->toPlainText(), u"Cancelamento de protocolo."_s);
        QCOMPARE(w->GridMovimentacao()->model()->index(0, 3).data().toString(),
                 u"Divisão de Protocolo Geral"_s);
        // The text follows the movement chosen in the grid.
        w->GridMovimentacao()->setCurrentIndex(w->GridMovimentacao()->model()->index(1, 0));
        QCOMPARE(w->strmovimentacao()->toPlainText(), w->SqlMovimentacao()->text(u"strmovimentacao"_s));
        QCOMPARE(w->SqlMovimentacao()->recNo(), 2);
        // F2 goes back to page 0.
        tecla(w.get(), Qt::Key_F2);
        QCOMPARE(w->PageControl1()->currentIndex(), 0);
    }

    void sentAndNotReceivedIsStillInTheSendingSector()
    {
        // Sent by the protocol division to the 1st civil chamber, awaiting receipt there.
        auto w = resumo(processoPorObjeto(u"Interrupção de férias por necessidade do serviço."_s));
        QVERIFY(w);
        QCOMPARE(texto(*w, u"strsetororigem"_s), u"Divisão de Protocolo Geral"_s);
        QCOMPARE(texto(*w, u"strsetordestino"_s), u"Divisão de Protocolo Geral"_s);
        QVERIFY(texto(*w, u"dtarecebimento"_s).isEmpty());
        QVERIFY(texto(*w, u"strfuncionariodestino"_s).isEmpty());
        QCOMPARE(w->SqlProtocolo()->text(u"strsetordestino"_s), u"Secretaria da 1ª Câmara Cível"_s);
        QCOMPARE(w->SqlProtocolo()->text(u"strstatusprotocolo"_s), u"Enviado"_s);
    }

    void partiesOfBothKinds()
    {
        const qlonglong id =
            processoPorObjeto(u"Reclamação coletiva sobre o atendimento no fórum de Senador Canedo."_s);
        auto w = resumo(id);
        QVERIFY(w);
        // F4 switches to page 2. Summing column 2 over the five parties counts how many rows are
        // employees.
        tecla(w.get(), Qt::Key_F4);
        QCOMPARE(w->PageControl1()->currentIndex(), 2);
        QCOMPARE(w->GridRequerente()->model()->rowCount(), 5);
        QStringList nomes;
        int funcionarios = 0;
        for (int r = 0; r < 5; ++r) {
            nomes << w->GridRequerente()->model()->index(r, 1).data().toString();
            funcionarios += w->GridRequerente()->model()->index(r, 2).data().toInt();
        }
        QVERIFY(nomes.contains(u"Joana D'Arc Conceição"_s));
        QCOMPARE(funcionarios, 2);
    }

    void movementInAnUncataloguedSectorStaysInTheHistory()
    {
        const qlonglong id = processoPorObjeto(u"Reembolso de auxílio-saúde."_s);
        // A movement with sector 4444, which has no catalogue entry, must still appear; the row
        // count matching the table shows it is not dropped from the list.
        fx->admin->exec(
            u"insert into tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, "
            "strmovimentacao, intsetorid) values (:i, 3, localtimestamp - interval '1 minute', "
            "'Registrada em setor extinto.', 4444)"_s,
            {{u"i"_s, id}});
        auto w = resumo(id);
        QVERIFY(w);
        QCOMPARE(w->SqlMovimentacao()->rowCount(),
                 conta(u"select count(*) from tblmovimentacao where intprocessoid = :i"_s, id));
        QVERIFY(w->SqlMovimentacao()->locate(u"strmovimentacao"_s, u"Registrada em setor extinto."_s));
    }

    void unknownProcessSaysSoAndShowsNothing()
    {
        // The same window is reused, so the case checks that an unknown id clears the fields and
        // grids filled by a process shown before.
        auto w = std::make_unique<TFormResumoProcesso>(nullptr, fx->sessao);
        // A process shown before leaves nothing behind.
        QVERIFY(w->openRecord(processoPorObjeto(u"Reembolso de auxílio-saúde."_s)));
        w->show();
        QVERIFY(!texto(*w, u"intnumeroprotocolo"_s).isEmpty());
        w->close();
        // openRecord returns false for an id with no process and shows the message.
        QVERIFY(!w->openRecord(987654321));
        w->show();
        QCOMPARE(fx->dialogs->lastMessage(), u"Processo não cadastrado"_s);
        for (const QString &c : {u"intnumeroprotocolo"_s, u"strobjeto"_s, u"strsetordestino"_s})
            QVERIFY2(texto(*w, c).isEmpty(), qPrintable(c));
        QCOMPARE(w->GridProtocolo()->model()->rowCount(), 0);
        QCOMPARE(w->GridMovimentacao()->model()->rowCount(), 0);
    }

    // F11 previews the sheet of the process shown, found in the command registry; a program
    // without the reports says it is not available.
    void printPreviewsTheSheetOfTheShownProcess()
    {
        const qlonglong id = processoPorObjeto(u"Reembolso de auxílio-saúde."_s);
        auto w = resumo(id);
        QVERIFY(w);
        // With no report registered, F11 only shows the not-available message.
        tecla(w.get(), Qt::Key_F11);
        QCOMPARE(fx->dialogs->lastMessage(), framework::CommandRegistry::notAvailableMessage());

        qlonglong impresso = -1;
        auto &registry = framework::CommandRegistry::instance();
        // Registers a summary whose loader records the id instead of printing, and whose preview
        // is a plain dialog with the caption checked below.
        registry.registerSummary(QString::fromLatin1(framework::CommandRegistry::ReportProcesso),
                                 [&impresso](QWidget *parent, framework::Sessao &) {
                                     auto preview = std::make_unique<QDialog>(parent);
                                     preview->setWindowTitle(u"Visualizar impressão"_s);
                                     auto carrega = [&impresso](qlonglong processo) {
                                         impresso = processo;
                                         return true;
                                     };
                                     return framework::Summary{std::move(preview), carrega};
                                 });
        fx->dialogs->clear();
        tecla(w.get(), Qt::Key_F11);
        // Cleared before the checks, so a failed comparison cannot leave the registration behind
        // for later cases.
        registry.clear();
        QCOMPARE(impresso, id);
        // Exactly one box, the preview, went through the scripted dialogs.
        QCOMPARE(fx->dialogs->shown().size(), size_t(1));
        QCOMPARE(fx->dialogs->shown().front().caption, u"Visualizar impressão"_s);
        QVERIFY(w->isVisible());
        // F12 hides the window and closes its main query.
        tecla(w.get(), Qt::Key_F12);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->SqlPrincipal()->isOpen());
    }

    // "Consultar" in the main window: the chooser finds a process by number, the summary opens
    // for it, and closing the chooser ends the loop.
    void consultationLoopOpensTheSummaryOfTheChosenProcess()
    {
        // ORVEL_DESKTOP_DIR points to a temporary directory that is removed when the case ends.
        QTemporaryDir desktop;
        qputenv("ORVEL_DESKTOP_DIR", desktop.path().toUtf8());
        auto &registry = framework::CommandRegistry::instance();
        // Only the process windows are registered, so the main window's commands resolve to them.
        registry.clear();
        processo::registerWindows(registry);

        // The main window gets employee 1002, the fixture's connection parameters and an open
        // directory before its actions run.
        app::TFormPrincipal principal;
        principal.sessao().intmatriculaid = 1002;
        principal.conexao().setParams(fx->database().session());
        principal.conectar();
        auto directory = std::make_unique<data::PgDirectory>(fx->database().directory());
        directory->open();
        principal.setAdoConexao(std::move(directory));

        const qlonglong id = processoPorObjeto(u"Licença-prêmio referente ao quinquênio 2018-2023."_s);
        const QString numero =
            fx->scalar(u"select intnumeroprotocolo::text from tblprocesso where intprocessoid = :i"_s,
                       {{u"i"_s, id}})
                .toString();
        int escolhas = 0;
        QStringList resumos;
        // The first call types the number and presses F8. Every later call presses F12, which ends
        // the loop. Returning c->result() passes on whatever the key set.
        fx->dialogs->onModal(u"TFormEscolherProcesso"_s, [&](QDialog *d) {
            auto *c = static_cast<processo::TFormEscolherProcesso *>(d);
            if (++escolhas == 1) {
                c->edtPesquisa()->setText(numero);
                tecla(c, Qt::Key_F8);
            } else {
                tecla(c, Qt::Key_F12);
            }
            return c->result();
        });
        // Records the number and destination the summary shows, then accepts so the loop goes back
        // to the chooser.
        fx->dialogs->onModal(u"TFormResumoProcesso"_s, [&](QDialog *d) {
            auto *r = static_cast<TFormResumoProcesso *>(d);
            resumos << texto(*r, u"intnumeroprotocolo"_s) + u' ' + texto(*r, u"strsetordestino"_s);
            return int(QDialog::Accepted);
        });
        principal.action(u"btnConsultar"_s)->trigger();
        registry.clear();
        // Two chooser calls, one choice followed by one close, give exactly one summary.
        QCOMPARE(escolhas, 2);
        QCOMPARE(resumos, QStringList{numero + u" Divisão de Protocolo Geral"_s});
    }
};

QTEST_MAIN(ResumoTest)
#include "test_resumo.moc"
