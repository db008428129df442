// SPDX-License-Identifier: GPL-3.0-or-later
// The distribution window against a copy of the demo database: the sector's list and the figures
// of the selected distribution (days counted by the server, an exact half to the even number),
// distributing a process that is in the sector by its latest receipt, the refusals, a process
// distributed twice, deletions (two in a row, one already gone), a failing insert, and the report
// buttons with and without the report selector.

#include "DistribuicaoFixture.h"

#include "CommandRegistry.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DistribuicaoProcesso.h"
#include "Localizar.h"
#include "LookupCombo.h"
#include "Query.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <ctime>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::distribuicao::TFormDistribuicaoProcesso;

namespace {

/// The rows the list shows, by distribution id.
QList<qlonglong> listados(TFormDistribuicaoProcesso &form)
{
    QList<qlonglong> ids;
    data::Query *q = form.SqlDistribuidos();
    for (int r = 0; r < q->rowCount(); ++r)
        ids.append(q->valueAt(r, q->fieldIndex(u"intdistribuicaoid"_s)).toLongLong());
    return ids;
}

/// Puts the list on a distribution; false when it is not listed.
bool seleciona(TFormDistribuicaoProcesso &form, qlonglong distribuicao)
{
    return form.SqlDistribuidos()->locate(u"intdistribuicaoid"_s, distribuicao);
}

/// A report selector as the program's will be: the tree "Lista" and the employee filter.
class StandInRelatorios : public QDialog
{
public:
    StandInRelatorios(QWidget *parent, framework::Sessao &)
        : QDialog(parent)
    {
        auto *modelo = new QStandardItemModel(this);
        // Nodes at their positions: 18 "Estatísticas", 35 "Distribuição interna" and its two.
        QStandardItem *estatisticas = nullptr;
        for (int i = 0; i < 18; ++i)
            modelo->appendRow(new QStandardItem(u"Nó %1"_s.arg(i)));
        estatisticas = new QStandardItem(u"Estatísticas"_s);
        modelo->appendRow(estatisticas);
        for (int i = 19; i < 35; ++i)
            estatisticas->appendRow(new QStandardItem(u"Nó %1"_s.arg(i)));
        auto *distribuicao = new QStandardItem(u"Distribuição interna"_s);
        estatisticas->appendRow(distribuicao);
        distribuicao->appendRow(new QStandardItem(u"Por funcionário - simples"_s));
        distribuicao->appendRow(new QStandardItem(u"Por funcionário - detalhado"_s));
        lista = new QTreeView(this);
        lista->setObjectName(u"Lista"_s);
        lista->setModel(modelo);
        lista->expandAll();
        funcionarios = new data::Query(nullptr, this);
        funcionario = new framework::LookupCombo(u"intMatriculaId"_s, this);
        funcionario->setLookup(funcionarios, u"intmatriculaid"_s, u"strfuncionario"_s);
    }
    QTreeView *lista;
    data::Query *funcionarios;
    framework::LookupCombo *funcionario;
};

} // namespace

class DistribuicaoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DistribuicaoFixture> fx;
    qlonglong m_proximoNumero = 9100002026;

    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }
    /// A new process received in the sector, with a number of its own.
    std::pair<int, qlonglong> processoNoSetor(int setor = 1356)
    {
        const qlonglong numero = m_proximoNumero++;
        return {fx->novoProcesso(numero, setor, u"Processo do teste nº %1"_s.arg(numero)), numero};
    }
    /// A distribution made in the sector a moment from now (so it heads the list).
    qlonglong distribuicao(int processo, int setor, qlonglong destino, const QString &recebimento,
                           const QString &devolucao)
    {
        return fx
            ->scalar(u"insert into tbldistribuicao (intprocessoid, dtadistribuicao, "
                     "intfuncionarioorigemid, intfuncionariodestinoid, intsetorid, dtarecebimento, "
                     "dtadevolucao) values (:p, localtimestamp + interval '1 hour', 1012, :d, :s, "
                     "localtimestamp - cast(:r as interval), localtimestamp - cast(:r as interval) + "
                     "cast(:v as interval)) returning intdistribuicaoid"_s,
                     {{u"p"_s, processo},
                      {u"d"_s, destino},
                      {u"s"_s, setor},
                      {u"r"_s, recebimento.isEmpty() ? QVariant() : QVariant(recebimento)},
                      {u"v"_s, devolucao.isEmpty() ? QVariant() : QVariant(devolucao)}})
            .toLongLong();
    }
    /// Novo, the number typed and left, an employee chosen.
    void preenche(TFormDistribuicaoProcesso &form, const QString &numero, const QString &matricula)
    {
        form.Inserir()->click();
        form.numProtocolo()->setText(numero);
        form.numProtocoloExit();
        form.MatriculaId()->setValue(matricula);
    }
    void browseState(TFormDistribuicaoProcesso &form)
    {
        QVERIFY(!form.inserindo());
        QVERIFY(!form.Salvar()->isEnabled());
        QVERIFY(form.Inserir()->isEnabled());
        QVERIFY(form.Localizar()->isEnabled());
        QVERIFY(form.Fechar()->isEnabled());
        QCOMPARE(form.Apagar()->text(), u"&Apagar"_s);
        QVERIFY(form.numProtocolo()->isReadOnly());
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::DistribuicaoFixture>(u"distribuicao_distribuicao"_s);
        // This workstation's clock reads nine hours behind the server's: what the window shows and
        // counts must still be the server's.
        const int servidor = fx->scalar(u"select extract(timezone from current_timestamp)"_s).toInt() / 3600;
        const int estacao = servidor - 9;
        qputenv("TZ", QString::asprintf("<%+03d>%d", estacao, -estacao).toLatin1());
        tzset();
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1012, 1356, u"Divisão de Distribuição"_s);
    }
    void cleanup()
    {
        framework::CommandRegistry::instance().clear();
        fx->finish();
    }

    void listsTheSectorsDistributionsNewestFirst()
    {
        // One of another sector, made after every one of 1356: never listed.
        const auto [processo, numero] = processoNoSetor(7);
        const qlonglong outra = distribuicao(processo, 7, 1013, {}, {});

        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.Titulo()->text(), u"Distribuição de Processos"_s);
        QCOMPARE(form.Salvar()->text(), u"&Distribuir"_s);
        QVERIFY(!form.Imprimir()->isVisibleTo(&form));
        QCOMPARE(form.PageControl()->currentWidget(), form.tabDistribuicoes());
        browseState(form);
        QVERIFY(form.MatriculaId()->isEnabled());

        const QList<qlonglong> ids = listados(form);
        QCOMPARE(ids.size(), count(u"select count(*) from tbldistribuicao where intsetorid = 1356"_s));
        QVERIFY(!ids.contains(outra));
        QVERIFY(ids.size() >= 5);
        data::Query *q = form.SqlDistribuidos();
        const int coluna = q->fieldIndex(u"dtadistribuicao"_s);
        for (int r = 1; r < q->rowCount(); ++r)
            QVERIFY(q->valueAt(r - 1, coluna).toDateTime() >= q->valueAt(r, coluna).toDateTime());
        const auto *modelo = form.dbgDistribuidos()->model();
        QCOMPARE(modelo->headerData(0, Qt::Horizontal).toString(), u"Processo"_s);
        QCOMPARE(modelo->headerData(3, Qt::Horizontal).toString(), u"Data da Distribuição"_s);

        // The first row is shown in the "Cadastro" tab.
        QCOMPARE(form.numProtocolo()->text(), q->text(u"intnumeroprotocolo"_s));
        QCOMPARE(form.MatriculaId()->value(), q->text(u"intfuncionariodestinoid"_s));

        // Localizar: the number typed in part finds the row.
        const QString alvo = q->valueAt(q->rowCount() - 1, q->fieldIndex(u"intnumeroprotocolo"_s)).toString();
        fx->dialogs->onModal(u"TFormLocalizar"_s, [&](QDialog *d) {
            auto *dialogo = static_cast<framework::TFormLocalizar *>(d);
            dialogo->Texto()->setText(alvo.left(alvo.size() - 1));
            dialogo->SpeedButton1Click();
            return int(QDialog::Accepted);
        });
        form.Localizar()->click();
        QCOMPARE(q->text(u"intnumeroprotocolo"_s).left(alvo.size() - 1), alvo.left(alvo.size() - 1));
        QCOMPARE(form.numProtocolo()->text(), q->text(u"intnumeroprotocolo"_s));
        fx->scalar(u"delete from tbldistribuicao where intdistribuicaoid = :d"_s, {{u"d"_s, outra}});
    }

    void showsTheFiguresOfTheSelectedDistribution_data()
    {
        QTest::addColumn<QString>("recebimento"); // how long ago it was received (empty: not yet)
        QTest::addColumn<QString>("devolucao");   // how long after the receipt it came back
        QTest::addColumn<QString>("diasCarga");
        QTest::addColumn<QString>("prazoDias");
        QTest::newRow("not received") << QString() << QString() << QString() << QString();
        QTest::newRow("received ten days ago") << u"10 days 1 hour"_s << QString() << u"10"_s << QString();
        QTest::newRow("received 3 days 20 hours ago: 4 by the server's clock")
            << u"3 days 20 hours"_s << QString() << u"4"_s << QString();
        QTest::newRow("36 hours: one and a half rounds up to 2")
            << u"36 hours 5 minutes"_s << QString() << u"2"_s << QString();
        QTest::newRow("dispatched after two and a half days: 2")
            << u"20 days"_s << u"2 days 12 hours"_s << u"20"_s << u"2"_s;
        QTest::newRow("dispatched after three and a half days: 4")
            << u"5 days 3 hours"_s << u"3 days 12 hours"_s << u"5"_s << u"4"_s;
        QTest::newRow("dispatched within the hour: 0") << u"1 hour"_s << u"40 minutes"_s << u"0"_s << u"0"_s;
    }

    void showsTheFiguresOfTheSelectedDistribution()
    {
        QFETCH(QString, recebimento);
        QFETCH(QString, devolucao);
        QFETCH(QString, diasCarga);
        QFETCH(QString, prazoDias);
        const auto [processo, numero] = processoNoSetor();
        const qlonglong d = distribuicao(processo, 1356, 1011, recebimento, devolucao);

        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.SqlDistribuidos()->intValue(u"intdistribuicaoid"_s), d);
        QCOMPARE(form.funcionario()->text(), u"Patrícia Gonçalves Dias"_s);
        QCOMPARE(form.numProtocolo()->text(), QString::number(numero));
        QCOMPARE(form.diasCarga()->text(), diasCarga);
        QCOMPARE(form.PrazoDias()->text(), prazoDias);
        const data::Result linha =
            fx->rows(u"select dtadistribuicao, dtarecebimento, dtadevolucao from tbldistribuicao where "
                     "intdistribuicaoid = :d"_s,
                     {{u"d"_s, d}});
        QCOMPARE(form.dtDistribuicao()->text(), data::displayText(linha.value(0, 0)));
        QCOMPARE(form.dtRecebimento()->text(), data::displayText(linha.value(0, 1)));
        QCOMPARE(form.dtDevolucao()->text(), data::displayText(linha.value(0, 2)));
        QVERIFY(form.dtRecebimento()->text().isEmpty() == recebimento.isEmpty());
        // Still in the sector: it has not left.
        QCOMPARE(form.dtSaida()->text(), QString());
        fx->scalar(u"delete from tbldistribuicao where intdistribuicaoid = :d"_s, {{u"d"_s, d}});
    }

    void showsWhenTheProcessLeftTheSector()
    {
        const auto [processo, numero] = processoNoSetor();
        const qlonglong d = distribuicao(processo, 1356, 1010, u"3 hours"_s, u"1 hour"_s);
        fx->remete(processo, 1356, 1400, true);
        const QString saida = data::displayText(
            fx->scalar(u"select dtarecebimento from tblprotocolo where intprocessoid = :p and "
                       "intsetororigemid = 1356"_s,
                       {{u"p"_s, processo}}));

        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        QVERIFY(seleciona(form, d));
        QCOMPARE(form.dtSaida()->text(), saida);
        QVERIFY(!saida.isEmpty());
        fx->scalar(u"delete from tbldistribuicao where intdistribuicaoid = :d"_s, {{u"d"_s, d}});
    }

    void distributesAProcessOfTheSectorTwiceWithSeparateFigures()
    {
        const auto [processo, numero] = processoNoSetor();
        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        const int antes = form.SqlDistribuidos()->rowCount();

        form.Inserir()->click();
        QVERIFY(form.inserindo());
        QCOMPARE(form.PageControl()->currentWidget(), form.tabCadastro());
        QCOMPARE(form.Apagar()->text(), u"&Cancelar"_s);
        QVERIFY(form.Salvar()->isEnabled());
        QVERIFY(!form.Inserir()->isEnabled() && !form.Localizar()->isEnabled()
                && !form.Fechar()->isEnabled());
        QVERIFY(!form.numProtocolo()->isReadOnly());
        // Only the user's work unit is offered.
        QCOMPARE(form.SqlFuncionario()->rowCount(), fx->directory->staffOfSector(1356).rowCount());
        for (int r = 0; r < form.SqlFuncionario()->rowCount(); ++r)
            QCOMPARE(form.SqlFuncionario()->valueAt(r, 2).toInt(), 1356);

        form.numProtocolo()->setText(QString::number(numero));
        form.numProtocoloExit();
        QVERIFY(fx->dialogs->messages().empty());
        const QDateTime agora = fx->scalar(u"select localtimestamp"_s).toDateTime();
        const QDateTime mostrada =
            QDateTime::fromString(form.dtDistribuicao()->text(), u"dd/MM/yyyy HH:mm:ss"_s);
        QVERIFY(qAbs(mostrada.secsTo(agora)) < 60);
        form.MatriculaId()->setValue(u"1010"_s);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();

        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Processo distribuído!"_s});
        QCOMPARE(fx->dialogs->shown().front().text, u"Deseja distribuir este processo?"_s);
        QCOMPARE(fx->dialogs->shown().front().caption, framework::Dialogs::confirmationCaption());
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        browseState(form);
        const data::Result linha = fx->rows(
            u"select intdistribuicaoid, dtadistribuicao, intfuncionarioorigemid, intfuncionariodestinoid, "
            "intsetorid, dtarecebimento, dtadevolucao from tbldistribuicao where intprocessoid = :p"_s,
            {{u"p"_s, processo}});
        QCOMPARE(linha.rowCount(), 1);
        // The time stored is the one the lookup showed.
        QCOMPARE(data::displayText(linha.value(0, 1)), mostrada.toString(u"dd/MM/yyyy HH:mm:ss"_s));
        QCOMPARE(linha.value(0, 2).toInt(), 1012);
        QCOMPARE(linha.value(0, 3).toInt(), 1010);
        QCOMPARE(linha.value(0, 4).toInt(), 1356);
        QVERIFY(linha.isNull(0, 5) && linha.isNull(0, 6));
        const qlonglong primeira = linha.value(0, 0).toLongLong();
        QCOMPARE(form.SqlDistribuidos()->rowCount(), antes + 1);

        // Again, to another employee, while the first is still open.
        fx->dialogs->clear();
        preenche(form, QString::number(numero), u"1004"_s);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Processo distribuído!"_s);
        const qlonglong segunda =
            fx->scalar(u"select max(intdistribuicaoid) from tbldistribuicao where intprocessoid = :p"_s,
                       {{u"p"_s, processo}})
                .toLongLong();
        QVERIFY(segunda != primeira);

        // The first is acknowledged and dispatched back; the second still waits.
        fx->scalar(u"update tbldistribuicao set dtarecebimento = localtimestamp - interval '4 days', "
                   "dtadevolucao = localtimestamp - interval '1 day' where intdistribuicaoid = :d"_s,
                   {{u"d"_s, primeira}});
        form.close();
        form.show();
        QVERIFY(seleciona(form, primeira));
        QCOMPARE(form.funcionario()->text(), u"Márcio Antônio Teixeira"_s);
        QCOMPARE(form.diasCarga()->text(), u"4"_s);
        QCOMPARE(form.PrazoDias()->text(), u"3"_s);
        QVERIFY(seleciona(form, segunda));
        QCOMPARE(form.funcionario()->text(), u"Fernanda Ribeiro Lopes"_s);
        QCOMPARE(form.MatriculaId()->value(), u"1004"_s);
        for (QLineEdit *vazio :
             {form.dtRecebimento(), form.diasCarga(), form.dtDevolucao(), form.PrazoDias()})
            QCOMPARE(vazio->text(), QString());
    }

    void distributesWhatTheLookupAcceptsAtThatMoment()
    {
        // Distribuir pressed while the number was never left: the lookup runs then.
        const auto [processo, numero] = processoNoSetor();
        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        form.Inserir()->click();
        form.numProtocolo()->setText(QString::number(numero));
        form.MatriculaId()->setValue(u"1050"_s);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Processo distribuído!"_s);
        QCOMPARE(count(u"select count(*) from tbldistribuicao where intprocessoid = :p and "
                       "intfuncionariodestinoid = 1050 and dtadistribuicao > localtimestamp - interval "
                       "'1 minute'"_s,
                       {{u"p"_s, processo}}),
                 1);

        // Accepted, then sent away by another workstation before Distribuir: refused, nothing written.
        const auto [outro, outroNumero] = processoNoSetor();
        fx->dialogs->clear();
        preenche(form, QString::number(outroNumero), u"1050"_s);
        QVERIFY(fx->dialogs->messages().empty());
        fx->remete(outro, 1356, 1400, true);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Processo não se encontra neste setor"_s});
        QCOMPARE(count(u"select count(*) from tbldistribuicao where intprocessoid = :p"_s, {{u"p"_s, outro}}),
                 0);
        // Still typing: the clerk may correct the number and distribute.
        QVERIFY(form.inserindo());
        QVERIFY(form.Salvar()->isEnabled());
        QCOMPARE(form.Apagar()->text(), u"&Cancelar"_s);

        // The number accepted, then replaced by one not in the sector: the one shown is looked up.
        const auto [terceiro, terceiroNumero] = processoNoSetor();
        const auto [fora, foraNumero] = processoNoSetor(1400);
        fx->dialogs->clear();
        preenche(form, QString::number(terceiroNumero), u"1050"_s);
        form.numProtocolo()->setText(QString::number(foraNumero));
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Processo não se encontra neste setor"_s);
        QCOMPARE(count(u"select count(*) from tbldistribuicao where intprocessoid in (:a, :b)"_s,
                       {{u"a"_s, terceiro}, {u"b"_s, fora}}),
                 0);
    }

    void refusesWhatCannotBeDistributed_data()
    {
        QTest::addColumn<QString>("numero"); // "<away>": received here before, now elsewhere
        QTest::addColumn<QString>("matricula");
        QTest::addColumn<bool>("deixaNumero"); // the number is left before Distribuir
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no number") << QString() << u"1010"_s << false << u"Informe o número do processo"_s;
        QTest::newRow("blanks only") << u"   "_s << u"1010"_s << true << u"Informe o número do processo"_s;
        QTest::newRow("no such process") << u"123"_s << u"1010"_s << true << u"Processo não encontrado."_s;
        QTest::newRow("latest receipt in another sector")
            << u"<away>"_s << u"1010"_s << true << u"Processo não se encontra neste setor"_s;
        QTest::newRow("not a number")
            << u"12a"_s << u"1010"_s << true
            << u"Número de processo inválido: informe somente os algarismos do número."_s;
        QTest::newRow("no employee") << u"<here>"_s << QString() << true << u"Informe o funcionário."_s;
        QTest::newRow("employee of another unit")
            << u"<here>"_s << u"1013"_s << true << u"Informe o funcionário."_s;
    }

    void refusesWhatCannotBeDistributed()
    {
        QFETCH(QString, numero);
        QFETCH(QString, matricula);
        QFETCH(bool, deixaNumero);
        QFETCH(QString, mensagem);
        if (numero == u"<away>") {
            // Received in 1356 earlier, then sent on and received in the chamber.
            const auto [processo, n] = processoNoSetor();
            fx->remete(processo, 1356, 1400, true);
            numero = QString::number(n);
        } else if (numero == u"<here>") {
            numero = QString::number(processoNoSetor().second);
        }
        const int antes = count(u"select count(*) from tbldistribuicao"_s);

        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        form.Inserir()->click();
        form.numProtocolo()->setText(numero);
        if (deixaNumero)
            form.numProtocoloExit();
        form.MatriculaId()->setValue(matricula);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();

        QCOMPARE(fx->dialogs->lastMessage(), mensagem);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QCOMPARE(count(u"select count(*) from tbldistribuicao"_s), antes);
        QVERIFY(form.inserindo());
        QVERIFY(form.dtDistribuicao()->text().isEmpty() || mensagem == u"Informe o funcionário.");
    }

    void cancelsANewDistribution()
    {
        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        const QString numero = form.SqlDistribuidos()->text(u"intnumeroprotocolo"_s);
        form.Inserir()->click();
        form.numProtocolo()->setText(u"77"_s);
        // "No" keeps the clerk typing.
        fx->dialogs->answerConfirm(false);
        form.Apagar()->click();
        QVERIFY(form.inserindo());
        QCOMPARE(form.numProtocolo()->text(), u"77"_s);
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja cancelar esta operação?"_s);
        browseState(form);
        QCOMPARE(form.numProtocolo()->text(), QString());
        QCOMPARE(form.MatriculaId()->value(), form.SqlDistribuidos()->text(u"intfuncionariodestinoid"_s));
        QVERIFY(!numero.isEmpty());
    }

    void deletesTwoInARowAndReportsOneAlreadyGone()
    {
        const auto [processo, numero] = processoNoSetor();
        const qlonglong a = distribuicao(processo, 1356, 1010, {}, {});
        const qlonglong b = distribuicao(processo, 1356, 1011, u"1 day"_s, {});
        const qlonglong c = distribuicao(processo, 1356, 1050, u"2 days"_s, u"1 day"_s);
        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        const int antes = form.SqlDistribuidos()->rowCount();

        // "No" deletes nothing.
        QVERIFY(seleciona(form, a));
        form.Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja apagar esta distribuição?"_s);
        QCOMPARE(count(u"select count(*) from tbldistribuicao where intdistribuicaoid = :d"_s, {{u"d"_s, a}}),
                 1);

        for (qlonglong d : {a, b}) {
            QVERIFY(seleciona(form, d));
            fx->dialogs->answerConfirm(true);
            form.Apagar()->click();
            QCOMPARE(
                count(u"select count(*) from tbldistribuicao where intdistribuicaoid = :d"_s, {{u"d"_s, d}}),
                0);
        }
        QCOMPARE(form.SqlDistribuidos()->rowCount(), antes - 2);
        QVERIFY(fx->dialogs->messages().empty());

        // Another workstation deleted it first: said so, and the list no longer shows it.
        QVERIFY(seleciona(form, c));
        fx->other->exec(u"delete from tbldistribuicao where intdistribuicaoid = :d"_s, {{u"d"_s, c}});
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        QCOMPARE(fx->dialogs->lastMessage(),
                 u"Esta distribuição já não existe: foi apagada em outra estação. A lista foi atualizada."_s);
        QVERIFY(!listados(form).contains(c));
        QCOMPARE(form.SqlDistribuidos()->rowCount(), antes - 3);
    }

    void aFailingInsertIsShownAndKeepsWhatWasTyped()
    {
        const auto [processo, numero] = processoNoSetor();
        fx->admin->execScript(u"create function teste_falha() returns trigger language plpgsql as "
                              "$$ begin raise exception 'gravação recusada'; end $$; "
                              "create trigger falha before insert on tbldistribuicao for each row "
                              "execute function teste_falha();"_s);
        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        preenche(form, QString::number(numero), u"1011"_s);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        fx->admin->execScript(u"drop trigger falha on tbldistribuicao; drop function teste_falha();"_s);

        const auto &shown = fx->dialogs->shown().back();
        QCOMPARE(shown.caption, u"Alerta"_s);
        QCOMPARE(shown.icon, framework::Dialogs::Icon::Error);
        QVERIFY2(shown.text.startsWith(u"Falha na Operação.\n\r"_s), qPrintable(shown.text));
        QVERIFY(shown.text.contains(u"gravação recusada"_s));
        QCOMPARE(form.numProtocolo()->text(), QString::number(numero));
        QCOMPARE(form.MatriculaId()->value(), u"1011"_s);
        QVERIFY(form.inserindo());

        // Corrected (here: the cause removed), the same values are distributed.
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Processo distribuído!"_s);
        QCOMPARE(
            count(u"select count(*) from tbldistribuicao where intprocessoid = :p"_s, {{u"p"_s, processo}}),
            1);
    }

    void leavingTheNumberByKeyboardLooksItUp()
    {
        const auto [processo, numero] = processoNoSetor();
        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.Inserir()->click();
        QTest::keyClicks(form.numProtocolo(), QString::number(numero));
        QTest::keyClick(form.numProtocolo(), Qt::Key_Return);
        QVERIFY(!form.dtDistribuicao()->text().isEmpty());
        QVERIFY(form.MatriculaId()->hasFocus());
        QVERIFY(fx->dialogs->messages().empty());
        Q_UNUSED(processo);
    }

    void reportButtonsOpenTheReportSelector()
    {
        TFormDistribuicaoProcesso form(nullptr, fx->sessao);
        form.show();
        // Without the selector in this build: said so.
        form.Relatorio()->click();
        QCOMPARE(fx->dialogs->lastMessage(), framework::CommandRegistry::notAvailableMessage());

        framework::CommandRegistry::instance().registerWindow<StandInRelatorios>(
            QString::fromLatin1(TFormDistribuicaoProcesso::ComandoRelatorios));
        QString no, funcionario;
        // A QDialog without a class of its own in the meta-object system.
        fx->dialogs->onModal(u"QDialog"_s, [&](QDialog *d) {
            auto *w = static_cast<StandInRelatorios *>(d);
            no = w->lista->currentIndex().data().toString();
            funcionario = w->funcionario->value();
            return int(QDialog::Rejected);
        });
        form.Relatorio()->click();
        QCOMPARE(no, u"Distribuição interna"_s);
        QCOMPARE(funcionario, u"0"_s);
        form.Produtividade()->click();
        QCOMPARE(no, u"Por funcionário - simples"_s);
        QCOMPARE(funcionario, u"0"_s);
    }
};

QTEST_MAIN(DistribuicaoTest)
#include "test_distribuicao.moc"
