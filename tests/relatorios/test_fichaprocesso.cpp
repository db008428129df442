// SPDX-License-Identifier: GPL-3.0-or-later
// The complete process sheet against a copy of the demo database: every party, movement and
// protocol of a process laid out, across pages for the long history, with the headings on every
// page; the party caption before the first party only, every time the sheet is printed; the
// observation only when there is one; a process that does not exist; and the three print
// buttons (summary, chooser, report selector) that reach its preview.

#include "ProcessoFixture.h"

#include "ArvoreLinhas.h"
#include "CommandRegistry.h"
#include "EscolherProcesso.h"
#include "LookupCombo.h"
#include "RegistroRelatorios.h"
#include "RelatorioProcesso.h"
#include "Relatorios.h"
#include "ResumoProcesso.h"

#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace orvel;
using relatorios::TFormRelatorioProcesso;

namespace {

const QString kCincoPartes = u"Reclamação coletiva sobre o atendimento no fórum de Senador Canedo."_s;
const QString kLongaHistoria = u"Processo administrativo disciplinar – recursos e diligências sucessivas."_s;

/// The text runs of a named item over every page.
QStringList textos(const report::Document &doc, const QString &nome)
{
    QStringList out;
    for (const report::Page &page : doc.pages)
        for (const report::TextRun &run : page.textsNamed(nome))
            out << run.text;
    return out;
}

/// A key as the clerk presses it: to the control that has the focus.
void tecla(QWidget *janela, Qt::Key key)
{
    QTest::keyClick(janela->focusWidget() ? janela->focusWidget() : janela, key);
}

int paginasCom(const report::Document &doc, const QString &texto)
{
    int n = 0;
    for (const report::Page &page : doc.pages)
        n += page.texts().contains(texto) ? 1 : 0;
    return n;
}

} // namespace

class FichaProcessoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ProcessoFixture> fx;

    qlonglong processoPorObjeto(const QString &objeto)
    {
        return fx->scalar(u"select intprocessoid from tblprocesso where strobjeto = :o"_s, {{u"o"_s, objeto}})
            .toLongLong();
    }
    int conta(const QString &tabela, qlonglong id)
    {
        return fx->scalar(u"select count(*) from %1 where intprocessoid = :i"_s.arg(tabela), {{u"i"_s, id}})
            .toInt();
    }
    report::Document ficha(qlonglong id)
    {
        TFormRelatorioProcesso r(nullptr, fx->sessao);
        return r.gera(id);
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<test::ProcessoFixture>(u"relatorios_fichaprocesso"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
    }
    void cleanup()
    {
        framework::CommandRegistry::instance().clear();
        fx->finish();
    }

    // Every party, movement and protocol of the process is printed once, the lists newest first,
    // and the sheet runs over as many pages as it needs.
    void everyLineOfTheProcess_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<int>("partes");
        QTest::addColumn<int>("movimentacoes");
        QTest::addColumn<bool>("variasPaginas");
        QTest::newRow("five parties") << kCincoPartes << 5 << -1 << false;
        QTest::newRow("200 movements") << kLongaHistoria << -1 << 200 << true;
    }
    void everyLineOfTheProcess()
    {
        QFETCH(QString, objeto);
        QFETCH(int, partes);
        QFETCH(int, movimentacoes);
        QFETCH(bool, variasPaginas);
        const qlonglong id = processoPorObjeto(objeto);
        QVERIFY(id > 0);
        // The demo data's counts, so that a change there shows here rather than as a wrong sheet.
        if (partes >= 0)
            QCOMPARE(conta(u"tblprocessorequerente"_s, id), partes);
        if (movimentacoes >= 0)
            QCOMPARE(conta(u"tblmovimentacao"_s, id), movimentacoes);

        const report::Document doc = ficha(id);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QCOMPARE(doc.pages.size() > 1, variasPaginas);

        const data::Result nomes = fx->rows(
            u"select strfuncionario from viewprocessorequerente where intprocessoid = :i"_s, {{u"i"_s, id}});
        QStringList esperados;
        for (int r = 0; r < nomes.rowCount(); ++r)
            esperados << nomes.value(r, 0).toString();
        QStringList impressos = textos(doc, u"strfuncionario"_s);
        impressos.sort();
        esperados.sort();
        QCOMPARE(impressos, esperados);
        const QStringList rotulos = textos(doc, u"lblRequerente"_s);
        QCOMPARE(rotulos.size(), esperados.size());
        QCOMPARE(rotulos.count(u"Requerente(s) "_s), 1);
        QCOMPARE(rotulos.front(), u"Requerente(s) "_s);

        const QStringList datas = textos(doc, u"dtaMovimentacao"_s);
        QCOMPARE(datas.size(), conta(u"tblmovimentacao"_s, id));
        const QString maisNova =
            fx->scalar(u"select to_char(max(dtamovimentacao), 'DD/MM/YYYY HH24:MI:SS') from "
                       "tblmovimentacao where intprocessoid = :i"_s,
                       {{u"i"_s, id}})
                .toString();
        QCOMPARE(datas.front(), maisNova);
        const QString abertura =
            fx->scalar(u"select to_char(min(dtamovimentacao), 'DD/MM/YYYY HH24:MI:SS') from "
                       "tblmovimentacao where intprocessoid = :i"_s,
                       {{u"i"_s, id}})
                .toString();
        QCOMPARE(datas.back(), abertura);

        const QStringList envios = textos(doc, u"dtaenvio"_s);
        QCOMPARE(envios.size(), conta(u"tblprotocolo"_s, id));
        QVERIFY(!envios.isEmpty());

        // The sheet is printed again from scratch: the caption again before its first party only.
        const report::Document outra = ficha(id);
        QCOMPARE(textos(outra, u"lblRequerente"_s), rotulos);
        QCOMPARE(outra.pages.size(), doc.pages.size());
    }

    // The long history: every page carries the institution's heading, the title, the process
    // number and órgão, and the footer; a list that continues on a page repeats its headings there.
    void headingsOnEveryPage()
    {
        const qlonglong id = processoPorObjeto(kLongaHistoria);
        const report::Document doc = ficha(id);
        const int paginas = int(doc.pages.size());
        QVERIFY(paginas >= 4);
        const QString numero =
            fx->scalar(u"select intnumeroprotocolo::text from tblprocesso where intprocessoid = :i"_s,
                       {{u"i"_s, id}})
                .toString();
        QCOMPARE(doc.title, u"FICHA COMPLETA DO PROCESSO"_s);
        QCOMPARE(textos(doc, u"Titulo"_s), QStringList(paginas, u"FICHA COMPLETA DO PROCESSO"_s));
        QCOMPARE(textos(doc, u"intnumeroprotocolo"_s), QStringList(paginas, numero));
        QCOMPARE(textos(doc, u"strorgao"_s).size(), paginas);
        QVERIFY(!textos(doc, u"strorgao"_s).front().isEmpty());
        QCOMPARE(paginasCom(doc, u"Processo"_s), paginas);
        QCOMPARE(textos(doc, u"pagina"_s).back(), u"Página %1"_s.arg(paginas));
        QCOMPARE(textos(doc, u"impressoEm"_s).size(), paginas);

        // The process's data once, on the first page.
        QCOMPARE(textos(doc, u"strtipodocumento"_s).size(), 1);
        QCOMPARE(doc.pages.front().textsNamed(u"strtipodocumento"_s).size(), size_t(1));
        for (const QString &rotulo :
             {u"Tipo Documento"_s, u"Data Abertura"_s, u"Tipo Assunto"_s, u"Objeto"_s, u"Status"_s})
            QCOMPARE(paginasCom(doc, rotulo), 1);

        // Each page that prints movements (or protocols) carries their headings.
        for (const report::Page &page : doc.pages) {
            const QStringList t = page.texts();
            if (!page.textsNamed(u"dtaMovimentacao"_s).empty()) {
                QVERIFY(t.contains(u"Data Movimentação"_s));
                QVERIFY(t.contains(u"Descrição"_s));
            }
            if (!page.textsNamed(u"dtaenvio"_s).empty()) {
                QVERIFY(t.contains(u"Setor Origem"_s));
                QVERIFY(t.contains(u"Data Recebimento"_s));
            }
        }
        // To look at the sheet: ORVEL_REPORT_PDF_DIR=<folder> writes it as a PDF.
        if (const QString dir = qEnvironmentVariable("ORVEL_REPORT_PDF_DIR"); !dir.isEmpty())
            QVERIFY(report::PrintHandler(doc).writePdf(dir + u"/ficha-processo.pdf"_s));
    }

    void unknownProcessPrintsNoLines()
    {
        const report::Document doc = ficha(987654321);
        QCOMPARE(doc.pages.size(), size_t(1));
        const QStringList t = doc.allTexts();
        QVERIFY(t.contains(u"FICHA COMPLETA DO PROCESSO"_s));
        QVERIFY(t.contains(u"Processo"_s));
        QVERIFY(t.contains(u"Página 1"_s));
        for (const QString &linha : {u"strtipodocumento"_s, u"strfuncionario"_s, u"dtaMovimentacao"_s,
                                     u"dtaenvio"_s, u"strObservacao"_s})
            QVERIFY2(textos(doc, linha).isEmpty(), qPrintable(linha));
        QVERIFY(textos(doc, u"intnumeroprotocolo"_s).join(QString()).isEmpty());
        QVERIFY(!t.contains(u"Tipo Documento"_s));
        QVERIFY(!t.contains(u"Data Movimentação"_s));
    }

    // The observation is printed only when the process has one; the blanks the registration
    // window stores for a process without attachments are none.
    void observationOnlyWhenThereIsOne_data()
    {
        QTest::addColumn<QVariant>("observacao");
        QTest::addColumn<bool>("impressa");
        QTest::newRow("text") << QVariant(u"Autos em dois volumes."_s) << true;
        QTest::newRow("blanks") << QVariant(u"  "_s) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("null") << QVariant() << false;
    }
    void observationOnlyWhenThereIsOne()
    {
        QFETCH(QVariant, observacao);
        QFETCH(bool, impressa);
        const qlonglong id = processoPorObjeto(kCincoPartes);
        fx->admin->exec(u"update tblprocesso set strobservacao = cast(:o as text) where intprocessoid = :i"_s,
                        {{u"o"_s, observacao}, {u"i"_s, id}});
        const report::Document doc = ficha(id);
        QCOMPARE(doc.allTexts().contains(u"Observação"_s), impressa);
        QCOMPARE(textos(doc, u"strObservacao"_s),
                 impressa ? QStringList{observacao.toString()} : QStringList{});
        fx->admin->exec(u"update tblprocesso set strobservacao = 'Abaixo-assinado com 40 folhas.' "
                        "where intprocessoid = :i"_s,
                        {{u"i"_s, id}});
    }

    // The summary's "&Imprimir (F11)", the chooser's "&Imprimir (F11)" and the report selector's
    // "Ficha Completa" each show the print preview of the sheet of their process; a number the
    // selector does not find for the órgão previews the empty sheet.
    void printButtonsShowThePreview_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("objeto");
        QTest::newRow("summary") << u"resumo"_s << kLongaHistoria;
        QTest::newRow("chooser") << u"escolher"_s << kLongaHistoria;
        QTest::newRow("selector") << u"relatorios"_s << kLongaHistoria;
        QTest::newRow("selector, number not found") << u"relatorios"_s << QString();
    }
    void printButtonsShowThePreview()
    {
        QFETCH(QString, botao);
        QFETCH(QString, objeto);
        relatorios::registerWindows(framework::CommandRegistry::instance());
        const qlonglong id = objeto.isEmpty() ? 0 : processoPorObjeto(objeto);
        const size_t esperadas = ficha(id).pages.size();

        int paginas = -1;
        fx->dialogs->onModal(QString::fromLatin1(report::PreviewDialog::staticMetaObject.className()),
                             [&](QDialog *d) {
                                 paginas = static_cast<report::PreviewDialog *>(d)->pageCount();
                                 return int(QDialog::Accepted);
                             });
        if (botao == u"resumo"_s) {
            processo::TFormResumoProcesso w(nullptr, fx->sessao);
            QVERIFY(w.openRecord(id));
            w.show();
            tecla(&w, Qt::Key_F11);
        } else if (botao == u"escolher"_s) {
            processo::TFormEscolherProcesso w(nullptr, fx->sessao);
            w.show();
            tecla(&w, Qt::Key_F5); // by object
            w.edtPesquisa()->setText(u"diligências sucessivas"_s);
            w.PesquisarClick();
            QModelIndex escolhido;
            for (int g = 0; g < w.arvore()->rowCount() && !escolhido.isValid(); ++g) {
                const QModelIndex grupo = w.arvore()->index(g, 0);
                for (int r = 0; r < w.arvore()->rowCount(grupo); ++r) {
                    const QModelIndex i = w.arvore()->index(r, 0, grupo);
                    if (framework::ArvoreLinhas::idOf(w.arvore()->text(i)) == id)
                        escolhido = i;
                }
            }
            QVERIFY(escolhido.isValid());
            w.Lista()->setCurrentIndex(escolhido);
            w.Imprimir()->click();
        } else {
            relatorios::TFormRelatorios w(nullptr, fx->sessao);
            w.show();
            w.selecionaPosicao(0);
            w.intNumeroProtocolo()->setText(
                id > 0 ? fx->scalar(
                               u"select intnumeroprotocolo::text from tblprocesso where intprocessoid = :i"_s,
                               {{u"i"_s, id}})
                             .toString()
                       : u"999992099"_s);
            w.intOrgaoId()->setValue(u"1"_s);
            w.findChild<QToolButton *>(u"Imprimir"_s)->click();
        }
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QVERIFY(fx->dialogs->messages().empty());
        QCOMPARE(fx->dialogs->shown().size(), size_t(1));
        QCOMPARE(fx->dialogs->shown().front().caption,
                 u"Visualizar impressão - FICHA COMPLETA DO PROCESSO"_s);
        QCOMPARE(paginas, int(esperadas));
        QCOMPARE(esperadas > 1, id > 0);
    }

    // The registered preview lays out the sheet of the process it is loaded with, and again for
    // the next one.
    void registeredPreviewLoadsEachProcess()
    {
        relatorios::TFormVisualizarRelatorioProcesso w(nullptr, fx->sessao);
        QVERIFY(w.document().pages.empty());
        const qlonglong longa = processoPorObjeto(kLongaHistoria);
        QVERIFY(w.openRecord(longa));
        QCOMPARE(size_t(w.pageCount()), w.document().pages.size());
        QCOMPARE(textos(w.document(), u"dtaMovimentacao"_s).size(), 200);
        QCOMPARE(w.windowTitle(), u"Visualizar impressão - FICHA COMPLETA DO PROCESSO"_s);
        QVERIFY(w.openRecord(processoPorObjeto(kCincoPartes)));
        QCOMPARE(w.pageCount(), 1);
        QCOMPARE(textos(w.document(), u"strfuncionario"_s).size(), 5);
    }
};

QTEST_MAIN(FichaProcessoTest)
#include "test_fichaprocesso.moc"
