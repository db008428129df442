// SPDX-License-Identifier: GPL-3.0-or-later
// The substitution dialog against a copy of the demo database: typed values, variables of the main
// database and of the personnel directory with the document's values as parameters, the automatic
// choice of a single row, several rows marked in marking order, a query without rows asked as a
// typed value, and a query that cannot run.

#include "DocumentoFixture.h"

#include "DataGrid.h"
#include "DatabaseError.h"
#include "Query.h"
#include "Substituir.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::TFormSubstituir;

class SubstituirTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DocumentoFixture> fx;
    int m_documento = 0; ///< a document of 1344 with three parties, a signatory and no recipient

    /// Prepares the marker and shows the dialog; the handler acts in it (nullptr: only look).
    int mostra(TFormSubstituir &form, const QString &marcador,
               const std::function<int(TFormSubstituir &)> &acao)
    {
        fx->dialogs->onModal(u"TFormSubstituir"_s,
                             [&form, acao](QDialog *) { return acao ? acao(form) : form.result(); });
        form.setMarcador(marcador);
        form.setUmRegistro(false);
        form.prepara();
        return framework::Dialogs::instance().execModal(&form);
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::DocumentoFixture>(u"documento_substituir"_s);
        fx->sessao.intorgaoid = 1;
        m_documento = fx->scalar(u"insert into tbldocumento (strnumerodocumento, dtacriacao, "
                                 "inttipodocumentoid, intmunicipiocomarcaid, intstatusdocumentoid, "
                                 "intsetorid, intorgaoid, intsignatarioid) values ('9/2026-DIPRO', "
                                 "now(), 1, 1, 1, 1344, 1, 1005) returning intdocumentoid"_s)
                          .toInt();
        for (int matricula : {1050, 1029, 1009})
            fx->admin->exec(u"insert into tbldocumentorequerente (intdocumentoid, intmatriculaid) "
                            "values (:d, :m)"_s,
                            {{u"d"_s, m_documento}, {u"m"_s, matricula}});
        fx->admin->exec(
            u"insert into tbldocumentovariavel (strdocumentovariavel, boltipo, bolmultiplo, strsql, "
            "strbanco) values ('SETOR COM OUTRO', 'S', 'N', 'select strsetor as campo from viewsetor "
            "where intsetorid = :intsetorid or intsetorid = :outro', 'O'), ('SEM CONSULTA', 'N', 'N', "
            "'', 'O'), ('SETORES', 'S', 'S', 'select strsetor as campo from viewsetor where "
            "intsetorid in (1344, 1400, 1420) order by intsetorid', 'O')"_s);
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
    }
    void cleanup() { fx->finish(); }

    /// Markers answered by typing: not a variable, typed variables, and the databases whose
    /// queries the dialog never runs.
    void typedValues_data()
    {
        QTest::addColumn<QString>("marcador");
        QTest::newRow("not a variable") << u"<<NAO EXISTE>>"_s;
        QTest::newRow("typed variable") << u"<<ASSUNTO>>"_s;
        QTest::newRow("session database Q") << u"<<PAUTA DA SESSAO>>"_s;
        QTest::newRow("older system L") << u"<<PROTOCOLO LUMBRA SG>>"_s;
        QTest::newRow("query without rows") << u"<<NOME DO DESTINATARIO>>"_s;
    }
    void typedValues()
    {
        QFETCH(QString, marcador);
        TFormSubstituir form(nullptr, fx->sessao);
        form.setDocumento(m_documento, 1005, QVariant());
        mostra(form, marcador, [this](TFormSubstituir &f) {
            [&] {
                QVERIFY(f.modoDigitado());
                QVERIFY(f.wwDBGrid1()->isHidden());
                QVERIFY(f.wwDBGrid2()->isHidden());
                QCOMPARE(f.acao(), QString()); // a typed value is never taken by itself
                // An empty memo is refused and the dialog stays.
                f.SBSubstituir()->click();
                QCOMPARE(fx->dialogs->lastMessage(), u"Nenhum valor Atriuido"_s);
                QVERIFY(f.isVisible());
                QCOMPARE(f.acao(), QString());
                f.Memo1()->setPlainText(u"Ofício d'Oeste \"nº 7\""_s);
                f.SBTodos()->click();
            }();
            return f.result();
        });
        QCOMPARE(form.Label_Variavel()->text(), marcador);
        QCOMPARE(form.acao(), u"Todos"_s);
        QCOMPARE(form.valor(), u"Ofício d'Oeste \"nº 7\""_s);
    }

    /// A query of one row is taken at once, without a click, in either database; the
    /// parameters come from the session and from the document being composed.
    void singleRowIsTakenAutomatically_data()
    {
        QTest::addColumn<QString>("marcador");
        QTest::addColumn<QString>("valor");
        QTest::newRow("sector of the session (O)") << u"<<SETOR>>"_s << u"Divisão de Protocolo Geral"_s;
        QTest::newRow("municipality, fixed 1 (O)") << u"<<MUNICIPIO>>"_s
                                                   << fx->scalar(u"select strmunicipio from viewmunicipio "
                                                                 "where intmunicipioid = 1"_s)
                                                          .toString();
        QTest::newRow("unknown parameter left unset (O)")
            << u"<<SETOR COM OUTRO>>"_s << u"Divisão de Protocolo Geral"_s;
        QTest::newRow("signatory in the directory (N)")
            << u"<<NOME DO SIGNATARIO>>"_s << u"Antônio Carlos Ferreira"_s;
    }
    void singleRowIsTakenAutomatically()
    {
        QFETCH(QString, marcador);
        QFETCH(QString, valor);
        TFormSubstituir form(nullptr, fx->sessao);
        form.setDocumento(m_documento, 1005, QVariant());
        const int resultado = mostra(form, marcador, nullptr);
        QCOMPARE(resultado, int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.acao(), u"Substituir"_s);
        QCOMPARE(form.valor(), valor);
        QVERIFY(form.umRegistro());
    }

    /// Several rows marked come back in the order they were marked; unmarked rows leave; with
    /// nothing marked the current row is the value; the marks do not survive into the next marker.
    void multipleRowsInMarkingOrder()
    {
        TFormSubstituir form(nullptr, fx->sessao);
        form.setDocumento(m_documento, 1005, QVariant());
        // PARTES lists the parties by name: Ana Cláudia, Adriana, Beatriz -> sorted A, A, B.
        mostra(form, u"<<PARTES>>"_s, [](TFormSubstituir &f) {
            [&] {
                QVERIFY(!f.modoDigitado());
                QVERIFY(f.wwDBGrid1()->isVisible());
                QCOMPARE(f.SqlExec()->rowCount(), 3);
                QVERIFY(!f.umRegistro()); // a multiple variable: the clerk chooses
                f.wwDBGrid1()->setMarked(2, true);
                f.wwDBGrid1()->setMarked(1, true);
                f.wwDBGrid1()->setMarked(0, true);
                f.wwDBGrid1()->setMarked(1, false);
                QCOMPARE(f.marcados(1), (QStringList{u"Beatriz Helena Sá"_s, u"Adriana Queiroz Machado"_s}));
                f.SBSubstituir()->click();
            }();
            return f.result();
        });
        QCOMPARE(form.acao(), u"Substituir"_s);
        QCOMPARE(form.valor(), u"Beatriz Helena Sá\rAdriana Queiroz Machado"_s);
        QVERIFY(!form.SqlExec()->isOpen());

        // Next marker of the run: nothing marked, the current row is the value.
        mostra(form, u"<<SETORES>>"_s, [](TFormSubstituir &f) {
            [&] {
                QVERIFY(f.marcados(1).isEmpty());
                QCOMPARE(f.SqlExec()->rowCount(), 3);
                f.SqlExec()->setRecNo(2);
                f.SBTodos()->click();
            }();
            return f.result();
        });
        QCOMPARE(form.acao(), u"Todos"_s);
        QCOMPARE(form.valor(), u"Secretaria da 1ª Câmara Cível"_s);
    }

    /// "&Cancelar" and the close box give no action, and no value.
    void cancelGivesNoAction()
    {
        TFormSubstituir form(nullptr, fx->sessao);
        form.setDocumento(m_documento, 1005, QVariant());
        mostra(form, u"<<ASSUNTO>>"_s, [](TFormSubstituir &f) {
            f.Memo1()->setPlainText(u"algo"_s);
            f.SBCancelar()->click();
            return f.result();
        });
        QCOMPARE(form.acao(), QString());
        QCOMPARE(form.valor(), QString());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    /// A database variable whose query text is empty cannot be prepared: the error reaches the
    /// caller, which ends the run.
    void emptyQueryFails()
    {
        TFormSubstituir form(nullptr, fx->sessao);
        form.setMarcador(u"<<SEM CONSULTA>>"_s);
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, form.prepara());
    }
};

QTEST_MAIN(SubstituirTest)
#include "test_substituir.moc"
