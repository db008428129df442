// SPDX-License-Identifier: GPL-3.0-or-later
// The number release window against a copy of the demo database: a number of the user's sector
// given to another sector (the document, the sharing row with the reason as typed, the movement,
// the counter, the list), the released document found by the receiving sector as the
// registration window's "&Localizar" finds it, the refusals and failures that give no number
// away, and two workstations of one sector numbering at the same moment.

#include "DocumentoFixture.h"

#include "DataGrid.h"
#include "LiberarNumero.h"
#include "LookupCombo.h"
#include "Numbers.h"
#include "Query.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::TFormLiberarNumero;

namespace {

/// The registration window's list of the documents of a sector, shared ones included
/// (`SqlDocumentosGerais`, what its "&Localizar" searches).
const QString DocumentosGerais =
    u"select *  from tbldocumento    left join tbldocumentosetor on tbldocumentosetor.intdocumentoid = "
    "tbldocumento.intdocumentoid where tbldocumento.intmunicipiocomarcaid = 1 and "
    "(tbldocumento.intsetorid = :intsetorid  or tbldocumentosetor.intsetorid = :intsetorid) and "
    "tbldocumento.intorgaoid = :intorgaoid order by tbldocumento.intdocumentoid desc"_s;

void escolheSetor(TFormLiberarNumero &form, const QString &codigo)
{
    form.intsetor()->setText(codigo);
    Q_EMIT form.intsetor()->editingFinished();
}

} // namespace

class LiberarNumeroTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DocumentoFixture> fx;
    QString m_ano;

    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }
    QVariant contador(int setor)
    {
        return fx->scalar(u"select intnumerodocumento from tblconfiguracao where intsetorid = :s"_s,
                          {{u"s"_s, setor}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::DocumentoFixture>(u"documento_liberarnumero"_s);
        fx->sessao.intorgaoid = 1;
        m_ano = fx->scalar(u"select to_char(now(), 'YYYY')"_s).toString();
        // A sector the configuration has not reached yet.
        fx->admin->exec(u"insert into tblsetor (intsetorid, strsetor, bolregistroinativo, intorgaoid) "
                        "values (3001, 'Núcleo de Apoio', 'N', 1)"_s);
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->sessao.intorgaoid = 1;
        fx->logon(1002, 1344, u"Divisão de Protocolo Geral"_s);
    }
    void cleanup() { fx->finish(); }

    void releasesANumberToAnotherSector_data()
    {
        QTest::addColumn<int>("setor");
        QTest::addColumn<QVariant>("contadorAntes");
        QTest::addColumn<QString>("primeiro"); // the number released, "<year>" for the year
        QTest::addColumn<QString>("segundo");
        QTest::newRow("counter 40 gives 41")
            << 1344 << QVariant(40) << u"41/<year>-DIPRO"_s << u"42/<year>-DIPRO"_s;
        QTest::newRow("null counter gives 0 first")
            << 2020 << QVariant() << u"0/<year>-ASCOR"_s << u"1/<year>-ASCOR"_s;
    }

    void releasesANumberToAnotherSector()
    {
        QFETCH(int, setor);
        QFETCH(QVariant, contadorAntes);
        QFETCH(QString, primeiro);
        QFETCH(QString, segundo);
        primeiro.replace(u"<year>"_s, m_ano);
        segundo.replace(u"<year>"_s, m_ano);
        fx->logon(1002, setor);
        fx->admin->exec(u"update tblconfiguracao set intnumerodocumento = :c where intsetorid = :s"_s,
                        {{u"c"_s, contadorAntes}, {u"s"_s, setor}});

        TFormLiberarNumero form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.Titulo()->text(), u"Liberar Número de Documento"_s);
        // The list holds what this sector released before (the demo data has some).
        const int liberados = count(u"select count(*) from tbldocumentosetor s join tbldocumento d on "
                                    "d.intdocumentoid = s.intdocumentoid where d.intsetorid = :s"_s,
                                    {{u"s"_s, setor}});
        QCOMPARE(form.SqlPrincipal()->rowCount(), liberados);
        escolheSetor(form, u"1400"_s);
        QCOMPARE(form.intsetorid()->value(), u"1400"_s);
        const QString motivo = u"Pedido do gabinete d'Oeste: \"urgente\"; ofício nº 7"_s;
        form.strmotivo()->setPlainText(motivo);
        form.Liberar()->click();

        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Número gerado com sucesso!"_s});
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QCOMPARE(form.strnumerodocumento()->text(), primeiro);
        QCOMPARE(contador(setor).toString(), primeiro.section(u'/', 0, 0));

        // An empty document of the giving sector, no type, text, title nor parties.
        const data::Params n{{u"n"_s, primeiro}, {u"s"_s, setor}};
        const int documento =
            fx->scalar(u"select intdocumentoid from tbldocumento where strnumerodocumento = :n and "
                       "intsetorid = :s and intorgaoid = 1 and intmunicipiocomarcaid = 1 and "
                       "intmunicipiotermoid = 1 and intstatusdocumentoid = 1 and inttipodocumentoid "
                       "is null and txtdocumento is null and strtitulo is null and intsetordestinoid "
                       "is null"_s,
                       n)
                .toInt();
        QVERIFY(documento > 0);
        const data::Params d{{u"d"_s, documento}};
        QCOMPARE(count(u"select count(*) from tbldocumentorequerente where intdocumentoid = :d"_s, d), 0);
        // The sharing row names the chosen sector and keeps the reason as typed.
        QCOMPARE(fx->scalar(u"select strmotivo from tbldocumentosetor where intdocumentoid = :d and "
                            "intsetorid = 1400"_s,
                            d)
                     .toString(),
                 motivo);
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d and "
                       "intdocumentotipomovimentacaoid = 5 and intsetorid = :s and strmovimentacao = "
                       "'Movimentação automática de cadastro do documento.'"_s,
                       {{u"d"_s, documento}, {u"s"_s, setor}}),
                 1);

        // The list shows the release first: sector, number and reason.
        QCOMPARE(form.SqlPrincipal()->rowCount(), liberados + 1);
        const auto *modelo = form.GridLiberados()->model();
        QCOMPARE(modelo->index(0, 0).data().toString(), u"Secretaria da 1ª Câmara Cível"_s);
        QCOMPARE(modelo->index(0, 1).data().toString(), primeiro);
        QCOMPARE(modelo->index(0, 2).data().toString(), motivo);

        // The receiving sector finds it among its documents, on another workstation.
        const data::Result gerais =
            fx->other->exec(DocumentosGerais, {{u"intsetorid"_s, 1400}, {u"intorgaoid"_s, 1}});
        bool achou = false;
        for (int r = 0; r < gerais.rowCount(); ++r)
            achou = achou || gerais.value(r, u"strnumerodocumento"_s).toString() == primeiro;
        QVERIFY(achou);

        // The next release continues the counter; the newest comes first in the list.
        form.Liberar()->click();
        QCOMPARE(form.strnumerodocumento()->text(), segundo);
        QCOMPARE(form.SqlPrincipal()->rowCount(), liberados + 2);
        QCOMPARE(modelo->index(0, 1).data().toString(), segundo);
    }

    void nothingIsGivenAway_data()
    {
        QTest::addColumn<int>("setor");
        QTest::addColumn<int>("orgao");
        QTest::addColumn<QString>("codigo"); // typed in the code box
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("registrado"); // the failure is written to the session log
        QTest::newRow("no sector chosen")
            << 1344 << 1 << QString() << u"Você deve preencher o setor."_s << false;
        QTest::newRow("code of no sector")
            << 1344 << 1 << u"99999"_s << u"Você deve preencher o setor."_s << false;
        QTest::newRow("sector without configuration")
            << 3001 << 1 << u"1400"_s
            << u"O setor Núcleo de Apoio não possui configuração de numeração de documentos, por isso "
               "não pode liberar números. Peça ao administrador que cadastre a configuração do setor."_s
            << false;
        // The document's insert fails after the counter was advanced (no such órgão).
        QTest::newRow("failure after the counter moved")
            << 1344 << 999 << u"1400"_s << u"Ocorreu um erro durante a operação!"_s << true;
    }

    void nothingIsGivenAway()
    {
        QFETCH(int, setor);
        QFETCH(int, orgao);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(bool, registrado);
        fx->logon(1002, setor, setor == 3001 ? u"Núcleo de Apoio"_s : QString());
        fx->sessao.intorgaoid = orgao;
        const QVariant antes = contador(1344);
        const int documentos = count(u"select count(*) from tbldocumento"_s);
        const int compartilhados = count(u"select count(*) from tbldocumentosetor"_s);

        TFormLiberarNumero form(nullptr, fx->sessao);
        form.show();
        if (!codigo.isEmpty())
            escolheSetor(form, codigo);
        form.strmotivo()->setPlainText(u"Motivo"_s);
        form.Liberar()->click();

        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{mensagem});
        QVERIFY(form.strnumerodocumento()->text().isEmpty());
        QCOMPARE(contador(1344), antes);
        QCOMPARE(count(u"select count(*) from tbldocumento"_s), documentos);
        QCOMPARE(count(u"select count(*) from tbldocumentosetor"_s), compartilhados);
        QFile log(data::SessionLog::path());
        const bool escrito = log.open(QIODevice::ReadOnly)
                             && QString::fromUtf8(log.readAll()).contains(u"Liberar número de documento: "_s);
        QCOMPARE(escrito, registrado);
    }

    void twoWorkstationsNeverShareANumber()
    {
        fx->admin->exec(u"update tblconfiguracao set intnumerodocumento = 70 where intsetorid = 1344"_s);
        TFormLiberarNumero form(nullptr, fx->sessao);
        form.show();
        escolheSetor(form, u"1356"_s);
        const qlonglong pid = fx->session->scalar(u"select pg_backend_pid()"_s).toLongLong();

        // Another workstation of the sector takes a number and keeps its transaction open until
        // this window is seen waiting for the counter row; then it commits.
        std::promise<QString> tomado;
        std::future<QString> numeroOutro = tomado.get_future();
        std::atomic<bool> esperou{false};
        QString erro;
        std::thread estacao([&] {
            try {
                fx->other->begin();
                tomado.set_value(data::takeDocumentNumber(*fx->other, 1344).text);
                data::Connection vigia(fx->database().superuser());
                vigia.open();
                for (int i = 0; i < 6000 && !esperou; ++i) {
                    esperou = vigia
                                  .scalar(u"select count(*) from pg_stat_activity where pid = :pid "
                                          "and wait_event_type = 'Lock'"_s,
                                          {{u"pid"_s, pid}})
                                  .toInt()
                              > 0;
                    if (!esperou)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                fx->other->commit();
            } catch (const std::exception &e) {
                erro = QString::fromLocal8Bit(e.what());
                if (fx->other->inTransaction())
                    fx->other->rollback();
            }
        });
        const QString outro = numeroOutro.get();
        form.Liberar()->click();
        estacao.join();

        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY(esperou);
        QCOMPARE(outro, u"71/"_s + m_ano + u"-DIPRO"_s);
        QCOMPARE(form.strnumerodocumento()->text(), u"72/"_s + m_ano + u"-DIPRO"_s);
        QCOMPARE(contador(1344).toInt(), 72);
    }
};

QTEST_MAIN(LiberarNumeroTest)
#include "test_liberarnumero.moc"
