// SPDX-License-Identifier: GPL-3.0-or-later
// The sector configuration window against a copy of the demo database: its statements, the list
// that does not fill the controls, the proposed installation date, the typed sector id and the
// chooser, adding a sector's row, and the refusals (duplicate sector or abbreviation, bad input).

#include "FormFixture.h"

#include "Configuracao.h"
#include "DataEdit.h"
#include "DateTimePicker.h"
#include "LookupCombo.h"
#include "Query.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::administracao::TFormConfiguracao;
using orvel::framework::DataEdit;

namespace {

/// Types a text key by key, accents included (QTest::keyClicks takes only ASCII).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

/// The window with its controls at hand.
struct Janela
{
    explicit Janela(framework::Sessao &s)
        : form(nullptr, s)
    {
        form.show();
        numero = form.findChild<DataEdit *>(u"intnumerodocumento"_s);
        sigla = form.findChild<DataEdit *>(u"strabreveaturasetor"_s);
        chave = form.findChild<DataEdit *>(u"intconfiguracaoid"_s);
        setor = form.findChild<framework::LookupCombo *>(u"intsetorid"_s);
        data = form.findChild<framework::DateTimePicker *>(u"dtainstalacao"_s);
        Q_ASSERT(numero && sigla && chave && setor && data);
    }
    /// Types the sector's id in its box and leaves it.
    void digitaSetor(const QString &id)
    {
        form.intsetor()->setFocus();
        form.intsetor()->setText(id);
        form.intsetor()->clearFocus();
        Q_EMIT form.intsetor()->editingFinished();
    }

    TFormConfiguracao form;
    DataEdit *numero;
    DataEdit *sigla;
    DataEdit *chave;
    framework::LookupCombo *setor;
    framework::DateTimePicker *data;
};

} // namespace

class ConfiguracaoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::FormFixture> fx;

    int rows() { return fx->scalar(u"select count(*) from tblconfiguracao"_s).toInt(); }
    QString row(int sector)
    {
        return fx
            ->scalar(u"select intnumerodocumento || '|' || coalesce(strabreveaturasetor, '<null>') || "
                     "'|' || coalesce(to_char(dtainstalacao, 'DD/MM/YYYY'), '<null>') from "
                     "tblconfiguracao where intsetorid = %1"_s.arg(sector))
            .toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::FormFixture>(u"administracao_configuracao"_s);
        // Every active sector of the demo data is configured: two more without a row.
        fx->admin->exec(u"insert into tblsetor (intsetorid, strsetor, bolregistroinativo, intorgaoid) "
                        "values (3001, 'Seção de Conciliação D''Oeste', 'N', 1), "
                        "(3002, 'Núcleo de Apoio', 'N', 1)"_s);
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->admin->exec(u"delete from tblconfiguracao where intsetorid in (3001, 3002)"_s);
    }
    void cleanup() { fx->finish(); }

    void generatedStatementsAndList()
    {
        Janela j(fx->sessao);
        QCOMPARE(j.form.Titulo()->text(), u"Configuração"_s);
        QCOMPARE(j.form.NomeTabela(), u"tblconfiguracao"_s);
        QCOMPARE(j.form.SqlSalvar()->sql(),
                 u"update tblconfiguracao set intnumerodocumento = :intnumerodocumento,"
                 "strabreveaturasetor = :strabreveaturasetor,intsetorid = :intsetorid,"
                 "dtainstalacao = :dtainstalacao Where intconfiguracaoid = :intconfiguracaoid"_s);
        QCOMPARE(j.form.SqlInserir()->sql(),
                 u"insert into tblconfiguracao (intnumerodocumento,strabreveaturasetor,intsetorid,"
                 "dtainstalacao) Values ( :intnumerodocumento, :strabreveaturasetor, :intsetorid, "
                 ":dtainstalacao )"_s);
        QCOMPARE(j.form.SqlApagar()->sql(),
                 u"delete from tblconfiguracao Where intconfiguracaoid = :intconfiguracaoid"_s);
        QCOMPARE(j.form.SqlPrincipal()->rowCount(), rows());
        // The chooser lists the active sectors only.
        QCOMPARE(j.form.SqlSetor()->rowCount(),
                 fx->scalar(u"select count(*) from tblsetor where bolregistroinativo = 'N'"_s).toInt());

        // Moving through the list fills nothing and counts nothing.
        j.form.ButtonProximo()->click();
        j.form.ButtonUltimo()->click();
        QVERIFY(j.form.SqlPrincipal()->recNo() > 1);
        for (QLineEdit *e : {static_cast<QLineEdit *>(j.numero), static_cast<QLineEdit *>(j.sigla),
                             static_cast<QLineEdit *>(j.chave), j.form.intsetor()})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(j.setor->value().isEmpty());
        QVERIFY(j.data->isEmpty());
        QVERIFY(j.form.QtdRegistros()->text().isEmpty());
    }

    void newProposesTheServerDate()
    {
        Janela j(fx->sessao);
        j.form.intsetor()->setText(u"1344"_s);
        j.form.Inserir()->click();
        QVERIFY(j.form.intsetor()->text().isEmpty());
        QCOMPARE(j.form.Apagar()->text(), u"&Cancelar"_s);
        QCOMPARE(j.data->dateTime().date(), fx->scalar(u"select current_date"_s).toDate());
    }

    void typedIdAndChooserFollowEachOther()
    {
        Janela j(fx->sessao);
        j.digitaSetor(u"1356"_s);
        QCOMPARE(j.setor->value(), u"1356"_s);
        QCOMPARE(j.setor->currentText(), u"Divisão de Distribuição"_s);
        // An id that is no active sector empties the chooser.
        j.digitaSetor(u"1999"_s);
        QVERIFY(j.setor->value().isEmpty());
        // Choosing writes the id into the box.
        j.setor->setValue(u"3002"_s);
        QCOMPARE(j.form.intsetor()->text(), u"3002"_s);
    }

    /// A new row for a sector that has none, typed as a clerk would: capitals forced.
    void addsTheConfigurationOfASector()
    {
        const int before = rows();
        Janela j(fx->sessao);
        j.form.Inserir()->click();
        typeText(j.numero, u"15"_s);
        typeText(j.sigla, u"scd'o"_s);
        QCOMPARE(j.sigla->text(), u"SCD'O"_s);
        j.form.intsetor()->setFocus();
        typeText(j.form.intsetor(), u"3001"_s);
        j.data->setText(u"02/01/2024"_s);
        // Saved without leaving the id box: the toolbar button takes no focus.
        j.form.Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QCOMPARE(rows(), before + 1);
        QCOMPARE(row(3001), u"15|SCD'O|02/01/2024"_s);
        QCOMPARE(j.form.SqlPrincipal()->rowCount(), before + 1);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("setor");
        QTest::addColumn<QString>("message");
        const QString duplicate = u"Já existe este setor e/ou sigla cadastrado!"_s;
        QTest::newRow("sector already configured") << u"1"_s << u"NOVA"_s << u"1344"_s << duplicate;
        QTest::newRow("abbreviation of another sector") << u"1"_s << u"DIPRO"_s << u"3001"_s << duplicate;
        QTest::newRow("abbreviation padded with blanks") << u"1"_s << u" DIPRO "_s << u"3001"_s << duplicate;
        QTest::newRow("no sector id") << u"1"_s << u"X"_s << QString() << u"Informe o código do setor."_s;
        QTest::newRow("id that is not a number")
            << u"1"_s << u"X"_s << u"3001 or 1=1"_s << u"O código do setor deve ser um número inteiro."_s;
        QTest::newRow("inactive sector")
            << u"1"_s << u"X"_s << u"1999"_s << u"O setor 1999 não está entre os setores ativos."_s;
        QTest::newRow("document number that is not a number")
            << u"12A"_s << u"X"_s << u"3001"_s << u"O Nº Documento deve ser um número inteiro."_s;
    }
    void refusals()
    {
        QFETCH(QString, numero);
        QFETCH(QString, sigla);
        QFETCH(QString, setor);
        QFETCH(QString, message);
        const int before = rows();
        Janela j(fx->sessao);
        j.form.Inserir()->click();
        j.numero->setText(numero);
        j.sigla->setText(sigla);
        j.digitaSetor(setor);
        j.form.Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{message});
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QCOMPARE(rows(), before);
        // Still typing the new row: it can be cancelled.
        QCOMPARE(j.form.Apagar()->text(), u"&Cancelar"_s);
        QCOMPARE(j.sigla->text(), sigla);
    }

    /// Cancelling a new row shows the list's row; saving it then finds its own sector and is
    /// refused, so existing rows are not changed here.
    void cancelShowsTheRowWhichCannotBeSaved()
    {
        Janela j(fx->sessao);
        QVERIFY(j.form.SqlPrincipal()->locate(u"intsetorid"_s, 1356));
        j.form.Inserir()->click();
        fx->dialogs->answerConfirm(true);
        j.form.Apagar()->click();
        QCOMPARE(j.sigla->text(), u"DIDIS"_s);
        QCOMPARE(j.form.intsetor()->text(), u"1356"_s);
        QCOMPARE(j.setor->value(), u"1356"_s);
        QVERIFY(!j.chave->text().isEmpty());
        const QString before = row(1356);
        j.numero->setText(u"999"_s);
        j.form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Já existe este setor e/ou sigla cadastrado!"_s);
        QCOMPARE(row(1356), before);
    }

    void deleteFromTheListRemovesNothing()
    {
        const int before = rows();
        Janela j(fx->sessao);
        fx->dialogs->answerConfirm(true);
        j.form.Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja apagar o registro!"_s);
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(rows(), before);
    }

    /// The window fits a 1280x800 screen (looked at as a picture when ORVEL_GRAB_DIR is set).
    void fitsTheScreen()
    {
        Janela j(fx->sessao);
        j.form.showNormal();
        j.form.resize(1000, 680);
        QVERIFY(j.form.minimumSizeHint().width() <= 1280);
        QVERIFY(j.form.minimumSizeHint().height() <= 800);
        if (const QString dir = qEnvironmentVariable("ORVEL_GRAB_DIR"); !dir.isEmpty()) {
            j.form.Inserir()->click();
            j.digitaSetor(u"3001"_s);
            QApplication::processEvents();
            j.form.grab().save(dir + u"/configuracao.png"_s);
        }
    }
};

QTEST_MAIN(ConfiguracaoTest)
#include "test_configuracao.moc"
