// SPDX-License-Identifier: GPL-3.0-or-later
// The dispatch window against a copy of the demo database: the header and the history, who may
// move a process, a dispatch written with its protocol and movement (or neither, when a step
// fails), the save checks in their order, deadlines, same-day corrections, receipt from the
// window (also when another workstation received first), a process moved elsewhere while the
// window was open, the quick sector search and the window reused for another process.

#include "ProcessoFixture.h"

#include "CommandRegistry.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DateTimePicker.h"
#include "LookupCombo.h"
#include "MovimentarProcesso.h"
#include "Query.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::processo::TFormMovimentarProcesso;

namespace {

/// Scripted dialogs that run a step (another workstation acting) when the clerk confirms.
class ConfirmaDepois : public framework::ScriptedDialogs
{
public:
    // Keeps the step to run after each confirmation; an empty function makes the dialogs confirm
    // like the scripted base and do nothing more.
    explicit ConfirmaDepois(std::function<void()> passo)
        : m_passo(std::move(passo))
    {
    }
    // Lets another workstation act at the exact moment the clerk says yes, after the prompt is
    // recorded but before the window goes on with its own work. It answers yes every time,
    // whatever answer was scripted.
    bool confirm(const QString &text, const QString &caption, Icon icon, bool defaultYes) override
    {
        // The base still records the prompt, so shown() and lastMessage() keep working in the
        // test; its scripted answer is dropped.
        ScriptedDialogs::confirm(text, caption, icon, defaultYes);
        // Calling an empty std::function would throw std::bad_function_call, so the step runs only
        // when one was given.
        if (m_passo)
            m_passo();
        return true;
    }

private:
    // Runs synchronously inside confirm(), so anything it captures by reference must outlive the
    // click that shows the prompt.
    std::function<void()> m_passo;
};

} // namespace

// Every test starts from a reset database with clerk 1002 logged on in sector 1344. cleanup()
// fails the test if a handler reported an error, even when every check passed.
class MovimentarTest : public QObject
{
    Q_OBJECT

private:
    // Built once per test run in initTestCase() and destroyed in cleanupTestCase(); the tests
    // share it and reset it in init().
    std::unique_ptr<test::ProcessoFixture> fx;

