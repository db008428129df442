// SPDX-License-Identifier: GPL-3.0-or-later
// The two variants of the process registration against a copy of the demo database: the
// exceptional registration (typed number and entry date, nothing stored before "&Salvar", a
// number already taken refused) and the correction window (the chooser at once, closing it
// closes the window); and the commands under which the main window finds the three windows.

#include "ProcessoFixture.h"

#include "CadastroFalsos.h"

#include "AlterarProcesso.h"
#include "CadastrarProcesso.h"
#include "CadastrarProcessoExcepcional.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DateTimePicker.h"
#include "LookupCombo.h"
#include "Numbers.h"
#include "Query.h"
#include "RegistroProcesso.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::processo::TFormAlterarProcesso;
using orvel::processo::TFormCadastrarProcesso;
using orvel::processo::TFormCadastrarProcessoExcepcional;

class VariantesTest : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and destroyed in cleanupTestCase. Between test functions, init
    // resets it and cleanup finishes it.
    std::unique_ptr<test::ProcessoFixture> fx;
    // Looked up once by the prefix of its object text. Later tests use its number as one that is
    // already taken, and use its id as the process the chooser returns.
    qlonglong m_reclamacao = 0; // the demo process with five parties

    // Reads the single value of tblsequencia. Tests compare it before and after a save, to show
    // whether the registration used the counter or the typed number.
    qlonglong contador() { return fx->scalar(u"select intsequenciaid from tblsequencia"_s).toLongLong(); }
    // Turns the first value of a query into an int. The named parameters are optional, so count(*)
    // queries without placeholders need no second argument.
    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }
    // Row counts of process, protocol and movement, always in that order. Comparing the whole list
    // with an earlier one catches a row added to any of the three tables.
    QList<int> linhas()
    {
        return {count(u"select count(*) from tblprocesso"_s), count(u"select count(*) from tblprotocolo"_s),
                count(u"select count(*) from tblmovimentacao"_s)};
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::ProcessoFixture>(u"processo_variantes"_s);
        m_reclamacao = fx->scalar(u"select intprocessoid from tblprocesso where strobjeto like "
                                  "'Reclamação coletiva%'"_s)
                           .toLongLong();
        // If the demo process is missing, toLongLong gives 0 and the whole class stops here
        // instead of failing later in confusing ways.
        QVERIFY(m_reclamacao > 0);
        // Runs once, before any test function builds a window.
        test::registraFalsos();
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        // Restores the fixture before each test, so rows saved by one test do not shift the counts
        // taken by the next.
        fx->reset();
        // User 1002 in sector 1344; excepcionalRegistraNumeroEDataDigitados expects 1344 as the
        // destination of the opening protocol.
        fx->logon(1002, 1344);
        // Clears the programmed chooser outcome, including its opening counter. Otherwise a choice
        // or count left by one test would leak into alterarAbreOEscolhedor, which expects exactly
        // one opening.
        test::escolhaProgramada() = {};
    }
    void cleanup() { fx->finish(); }

    void comandosDoMenu()
    {
        // An empty registry that only registerWindows fills, so each command found below comes
        // from that call.
        framework::CommandRegistry registro;
        processo::registerWindows(registro);
        const std::pair<QString, const char *> comandos[] = {
            {u"CadastrarProcesso1"_s, "orvel::processo::TFormCadastrarProcesso"},
            {u"AlterarProcesso1"_s, "orvel::processo::TFormAlterarProcesso"},
            {u"ProcessoExcepcional1"_s, "orvel::processo::TFormCadastrarProcessoExcepcional"}};
        for (const auto &[comando, classe] : comandos) {
            // The command name is passed as the message, so a command that creates no window is
            // named in the failure.
            const auto janela = registro.createWindow(comando, nullptr, fx->sessao);
            QVERIFY2(janela, qPrintable(comando));
            // Compares the fully qualified meta-object class name, so a command that opened the
            // wrong one of the three windows fails here.
            QCOMPARE(janela->metaObject()->className(), classe);
        }
    }

    // ---- Exceptional registration -----------------------------------------------------------

    void excepcionalNovoNaoGravaNada()
    {
        // Counter and table sizes are taken before the window exists, so anything written while it
        // opens or on "&Novo" shows up as a difference.
        const qlonglong antes = contador();
        const QList<int> antesLinhas = linhas();
        TFormCadastrarProcessoExcepcional form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.Titulo()->text(), u"Cadastrar Processo Excepcional"_s);
        // Starts a new record. The checks after it prove that starting one writes no rows, takes
        // no counter value and shows no dialog.
        form.Inserir()->click();

        QCOMPARE(linhas(), antesLinhas);
        QCOMPARE(contador(), antes);
        QVERIFY(fx->dialogs->shown().empty());
        // Every field that can be typed into must be enabled after "&Novo"; the object name tells
        // which one failed.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 form.intnumeroprotocolo(), form.dtaEntrada(), form.inttipodocumentoid(),
                 form.strnumerodocumento(), form.inttipoassuntoid(), form.intmunicipiocomarcaid(),
                 form.strobjeto(), form.strobservacao()})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // Number and entry date start empty because the user types them in this variant.
        QVERIFY(form.intnumeroprotocolo()->text().isEmpty());
        QVERIFY(form.dtaEntrada()->isEmpty());
        QCOMPARE(form.inttipoassuntoid()->value(), u"0"_s);
        QCOMPARE(form.intmunicipiocomarcaid()->value(), u"1"_s);
        QCOMPARE(form.inttipodocumentoid()->value(), u"0"_s);
        QCOMPARE(form.strnumerodocumento()->text(), u"sn"_s);
        QCOMPARE(form.strobjeto()->toPlainText(), u"  "_s);
        QCOMPARE(form.intorgaoid()->value(), u"1"_s);
        // The parties panel stays hidden until the process has been saved once; it appears after
        // the first save in excepcionalRegistraNumeroEDataDigitados.
        QVERIFY(!form.PanelRequerente()->isVisible());
        QVERIFY(form.Salvar()->isEnabled());
        // The typed number is the first thing asked for, so it takes the focus.
        QCOMPARE(form.focusWidget(), form.intnumeroprotocolo());
    }

    // Each row gives one bad input, the single message expected and the field that must receive
    // the focus. The other fields keep values that pass.
    void excepcionalVerificacoes_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("campo"); // the field given the focus
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem número") << QString() << u"15/03/2021"_s << u"intnumeroprotocolo"_s
                                    << u"Você deve informar o número do processo"_s;
        // "12a" is not an integer and "0" is not positive; both get the same message.
        QTest::newRow("número com letras") << u"12a"_s << u"15/03/2021"_s << u"intnumeroprotocolo"_s
                                           << u"O número do processo deve ser um número inteiro positivo."_s;
        QTest::newRow("número zero") << u"0"_s << u"15/03/2021"_s << u"intnumeroprotocolo"_s
                                     << u"O número do processo deve ser um número inteiro positivo."_s;
        QTest::newRow("sem data") << u"9912021"_s << QString() << u"dtaEntrada"_s
                                  << u"Você deve informar a data de entrada"_s;
        // 31/02/2021 has the right shape but names no real day.
        QTest::newRow("data impossível") << u"9912021"_s << u"31/02/2021"_s << u"dtaEntrada"_s
                                         << u"A data de entrada não é uma data válida (dd/mm/aaaa)."_s;
        // Then the checks of the ordinary registration.
        QTest::newRow("sem número do documento") << u"9912021"_s << u"15/03/2021"_s << u"strnumerodocumento"_s
                                                 << u"Você deve preencher o número do documento."_s;
    }

    void excepcionalVerificacoes()
    {
        QFETCH(QString, numero);
        QFETCH(QString, data);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        const QList<int> antes = linhas();
        TFormCadastrarProcessoExcepcional form(nullptr, fx->sessao);
        form.show();
        form.Inserir()->click();
        form.intnumeroprotocolo()->setText(numero);
        form.dtaEntrada()->setText(data);
        // Only this row clears the default "sn". Its number and date are valid, so the number and
        // date checks pass and the ordinary registration's check is reached.
        if (campo == u"strnumerodocumento")
            form.strnumerodocumento()->clear();
        form.Salvar()->click();

        // Exactly one message, so the checks stop at the first failure instead of listing every
        // problem.
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{mensagem});
        QWidget *alvo = form.findChild<QWidget *>(campo);
        QVERIFY(alvo);
        // The focus may land on a widget inside the target field rather than on the field itself.
        QVERIFY(form.focusWidget() == alvo || alvo->isAncestorOf(form.focusWidget()));
        // A refused save adds nothing to any of the three tables.
        QCOMPARE(linhas(), antes);
    }

    void excepcionalRegistraNumeroEDataDigitados()
    {
        const qlonglong antes = contador();
        TFormCadastrarProcessoExcepcional form(nullptr, fx->sessao);
        form.show();
        form.Inserir()->click();
        form.intnumeroprotocolo()->setText(u"4242021"_s);
        form.dtaEntrada()->setText(u"15/03/2021"_s);
        form.inttipoassuntoid()->setValue(u"3"_s);
        form.strobjeto()->setPlainText(u"Férias de 2021\nprocesso físico reencontrado"_s);
        form.Salvar()->click();

        QCOMPARE(
            fx->dialogs->messages(),
            std::vector<QString>{u"Processo cadastrado com sucesso!\r\nCadastre os requerentes agora."_s});
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        // The typed number 4242021 is stored as given, so the sequence counter stays where it was.
        QCOMPARE(contador(), antes); // the counter is not used
        // Organ 1 is the default organ seen in excepcionalNovoNaoGravaNada.
        const data::Result p = fx->rows(u"select * from tblprocesso where intnumeroprotocolo = 4242021 "
                                        "and intorgaoid = 1"_s);
        QCOMPARE(p.rowCount(), 1);
        const qlonglong id = p.value(0, u"intprocessoid"_s).toLongLong();
        QCOMPARE(id, form.processoId());
        // The typed date is stored at midnight; 15/03/2021 becomes 2021-03-15 00:00.
        QCOMPARE(p.value(0, u"dtaentrada"_s).toDateTime(), QDateTime(QDate(2021, 3, 15), QTime(0, 0)));
        QCOMPARE(p.value(0, u"strobjeto"_s).toString(), u"Férias de 2021\nprocesso físico reencontrado"_s);
        // Its opening protocol was sent on the typed date and received now, in this sector.
        const data::Result pr =
            fx->rows(u"select * from tblprotocolo where intprocessoid = :id"_s, {{u"id"_s, id}});
        QCOMPARE(pr.rowCount(), 1);
        QCOMPARE(pr.value(0, u"dtaenvio"_s).toDateTime(), QDateTime(QDate(2021, 3, 15), QTime(0, 0)));
        // The receipt date is compared with the database's current_date, not the client clock, so
        // both sides use the same day.
        QCOMPARE(pr.value(0, u"dtarecebimento"_s).toDateTime().date(),
                 fx->scalar(u"select current_date"_s).toDate());
        QCOMPARE(pr.value(0, u"intsetordestinoid"_s).toInt(), 1344);
        // Exactly one movement of type 5 belongs to the new process.
        QCOMPARE(count(u"select count(*) from tblmovimentacao where intprocessoid = :id and "
                       "inttipomovimentacaoid = 5"_s,
                       {{u"id"_s, id}}),
                 1);
        // Number and date now belong to the process; saving again updates it.
        QVERIFY(!form.intnumeroprotocolo()->isEnabled());
        // Once the first save succeeds, number and date are locked and the parties panel opens.
        QVERIFY(!form.dtaEntrada()->isEnabled());
        QVERIFY(form.PanelRequerente()->isVisible());
        fx->dialogs->clear();
        form.strnumerodocumento()->setText(u"Of. 9/2021"_s);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Processo atualizado com sucesso"_s});
        // The second save changed the document number of the same row and did not insert a second
        // process with 4242021.
        QCOMPARE(count(u"select count(*) from tblprocesso where intnumeroprotocolo = 4242021"_s), 1);
        QCOMPARE(fx->scalar(u"select strnumerodocumento from tblprocesso where intprocessoid = :id"_s,
                            {{u"id"_s, id}})
                     .toString(),
                 u"Of. 9/2021"_s);
    }

    void excepcionalRecusaNumeroExistente()
    {
        const data::Result existente =
            fx->rows(u"select * from tblprocesso where intprocessoid = :id"_s, {{u"id"_s, m_reclamacao}});
        // The number of the demo process, read as text so it can be typed into the field and built
        // into the expected message.
        const QString numero = existente.value(0, u"intnumeroprotocolo"_s).toString();
        const QList<int> antes = linhas();
        TFormCadastrarProcessoExcepcional form(nullptr, fx->sessao);
        form.show();
        form.Inserir()->click();
        form.intnumeroprotocolo()->setText(numero);
        // Date and object are valid, so the duplicate number is the only reason for refusal.
        form.dtaEntrada()->setText(u"02/01/2020"_s);
        form.strobjeto()->setPlainText(u"Outro processo com o mesmo número"_s);
        form.Salvar()->click();

        QCOMPARE(fx->dialogs->messages(),
                 std::vector<QString>{u"Já existe um processo com o número "_s + numero
                                      + u" neste órgão. O processo não foi cadastrado."_s});
        QCOMPARE(form.focusWidget(), form.intnumeroprotocolo());
        QCOMPARE(linhas(), antes);
        // The process that has the number is left as it was.
        const data::Result depois =
            fx->rows(u"select * from tblprocesso where intprocessoid = :id"_s, {{u"id"_s, m_reclamacao}});
        // Every column of the existing process is compared, to prove the refused save did not
        // overwrite it.
        for (int c = 0; c < existente.columnCount(); ++c)
            QCOMPARE(depois.value(0, c), existente.value(0, c));
        // A negative id means no process is bound to the form after the refusal.
        QVERIFY(form.processoId() < 0);

        // Another number goes through.
        fx->dialogs->clear();
        // Only the number changes; the date and object from the refused attempt are kept, so the
        // form can be saved again without being filled in anew.
        form.intnumeroprotocolo()->setText(u"7772020"_s);
        form.Salvar()->click();
        QCOMPARE(
            fx->dialogs->messages(),
            std::vector<QString>{u"Processo cadastrado com sucesso!\r\nCadastre os requerentes agora."_s});
        QCOMPARE(count(u"select count(*) from tblprocesso where intnumeroprotocolo = 7772020"_s), 1);
    }

    // ---- Correction ---------------------------------------------------------------------------

    void alterarAbreOEscolhedor_data()
    {
        // fechado means the chooser is closed without a choice. escolhe means it returns the demo
        // id; otherwise it returns -1.
        QTest::addColumn<bool>("fechado");
        QTest::addColumn<bool>("escolhe");
        QTest::addColumn<bool>("aberta"); // the window stays open
        // Closing the chooser closes the whole window.
        QTest::newRow("escolhedor fechado") << true << false << false;
        // Choosing nothing leaves the window open with no process and with "&Salvar" disabled.
        QTest::newRow("nada escolhido") << false << false << true;
        QTest::newRow("processo escolhido") << false << true << true;
    }

    void alterarAbreOEscolhedor()
    {
        QFETCH(bool, fechado);
        QFETCH(bool, escolhe);
        QFETCH(bool, aberta);
        // Programmed before the window is built, because the chooser opens as soon as the window
        // is shown.
        test::escolhaProgramada().fechado = fechado;
        test::escolhaProgramada().id = escolhe ? m_reclamacao : -1;
        TFormAlterarProcesso form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.Titulo()->text(), u"Alterar Processo"_s);
        QVERIFY(!form.Inserir()->isVisible());
        // QTRY waits through the event loop, so the chooser may open after show returns; it must
        // open exactly once.
        QTRY_COMPARE(test::escolhaProgramada().aberturas, 1);
        QTRY_COMPARE(form.isVisible(), aberta);
        QCOMPARE(form.processoId(), escolhe ? m_reclamacao : -1);
        QCOMPARE(form.PanelRequerente()->isVisible(), escolhe);
        QCOMPARE(form.Salvar()->isEnabled(), escolhe);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    void alterarCorrigeOProcesso()
    {
        test::escolhaProgramada().id = m_reclamacao;
        const QList<int> antes = linhas();
        // The demo process's party rows, counted before the window opens, so the grid can be
        // checked against them.
        const int partes = count(u"select count(*) from tblprocessorequerente where intprocessoid = :id"_s,
                                 {{u"id"_s, m_reclamacao}});
        TFormAlterarProcesso form(nullptr, fx->sessao);
        form.show();
        QTRY_COMPARE(form.processoId(), m_reclamacao);
        // The grid holds one row per party row of the process.
        QCOMPARE(form.dbgMovimentacoes()->model()->rowCount(), partes);

        // "&Novo" is not offered, not even through F2.
        QTest::keyClick(&form, Qt::Key_F2);
        // F2 leaves the loaded process in place and adds no rows.
        QCOMPARE(form.processoId(), m_reclamacao);
        QCOMPARE(linhas(), antes);

        form.strobjeto()->setPlainText(u"Reclamação coletiva – corrigida"_s);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Processo atualizado com sucesso"_s);
        QCOMPARE(fx->scalar(u"select strobjeto from tblprocesso where intprocessoid = :id"_s,
                            {{u"id"_s, m_reclamacao}})
                     .toString(),
                 u"Reclamação coletiva – corrigida"_s);

        // Its parties too.
        form.strRequerente()->setText(u"1030"_s);
        // Typing 1030 and then calling the Enter handler looks up the party before the first
        // participation type is chosen.
        form.strRequerenteEnter();
        form.inttipoparticipacaoid()->setValue(form.inttipoparticipacaoid()->keyAt(0));
        form.SpeedButton1()->click();
        // SpeedButton1 adds exactly one party row to the corrected process.
        QCOMPARE(count(u"select count(*) from tblprocessorequerente where intprocessoid = :id"_s,
                       {{u"id"_s, m_reclamacao}}),
                 partes + 1);
        // Adding a party touches none of the process, protocol or movement tables.
        QCOMPARE(linhas(), antes);
        QVERIFY(form.isVisible());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(VariantesTest)
#include "test_variantes.moc"
