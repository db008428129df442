// SPDX-License-Identifier: GPL-3.0-or-later
// The road of a process through the windows, as two clerks of two sectors walk it: the protocol
// division registers it and dispatches it to the office; the office receives it by scanning its
// label, records a movement, dispatches it back and then takes the dispatch back before the
// division receives it; anyone consults its whole history.

#include "ProcessoFixture.h"

#include "CadastrarProcesso.h"
#include "CancelarProtocolo.h"
#include "DataEdit.h"
#include "DateTimePicker.h"
#include "LookupCombo.h"
#include "MovimentarProcesso.h"
#include "ReceberProcesso.h"
#include "ResumoProcesso.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using namespace orvel::processo;

class PercursoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ProcessoFixture> fx;

    int conta(const QString &sql, qlonglong id) { return fx->scalar(sql, {{u"p"_s, id}}).toInt(); }
    /// Sector that holds the process: the destination of its newest protocol once received, else
    /// its origin.
    int setorAtual(qlonglong id)
    {
        return conta(
            u"select case when intstatusprotocoloid = 2 then intsetordestinoid else intsetororigemid end "
            "from tblprotocolo where intprocessoid = :p order by dtaenvio desc limit 1"_s,
            id);
    }
    void despacha(qlonglong id, const QString &tipo, const QString &destino, const QString &complemento)
    {
        TFormMovimentarProcesso form(nullptr, fx->sessao);
        form.intProcessoId()->setText(QString::number(id));
        form.show();
        QVERIFY(form.Inserir()->isEnabled());
        form.Inserir()->click();
        form.intTipoMovimentacaoId()->setValue(tipo);
        if (!destino.isEmpty()) {
            form.intsetor()->setText(destino);
            Q_EMIT form.intsetor()->editingFinished();
        }
        form.strMovimentacao()->setPlainText(complemento);
        form.Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        form.close();
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<test::ProcessoFixture>(u"processo_percurso"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->reset(); }
    void cleanup()
    {
        const QStringList errors = fx->errors;
        fx->finish();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    void registerDispatchReceiveMoveDispatchBackCancelConsult()
    {
        // 1. The protocol division registers the process.
        fx->logon(1002, 1344);
        qlonglong id = 0;
        QString numero;
        {
            TFormCadastrarProcesso form(nullptr, fx->sessao);
            form.show();
            form.Inserir()->click();
            numero = form.intnumeroprotocolo()->text();
            QVERIFY(!numero.isEmpty());
            form.inttipoassuntoid()->setValue(u"5"_s);
            form.strobjeto()->setPlainText(u"Pedido de certidão de tempo de serviço – d'Ávila"_s);
            form.Salvar()->click();
            id = form.processoId();
            form.close();
        }
        QVERIFY(id > 0);
        QCOMPARE(setorAtual(id), 1344);
        fx->dialogs->clear();

        // 2. ... and dispatches it to the office (1400).
        despacha(id, u"1"_s, u"1400"_s, u"Ao gabinete para manifestação."_s);
        QCOMPARE(conta(u"select intstatusprotocoloid from tblprotocolo where intprocessoid = :p "
                       "order by dtaenvio desc limit 1"_s,
                       id),
                 1);

        // 3. The office scans the label and receives it.
        fx->logon(1003, 1400);
        {
            TFormReceberProcesso form(nullptr, fx->sessao);
            form.show();
            form.edtCodigoBarras()->setText(numero);
            form.edtCodigoBarrasEnter();
            QCOMPARE(form.marcados(), QList<qlonglong>{id});
            fx->dialogs->answerConfirm(true);
            form.Salvar()->click();
            form.close();
        }
        QCOMPARE(setorAtual(id), 1400);
        QCOMPARE(
            conta(
                u"select count(*) from tblmovimentacao where intprocessoid = :p and inttipomovimentacaoid = 6"_s,
                id),
            1);
        fx->dialogs->clear();

        // 4. The office records a movement that stays there, then dispatches it back.
        despacha(id, u"2"_s, QString(), u"Ciente; manifestação anexada."_s);
        QCOMPARE(setorAtual(id), 1400);
        despacha(id, u"1"_s, u"1344"_s, u"Devolvo à divisão."_s);

        // The division sees it coming but may not move it before receiving it.
        fx->logon(1002, 1344);
        {
            TFormMovimentarProcesso form(nullptr, fx->sessao);
            form.intProcessoId()->setText(QString::number(id));
            form.show();
            QVERIFY(!form.Inserir()->isEnabled());
        }

        // 5. The office takes the dispatch back.
        fx->logon(1003, 1400);
        {
            TFormCancelarProtocolo form(nullptr, fx->sessao);
            form.intProcessoId()->setText(QString::number(id));
            form.show();
            QVERIFY(form.Apagar()->isEnabled());
            fx->dialogs->answerConfirm(true);
            form.Apagar()->click();
            QCOMPARE(fx->dialogs->lastMessage(), u"Protocolo cancelado!"_s);
        }
        QCOMPARE(setorAtual(id), 1400);
        fx->dialogs->clear();

        // 6. Anyone consults the whole history: registration, two dispatches (one cancelled), the
        //    receipt, the re-issue after the cancellation; movements of each step.
        fx->logon(1002, 1344);
        TFormResumoProcesso resumo(nullptr, fx->sessao);
        QVERIFY(resumo.openRecord(id));
        resumo.show();
        QCOMPARE(resumo.SqlProtocolo()->rowCount(),
                 conta(u"select count(*) from tblprotocolo where intprocessoid = :p"_s, id));
        QCOMPARE(resumo.SqlProtocolo()->rowCount(), 4);
        QCOMPARE(resumo.SqlMovimentacao()->rowCount(),
                 conta(u"select count(*) from tblmovimentacao where intprocessoid = :p"_s, id));
        // opening, dispatch, receipt, despacho, dispatch back, cancellation
        QCOMPARE(resumo.SqlMovimentacao()->rowCount(), 6);
        const auto *setor = qobject_cast<QLineEdit *>(resumo.campo(u"strsetordestino"_s));
        QVERIFY(setor);
        QCOMPARE(setor->text(),
                 fx->scalar(u"select strsetor from tblsetor where intsetorid = 1400"_s).toString());
        const auto *objeto = qobject_cast<QPlainTextEdit *>(resumo.campo(u"strobjeto"_s));
        QVERIFY(objeto);
        QCOMPARE(objeto->toPlainText(), u"Pedido de certidão de tempo de serviço – d'Ávila"_s);
    }
};

QTEST_MAIN(PercursoTest)
#include "test_percurso.moc"