    // Reads a single value, so the object text must name one process in the demo data.
    int processo(const QString &objeto)
    {
        return fx->scalar(u"select intprocessoid from tblprocesso where strobjeto = :o"_s, {{u"o"_s, objeto}})
            .toInt();
    }
    // Binds only :p, so the SQL passed in may use no other placeholder. It returns the first
    // column as an int, which also lets it read a single id column rather than a count.
    int count(const QString &sql, int processoId) { return fx->scalar(sql, {{u"p"_s, processoId}}).toInt(); }
    // Taken before and after a save so a test can prove that nothing, or exactly one row, was
    // added.
    int protocolos(int p)
    {
        return count(u"select count(*) from tblprotocolo where intprocessoid = :p"_s, p);
    }
    int movimentacoes(int p)
    {
        return count(u"select count(*) from tblmovimentacao where intprocessoid = :p"_s, p);
    }
    // The id is set before show(), so whatever the window loads when shown already sees this
    // process. The window has no parent and is owned by the returned pointer.
    std::unique_ptr<TFormMovimentarProcesso> abre(int processoId)
    {
        auto form = std::make_unique<TFormMovimentarProcesso>(nullptr, fx->sessao);
        form->intProcessoId()->setText(QString::number(processoId));
        form->show();
        return form;
    }
    /// A new process registered today in the protocol division (received there).
    int novoProcesso(const QString &objeto)
    {
        // Takes the next protocol number after the current maximum and an entry time one hour ago,
        // with sector 1344, where init() logs on. The returning clause yields the new id.
        const int p = fx->scalar(u"insert into tblprocesso (intnumeroprotocolo, intorgaoid, dtaentrada, "
                                 "inttipoassuntoid, inttipodocumentoid, strnumerodocumento, "
                                 "intmunicipiocomarcaid, strobjeto, strobservacao, intsetorid) values "
                                 "((select max(intnumeroprotocolo) + 1 from tblprocesso), 1, "
                                 "localtimestamp - interval '1 hour', 1, 1, 'sn', 1, :o, '  ', 1344) "
                                 "returning intprocessoid"_s,
                                 {{u"o"_s, objeto}})
                          .toInt();
        // Registers the opening protocol an hour back, with the sector 1344 and clerk 1002 that
        // init() logs on with.
        fx->admin->exec(u"select gerarprotocolo(:p, cast(localtimestamp - interval '1 hour' as timestamp), "
                        "123, 0, cast(localtimestamp - interval '59 minutes' as timestamp), 1344, 1002, 5)"_s,
                        {{u"p"_s, p}});
        // Adds the opening movement of type 5, dated 59 minutes ago, so it sorts after the
        // protocol. sameDayCorrectionOnly later finds it by that type.
        fx->admin->exec(u"select gerarmovimentacaoautomatica(:p, 5, cast(localtimestamp - interval "
                        "'59 minutes' as timestamp), 'Movimentação automática de abertura do processo.', "
                        "1344)"_s,
                        {{u"p"_s, p}});
        return p;
    }
    // QVERIFY and QCOMPARE return only from this helper. A failure is recorded, but the calling
    // test keeps running after it.
    void novo(TFormMovimentarProcesso &form, const QString &tipo)
    {
        QVERIFY(form.Inserir()->isEnabled());
        form.Inserir()->click();
        // Inserir must switch to the entry page before the type is chosen, because choosing a type
        // changes that page's fields.
        QCOMPARE(form.PageControl1()->currentWidget(), form.tsCadastrar());
        form.intTipoMovimentacaoId()->setValue(tipo);
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<test::ProcessoFixture>(u"processo_movimentar"_s); }
    void cleanupTestCase() { fx.reset(); }
    // The reset keeps one test's saves from reaching the next. The default logon is the division
    // in which novoProcesso registers its processes.
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
    }
    // The errors are copied before finish() so the check covers everything collected during the
    // test itself.
    void cleanup()
    {
        // No handler may have failed unseen.
        const QStringList errors = fx->errors;
        fx->finish();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    // Clerk 1003 works in sector 1400, where this process now lies, so every editing button is
    // enabled. Logging on with another sector and opening the window again shows the read-only
    // case.
    void showsHeaderHistoryAndWhoMayMove()
    {
        const int p = processo(u"Processo administrativo disciplinar – recursos e diligências sucessivas."_s);
        fx->logon(1003, 1400);
        auto form = abre(p);
        QCOMPARE(form->Titulo()->text(), u"Movimentar Processo"_s);
        // The grid's model must report the same 200 rows as the query, so the whole history is
        // shown and not only a first page.
        QCOMPARE(form->SqlPrincipal()->rowCount(), 200);
        QCOMPARE(form->dbgMovimentacoes()->model()->rowCount(), 200);
        // Newest first.
        QCOMPARE(form->SqlPrincipal()->text(u"strmovimentacao"_s), u"Conclusos para decisão."_s);
        QCOMPARE(form->valorCabecalho(u"lblSetorAtual"_s)->text(), u"Secretaria da 1ª Câmara Cível"_s);
        // The expected number comes from the database, not a literal, because protocol numbers
        // depend on the demo data.
        QCOMPARE(form->valorCabecalho(u"lblNumero"_s)->text(),
                 fx->scalar(u"select intnumeroprotocolo::text from tblprocesso where intprocessoid = :p"_s,
                            {{u"p"_s, p}})
                     .toString());
        QCOMPARE(form->valorCabecalho(u"lblTipoDocumento"_s)->text(), u"Representação"_s);
        // The requerente label must not fall back to the placeholder that
        // headerWithoutProcessSaysNotInformed expects for an unknown id.
        QVERIFY(form->valorCabecalho(u"lblRequerente"_s)->text() != TFormMovimentarProcesso::naoInformado());
        QCOMPARE(form->PageControl1()->currentWidget(), form->tsMovimentacoes());
        QVERIFY(form->Inserir()->isEnabled());
        QVERIFY(form->Salvar()->isEnabled());
        QVERIFY(form->Apagar()->isEnabled());
        // In this window the delete button serves as the cancel button for an entry.
        QCOMPARE(form->Apagar()->text(), u"&Cancelar"_s);
        QVERIFY(!form->Imprimir()->isVisible());
        QVERIFY(!form->Localizar()->isVisible());
        form->close();

        // Another sector only reads the history.
        fx->logon(1002, 1344);
        auto outro = abre(p);
        QVERIFY(!outro->Inserir()->isEnabled());
        QVERIFY(!outro->Salvar()->isEnabled());
        QVERIFY(!outro->Apagar()->isEnabled());
        QVERIFY(fx->errors.isEmpty());
    }

    void headerWithoutProcessSaysNotInformed()
    {
        // No process has this id. The header falls back to the placeholder text, and nothing may
        // be inserted.
        auto form = abre(999999);
        QCOMPARE(form->valorCabecalho(u"lblNumero"_s)->text(), u"NÃO INFORMADO"_s);
        QCOMPARE(form->valorCabecalho(u"lblRequerente"_s)->text(), u"NÃO INFORMADO"_s);
        QVERIFY(!form->Inserir()->isEnabled());
    }

    void dispatchWritesProtocolAndMovement()
    {
        const int p = novoProcesso(u"Despacho com protocolo"_s);
        auto form = abre(p);
        // Type 1 enables the destination and hides both the deadline box and the judge field.
        novo(*form, u"1"_s); // Encaminhamento: creates a protocol
        QVERIFY(form->intSetorDestinoId()->isEnabled());
        QVERIFY(!form->gbPrazo()->isVisibleTo(form.get()));
        QVERIFY(!form->intJuizId()->isVisibleTo(form.get()));
        // setText() does not emit editingFinished, so the signal is sent by hand to run the lookup
        // that picks the sector in the destination combo.
        form->intsetor()->setText(u"1400"_s);
        Q_EMIT form->intsetor()->editingFinished();
        QCOMPARE(form->intSetorDestinoId()->value(), u"1400"_s);
        // Quotes, an apostrophe, a line break, a dash and a percent sign. Comparing the stored row
        // with this text checks that every character survives the save.
        const QString complemento = u"Ao gabinete d'Oeste: \"urgente\"\nSegunda linha – ação; 100%"_s;
        form->strMovimentacao()->setPlainText(complemento);
        // Read before saving, to work out the expected default deadline.
        const QDate dia = form->dtaMovimentacao()->dateTime().date();
        form->Salvar()->click();

        // An empty message list means the save went through; on failure, the last message explains
        // why.
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        // Takes the newest protocol by dispatch time, which is the one just written, not the
        // opening protocol.
        const data::Result protocolo =
            fx->rows(u"select * from tblprotocolo where intprocessoid = :p order by dtaenvio desc limit 1"_s,
                     {{u"p"_s, p}});
        // Status 1 with a null receipt date is a dispatch not yet received. After a receipt,
        // destinationReceivesThenMoves expects status 2 and a date.
        QCOMPARE(protocolo.value(0, u"intstatusprotocoloid"_s).toInt(), 1);
        QCOMPARE(protocolo.value(0, u"intsetororigemid"_s).toInt(), 1344);
        QCOMPARE(protocolo.value(0, u"intfuncionarioorigemid"_s).toInt(), 1002);
        QCOMPARE(protocolo.value(0, u"intsetordestinoid"_s).toInt(), 1400);
        QCOMPARE(protocolo.value(0, u"inttipomovimentacaoid"_s).toInt(), 1);
        QVERIFY(protocolo.isNull(0, protocolo.columnIndex(u"dtarecebimento"_s)));
        const data::Result mov = fx->rows(
            u"select * from tblmovimentacao where intprocessoid = :p and inttipomovimentacaoid = 1"_s,
            {{u"p"_s, p}});
        QCOMPARE(mov.rowCount(), 1);
        QCOMPARE(mov.value(0, u"intprotocoloid"_s), protocolo.value(0, u"intprotocoloid"_s));
        QCOMPARE(mov.value(0, u"strmovimentacao"_s).toString(), complemento);
        QCOMPARE(mov.value(0, u"intsetorid"_s).toInt(), 1344);
        // With no judge chosen, 0 is stored.
        QCOMPARE(mov.value(0, u"intjuizid"_s).toInt(), 0);
        // The default deadline is the movement date plus two days; a movement dated the 10th gets
        // a deadline on the 12th.
        QCOMPARE(mov.value(0, u"dtaprazo"_s).toDate(), dia.addDays(2));
        // Dated by the database's clock, whatever the workstation's time zone.
        QCOMPARE(
            count(u"select count(*) from tblmovimentacao where intprocessoid = :p and inttipomovimentacaoid "
                  u"= 1 "
                  "and dtamovimentacao between localtimestamp - interval '1 minute' and localtimestamp"_s,
                  p),
            1);

        // The window stays on the history, the dispatch on top, and may not move it again.
        QCOMPARE(form->PageControl1()->currentWidget(), form->tsMovimentacoes());
        // The history is reloaded with the new dispatch as its top row.
        QCOMPARE(form->SqlPrincipal()->intValue(u"inttipomovimentacaoid"_s), 1);
        // Once the process has been sent away, this sector may not move it again until it comes
        // back and is received.
        QVERIFY(!form->Inserir()->isEnabled());
        QVERIFY(!form->Salvar()->isEnabled());
        QVERIFY(form->Fechar()->isEnabled());
        // The header still names the dispatching sector, because the destination has not yet
        // received the process.
        QCOMPARE(form->valorCabecalho(u"lblSetorAtual"_s)->text(), u"Divisão de Protocolo Geral"_s);
    }

    // Type 2 keeps the process in the sector. No protocol is added, and the movement is tied to
    // the protocol recorded in tblprocessoreferencia for the process.
    void movementWithoutProtocolStaysInSector()
    {
        const int p = novoProcesso(u"Despacho interno"_s);
        const int antes = protocolos(p);
        auto form = abre(p);
        novo(*form, u"2"_s); // Despacho
        QVERIFY(!form->intSetorDestinoId()->isEnabled());
        form->strMovimentacao()->setPlainText(u"Ciente."_s);
        form->Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(protocolos(p), antes);
        QCOMPARE(fx->scalar(u"select m.intprotocoloid = r.intprotocoloid from tblmovimentacao m join "
                            "tblprocessoreferencia r using (intprocessoid) where m.intprocessoid = :p and "
                            "m.inttipomovimentacaoid = 2"_s,
                            {{u"p"_s, p}})
                     .toBool(),
                 true);
        // The process stays in the sector, so more movements may follow.
        QVERIFY(form->Inserir()->isEnabled());
    }

    // The rows follow the order of the save checks: type, then judge, then deadline, then
    // destination. A row gets a later message only when every earlier field is valid.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("juiz");
        QTest::addColumn<int>("prazoEmDias");  // from today; -100 leaves the default
        QTest::addColumn<QString>("mensagem"); // empty: saved
        QTest::newRow("no type") << QString() << QString() << QString() << -100
                                 << u"Tipo de movimentação não é válida."_s;
        QTest::newRow("judge type without judge")
            << u"8"_s << QString() << QString() << -100 << u"Juiz(a) informado incorretamente."_s;
        QTest::newRow("judge type with judge") << u"8"_s << QString() << u"2"_s << -100 << QString();
        // A deadline of today or yesterday is refused, and tomorrow is accepted, so the deadline
        // must fall after today.
        QTest::newRow("deadline today")
            << u"14"_s << QString() << QString() << 0 << u"Prazo inválido. Informe um novo prazo."_s;
        QTest::newRow("deadline yesterday")
            << u"14"_s << QString() << QString() << -1 << u"Prazo inválido. Informe um novo prazo."_s;
        QTest::newRow("deadline tomorrow") << u"14"_s << QString() << QString() << 1 << QString();
        // The deadline of 5 days passes, so the refusal that follows comes from the missing
        // destination.
        QTest::newRow("dispatch without destination")
            << u"9"_s << QString() << QString() << 5 << u"Setor de Destino não é válido."_s;
        // A code that matches no sector is refused like an empty destination.
        QTest::newRow("destination code of no sector")
            << u"1"_s << u"99999"_s << QString() << -100 << u"Setor de Destino não é válido."_s;
        QTest::newRow("dispatch with deadline") << u"9"_s << u"1356"_s << QString() << 5 << QString();
    }

    // Each data row registers its own process, named after the row's tag, so the counts of one row
    // never mix with another's.
    void saveChecks()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, destino);
        QFETCH(QString, juiz);
        QFETCH(int, prazoEmDias);
        QFETCH(QString, mensagem);
        const int p = novoProcesso(u"Verificações "_s + QString::fromLatin1(QTest::currentDataTag()));
        const int antesP = protocolos(p);
        const int antesM = movimentacoes(p);
        auto form = abre(p);
        novo(*form, tipo);
        if (!destino.isEmpty()) {
            form->intsetor()->setText(destino);
            Q_EMIT form->intsetor()->editingFinished();
        }
        if (!juiz.isEmpty())
            form->intJuizId()->setValue(juiz);
        // -100 leaves the deadline the window filled in for the chosen type.
        if (prazoEmDias != -100)
            form->dtaprazo()->setDate(QDate::currentDate().addDays(prazoEmDias));
        // The same text is typed in every row so a refused save can be shown to keep it.
        form->strMovimentacao()->setPlainText(u"Texto digitado"_s);
        form->Salvar()->click();
        if (mensagem.isEmpty()) {
            QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
            QCOMPARE(movimentacoes(p), antesM + 1);
            const data::Result mov = fx->rows(
                u"select * from tblmovimentacao where intprocessoid = :p order by intmovimentacaoid desc limit 1"_s,
                {{u"p"_s, p}});
            // The type is compared as text, since the data column holds it as text.
            QCOMPARE(mov.value(0, u"inttipomovimentacaoid"_s).toString(), tipo);
            QCOMPARE(mov.value(0, u"intjuizid"_s).toInt(), juiz.isEmpty() ? 0 : juiz.toInt());
            if (prazoEmDias != -100)
                QCOMPARE(mov.value(0, u"dtaprazo"_s).toDate(), QDate::currentDate().addDays(prazoEmDias));
            QCOMPARE(form->PageControl1()->currentWidget(), form->tsMovimentacoes());
            // After a save the window returns to the history, and the deadline box is hidden
            // again.
            QVERIFY(!form->gbPrazo()->isVisibleTo(form.get()));
        } else {
            // Exactly one message, the expected one; an extra prompt or a second message would
            // fail here.
            QCOMPARE(fx->dialogs->messages(), std::vector<QString>{mensagem});
            QCOMPARE(movimentacoes(p), antesM);
            QCOMPARE(protocolos(p), antesP);
            // The clerk corrects what was typed.
            QCOMPARE(form->PageControl1()->currentWidget(), form->tsCadastrar());
            QCOMPARE(form->strMovimentacao()->toPlainText(), u"Texto digitado"_s);
        }
    }

    // Switching type while entering updates the fields at once: 14 shows the deadline, 8 shows the
    // judge instead, and 9 shows the deadline and enables the destination.
    void entryRulesOfTheTypeAndFields()
    {
        const int p = novoProcesso(u"Sinalizadores do tipo"_s);
        auto form = abre(p);
        novo(*form, u"14"_s);
        QVERIFY(form->gbPrazo()->isVisibleTo(form.get()));
        QVERIFY(!form->intJuizId()->isVisibleTo(form.get()));
        QVERIFY(!form->intSetorDestinoId()->isEnabled());
        form->intTipoMovimentacaoId()->setValue(u"8"_s);
        QVERIFY(!form->gbPrazo()->isVisibleTo(form.get()));
        QVERIFY(form->intJuizId()->isVisibleTo(form.get()));
        form->intTipoMovimentacaoId()->setValue(u"9"_s);
        QVERIFY(form->gbPrazo()->isVisibleTo(form.get()));
        QVERIFY(form->intSetorDestinoId()->isEnabled());
        // A new movement date moves the deadline with it.
        form->dtaMovimentacao()->setDateTime(QDateTime(QDate::currentDate().addDays(10), QTime(9, 0)));
        QCOMPARE(form->dtaprazo()->dateTime().date(), QDate::currentDate().addDays(12));
        // The complement holds at most 2990 characters.
        form->strMovimentacao()->setPlainText(QString(3000, u'x'));
        QCOMPARE(form->strMovimentacao()->toPlainText().size(), TFormMovimentarProcesso::TamanhoComplemento);
    }

    void sameDayCorrectionOnly()
    {
        const int p = novoProcesso(u"Correção do complemento"_s);
        // Written straight into the database as a type 3 movement dated one day back and tied to
        // the reference protocol, so it is yesterday's.
        fx->admin->exec(
            u"insert into tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, "
            "strmovimentacao, intsetorid, intprotocoloid) select :p, 3, localtimestamp - interval "
            "'1 day', 'Ontem', 1344, intprotocoloid from tblprocessoreferencia where "
            "intprocessoid = :p"_s,
            {{u"p"_s, p}});
        auto form = abre(p);
        novo(*form, u"3"_s);
        form->strMovimentacao()->setPlainText(u"Hoje"_s);
        form->Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        // Finds a movement by its exact text, so every text used here must be unique within the
        // process.
        auto id = [&](const QString &texto) {
            return fx
                ->scalar(u"select intmovimentacaoid from tblmovimentacao where intprocessoid = :p and "
                         "strmovimentacao = :t"_s,
                         {{u"p"_s, p}, {u"t"_s, texto}})
                .toInt();
        };
        // Moves the history to the row and opens the entry page to show that row's fields. The
        // QVERIFY returns only from the lambda.
        auto mostra = [&](int movimentacao) {
            QVERIFY(form->SqlPrincipal()->locate(u"intmovimentacaoid"_s, movimentacao));
            form->PageControl1()->setCurrentWidget(form->tsCadastrar());
        };

        // Today's: the complement may be corrected, nothing else.
        const int hoje = id(u"Hoje"_s);
        mostra(hoje);
        QCOMPARE(form->intMovimentacaoId()->text(), QString::number(hoje));
        QVERIFY(!form->strMovimentacao()->isReadOnly());
        QVERIFY(form->Salvar()->isEnabled());
        // Only the complement may change; the date stays locked.
        QVERIFY(form->dtaMovimentacao()->lineEdit()->isReadOnly());
        form->strMovimentacao()->setPlainText(u"Hoje, corrigido"_s);
        const int antes = movimentacoes(p);
        // A correction updates the same row: the count stays the same and the id keeps its new
        // text.
        form->Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(movimentacoes(p), antes);
        QCOMPARE(id(u"Hoje, corrigido"_s), hoje);

        // Yesterday's and the automatic opening movement are only shown.
        mostra(id(u"Ontem"_s));
        QVERIFY(form->strMovimentacao()->isReadOnly());
        QVERIFY(!form->Salvar()->isEnabled());
        // The automatic opening movement is dated today too, yet it stays read-only like
        // yesterday's, so the date alone does not decide.
        mostra(fx->scalar(u"select intmovimentacaoid from tblmovimentacao where intprocessoid = :p and "
                          "inttipomovimentacaoid = 5"_s,
                          {{u"p"_s, p}})
                   .toInt());
        QVERIFY(form->strMovimentacao()->isReadOnly());
        QVERIFY(!form->Salvar()->isEnabled());
    }

    void movingToAnotherRowWhileEnteringAppliesItsRules()
    {
        // Clerk 1003 in sector 1400 may insert, but the oldest row of the history was recorded by
        // another sector.
        const int p = processo(u"Reembolso de auxílio-saúde."_s); // received in 1400
        fx->logon(1003, 1400);
        auto form = abre(p);
        novo(*form, u"2"_s);
        // The opening movement, recorded in the protocol division.
        form->SqlPrincipal()->last();
        QVERIFY(!form->Salvar()->isEnabled());
        form->Salvar()->click(); // a disabled button does nothing
        // Calling the slot directly gets past the disabled button and reaches the handler's own
        // refusal.
        form->SalvarClick();     // the handler itself refuses too
        QCOMPARE(fx->dialogs->lastMessage(), u"Você não pode salvar uma movimentação de outro setor."_s);
    }

    void cancelRefillsFromHistory()
    {
        const int p = novoProcesso(u"Cancelar a digitação"_s);
        auto form = abre(p);
        const int antes = movimentacoes(p);
        novo(*form, u"2"_s);
        form->strMovimentacao()->setPlainText(u"Desistência"_s);
        // Closing is blocked while an entry is open.
        QVERIFY(!form->Fechar()->isEnabled());
        // The answer is scripted before the click, because the prompt is shown during the click.
        fx->dialogs->answerConfirm(true);
        form->Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja cancelar as alterações?"_s);
        QCOMPARE(fx->dialogs->shown().back().caption, framework::Dialogs::confirmationCaption());
        QCOMPARE(form->PageControl1()->currentWidget(), form->tsMovimentacoes());
        QVERIFY(form->Fechar()->isEnabled());
        QVERIFY(form->Inserir()->isEnabled());
        QCOMPARE(form->Apagar()->text(), u"&Cancelar"_s);
        // After cancelling, the fields are filled again from the current history row.
        QCOMPARE(form->strMovimentacao()->toPlainText(), form->SqlPrincipal()->text(u"strmovimentacao"_s));
        QCOMPARE(movimentacoes(p), antes);
    }

    // A refused protocol shows a general message. A refused movement passes on the database's
    // exception text, which is why the check looks for that text inside the message.
    void failureLeavesNothing_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("protocol refused")
            << u"tblprotocolo"_s << u"Não foi possível realizar esta movimentação!"_s;
        QTest::newRow("movement refused") << u"tblmovimentacao"_s << u"gravação recusada no teste"_s;
    }

    // A trigger refuses inserts into one table for this process only. A dispatch writes both a
    // protocol and a movement, and a failure in either must leave neither.
    void failureLeavesNothing()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, mensagem);
        const int p = novoProcesso(u"Falha "_s + tabela);
        // %1 is the table and %2 the process id, so rows of other processes are still accepted.
        fx->admin->execScript(
            u"create or replace function public.teste_falha() returns trigger language plpgsql as $$ "
            "begin raise exception 'gravação recusada no teste'; end $$;"_s
            + u"create trigger teste_falha before insert on %1 for each row when (new.intprocessoid = %2) "
              "execute function public.teste_falha();"_s.arg(tabela)
                  .arg(p));
        const int antesP = protocolos(p);
        const int antesM = movimentacoes(p);
        auto form = abre(p);
        novo(*form, u"1"_s);
        // The destination is set on the combo directly, without typing a code.
        form->intSetorDestinoId()->setValue(u"1400"_s);
        form->strMovimentacao()->setPlainText(u"Não deve ficar"_s);
        form->Salvar()->click();
        // The trigger and function are dropped right after the save, before any check can end the
        // test early.
        fx->admin->execScript(
            u"drop trigger teste_falha on %1; drop function public.teste_falha();"_s.arg(tabela));
        // Exactly one message, with the protocol and movement counts unchanged, shows that the
        // first insert was undone along with the second.
        QCOMPARE(fx->dialogs->messages().size(), size_t(1));
        QVERIFY2(fx->dialogs->lastMessage().contains(mensagem), qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(protocolos(p), antesP);
        QCOMPARE(movimentacoes(p), antesM);
        QCOMPARE(form->PageControl1()->currentWidget(), form->tsCadastrar());
        QCOMPARE(form->strMovimentacao()->toPlainText(), u"Não deve ficar"_s);
        // Still entering: save again or cancel.
        QVERIFY(!form->Fechar()->isEnabled());
        QVERIFY(form->Salvar()->isEnabled());
        QVERIFY(form->Apagar()->isEnabled());
    }

    // The window is opened and the dispatch prepared before the other connection moves the
    // process, so the window's data is stale when the clerk saves.
    void processMovedMeanwhileIsNotDispatchedAgain()
    {
        const int p = novoProcesso(u"Movido por outra estação"_s);
        auto form = abre(p);
        novo(*form, u"1"_s);
        form->intSetorDestinoId()->setValue(u"1400"_s);
        // Another workstation of the sector dispatches it first.
        fx->other->exec(
            u"select gerarprotocolo(:p, cast(localtimestamp as timestamp), 1344, 1005, NULL, 1356, 0, 1)"_s,
            {{u"p"_s, p}});
        // The baselines are taken after the other workstation's protocol, so they show that the
        // window itself wrote nothing.
        const int antesP = protocolos(p);
        const int antesM = movimentacoes(p);
        form->Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(),
                 u"Este processo não se encontra mais no seu setor. A movimentação não foi gravada."_s);
        QCOMPARE(protocolos(p), antesP);
        QCOMPARE(movimentacoes(p), antesM);
        // Back on the history, which may only be read now, and the window may be closed.
        QCOMPARE(form->PageControl1()->currentWidget(), form->tsMovimentacoes());
        // The process has left the sector, so only reading and closing remain.
        QVERIFY(!form->Inserir()->isEnabled());
        QVERIFY(!form->Salvar()->isEnabled());
        QVERIFY(form->Fechar()->isEnabled());
    }

    void destinationReceivesThenMoves()
    {
        // Until receipt, clerk 1003 may not insert but may receive. The header shows the sending
        // division.
        const int p = processo(u"Interrupção de férias por necessidade do serviço."_s); // sent to 1400
        fx->logon(1003, 1400);
        auto form = abre(p);
        QVERIFY(!form->Inserir()->isEnabled());
        QVERIFY(form->Receber()->isEnabled());
        QCOMPARE(form->valorCabecalho(u"lblSetorAtual"_s)->text(), u"Divisão de Protocolo Geral"_s);
        fx->dialogs->answerConfirm(true);
        form->Receber()->click();
        // The first prompt is the confirmation and the last one is the result, so the receipt ran
        // only after a yes.
        QCOMPARE(fx->dialogs->shown().front().text, u"Executar Operação de Recebimento?"_s);
        QCOMPARE(fx->dialogs->lastMessage(), u"Processo recebido."_s);
        // The receipt updates the protocol in place, setting status 2, the receiving clerk and the
        // date.
        QCOMPARE(
            count(
                u"select count(*) from tblprotocolo where intprocessoid = :p and intstatusprotocoloid = 2 "
                "and intsetordestinoid = 1400 and intfuncionariodestinoid = 1003 and dtarecebimento is not null"_s,
                p),
            1);
        // Receipt also adds the automatic type 6 movement in sector 1400.
        QCOMPARE(
            count(
                u"select count(*) from tblmovimentacao where intprocessoid = :p and inttipomovimentacaoid = "
                u"6 "
                "and intsetorid = 1400 and strmovimentacao = 'Movimentação automática de recebimento do processo.'"_s,
                p),
            1);
        QVERIFY(form->Inserir()->isEnabled());
        QCOMPARE(form->SqlPrincipal()->intValue(u"inttipomovimentacaoid"_s), 6);
        QCOMPARE(form->valorCabecalho(u"lblSetorAtual"_s)->text(), u"Secretaria da 1ª Câmara Cível"_s);

        // The clear leaves only the second click's messages. Receiving again is refused because no
        // open dispatch to this sector remains.
        fx->dialogs->clear();
        form->Receber()->click();
        QCOMPARE(fx->dialogs->messages(),
                 std::vector<QString>{u"Este processo não foi enviado ao seu setor."_s});
    }

    // The confirmation is answered yes, and during it another workstation receives the process as
    // clerk 1022 and writes its own automatic movement.
    void receiptByAnotherWorkstationIsNotRepeated()
    {
        const int p = processo(u"Reclamação sobre atendimento no balcão da secretaria."_s); // sent to 1400
        fx->logon(1003, 1400);
        auto form = abre(p);
        // The replacement derives from the scripted dialogs, so the test still reads what was
        // shown through the same fixture member.
        fx->dialogs.reset();
        // The step captures fx and p by reference; both outlive the click that runs it.
        fx->dialogs = std::make_unique<ConfirmaDepois>([&] {
            fx->other->exec(
                u"update tblprotocolo set intstatusprotocoloid = 2, dtarecebimento = now(), "
                "intfuncionariodestinoid = 1022 where intprocessoid = :p and intstatusprotocoloid = 1"_s,
                {{u"p"_s, p}});
            fx->other->exec(u"select gerarmovimentacaoautomatica(:p, 6, cast(now() as timestamp), "
                            "'Movimentação automática de recebimento do processo.', 1400)"_s,
                            {{u"p"_s, p}});
        });
        form->Receber()->click();
        QVERIFY(fx->dialogs->lastMessage().startsWith(u"Este processo já foi recebido"_s));
        // Only one receipt movement in the last hour means the window did not write a second one.
        QCOMPARE(count(u"select count(*) from tblmovimentacao where intprocessoid = :p and "
                       u"inttipomovimentacaoid = 6 "
                       "and dtamovimentacao > localtimestamp - interval '1 hour'"_s,
                       p),
                 1);
        // Reads the receiving clerk through the count helper. 1022, not 1003, shows the first
        // receipt was kept.
        QCOMPARE(count(u"select intfuncionariodestinoid from tblprotocolo where intprocessoid = :p and "
                       "intsetordestinoid = 1400"_s,
                       p),
                 1022);
        // The process is in sector 1400 now, whoever received it, so this clerk may move it.
        QVERIFY(form->Inserir()->isEnabled());
    }

    void quickSectorSearch_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<bool>("achaCamara");
        // "camara" must find sectors written "Câmara", so the search ignores accents and case. A
        // quote must be searched as a plain character and raise no error.
        QTest::newRow("accents and case ignored") << u"camara"_s << true;
        QTest::newRow("a quote is a character") << u"d'Oeste"_s << false;
    }

    void quickSectorSearch()
    {
        QFETCH(QString, palavra);
        QFETCH(bool, achaCamara);
        const int p = novoProcesso(u"Busca rápida "_s + palavra);
        auto form = abre(p);
        novo(*form, u"1"_s);
        const int todos = form->SqlSetorDestino()->rowCount();
        // The search word is scripted before the button shows the input prompt.
        fx->dialogs->answerInput(palavra);
        form->SpeedButton1()->click();
        QCOMPARE(fx->dialogs->shown().back().caption, u"Localização Rápida"_s);
        QVERIFY(fx->errors.isEmpty());
        const int achados = form->SqlSetorDestino()->rowCount();
        // The search narrows the destination list, so the full list is counted first.
        QVERIFY(achados < todos);
        // Starts true only when something was found, then stays true only while every row has a
        // key and a name containing "Câmara". Three such rows give true, and no rows give false.
        bool camara = achados > 0;
        for (int r = 0; r < achados; ++r)
            camara = camara && form->intSetorDestinoId()->keyAt(r).size() > 0
                     && form->SqlSetorDestino()
                            ->valueAt(r, form->SqlSetorDestino()->fieldIndex(u"strsetor"_s))
                            .toString()
                            .contains(u"Câmara"_s);
        QCOMPARE(camara, achaCamara);
        // A chosen sector makes leaving the list offer to save.
        if (achados > 0)
            form->intSetorDestinoId()->setValue(form->intSetorDestinoId()->keyAt(0));
        // Leaving the list brings every sector back and offers to save.
        fx->dialogs->answerConfirm(false);
        form->intSetorDestinoIdExit();
        QCOMPARE(form->SqlSetorDestino()->rowCount(), todos);
        // The prompt appears only when a sector was chosen, so with no match no confirmation is
        // expected.
        if (achados > 0)
            QCOMPARE(fx->dialogs->shown().back().text, u"Deseja salvar a movimentação ?"_s);
    }

    // With nothing registered, each of the two buttons shows the same not-available message.
    void summaryAndStatistics()
    {
        const int p = novoProcesso(u"Botões"_s);
        auto form = abre(p);
        // Without those windows in this build, the buttons say so.
        form->Estatistica()->click();
        form->Processo()->click();
        QCOMPARE(fx->dialogs->messages(),
                 (std::vector<QString>{framework::CommandRegistry::notAvailableMessage(),
                                       framework::CommandRegistry::notAvailableMessage()}));

        // With a summary registered, "&Processo" shows it for the window's process.
        auto &registry = framework::CommandRegistry::instance();
        QList<qlonglong> pedidos;
        // The factory receives the parent and session and returns the dialog with a loader that
        // takes the process id; returning true lets the window go on and show it.
        registry.registerSummary(QString::fromLatin1(framework::CommandRegistry::SummaryProcesso),
                                 [&pedidos](QWidget *, framework::Sessao &) {
                                     // Owned by the unique_ptr from the next statement on.
                                     auto *janela = new QDialog;
                                     janela->setObjectName(u"ResumoDeTeste"_s);
                                     return framework::Summary{std::unique_ptr<QDialog>(janela),
                                                               [&pedidos](qlonglong id) {
                                                                   pedidos << id;
                                                                   return true;
                                                               }};
                                 });
        fx->dialogs->clear();
        form->Processo()->click();
        // Cleared right after the click, before any check can end the test early, so later tests
        // find nothing registered.
        registry.clear();
        // Exactly one request, for this window's process.
        QCOMPARE(pedidos, QList<qlonglong>{p});
        QCOMPARE(fx->dialogs->shown().size(), size_t(1));
        // The summary was shown as a modal dialog, and no message accompanied it.
        QCOMPARE(fx->dialogs->shown().front().kind, framework::ScriptedDialogs::Shown::Kind::Modal);
    }

    void windowReusedForAnotherProcess()
    {
        // The main window shows the same window again for each process chosen.
        const int primeiro = novoProcesso(u"Primeiro da sequência"_s);
        const int segundo = processo(u"Reembolso de auxílio-saúde."_s);
        auto form = abre(primeiro);
        QVERIFY(form->Inserir()->isEnabled());
        // The window is closed but not destroyed. Setting a new id and showing it again must
        // reload the header and history.
        form->close();
        form->intProcessoId()->setText(QString::number(segundo));
        form->show();
        QCOMPARE(form->valorCabecalho(u"lblSetorAtual"_s)->text(), u"Secretaria da 1ª Câmara Cível"_s);
        QCOMPARE(form->SqlPrincipal()->text(u"intprocessoid"_s), QString::number(segundo));
        // The second process lies in sector 1400, so the clerk logged on in 1344 may not insert.
        QVERIFY(!form->Inserir()->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MovimentarTest)
#include "test_movimentar.moc"
