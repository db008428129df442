// SPDX-License-Identifier: GPL-3.0-or-later
// The process choosers against a copy of the demo database: the four modes with their keys,
// titles and labels; the entry lines; each mode's tree compared with what the plain statements
// over viewprocesso give (sector and party levels are read another way, so the comparison is what
// catches a difference); the result line; codes typed in party mode; the selection rules; the tree
// read page by page as it is scrolled; the registration chooser's root entry and sector rule.

#include "ProcessoFixture.h"

#include "ArvoreLinhas.h"
#include "CommandRegistry.h"
#include "EscolherCadastroProcesso.h"
#include "EscolherProcesso.h"
#include "Query.h"
#include "RegistroProcesso.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace orvel;
using framework::ArvoreLinhas;
using processo::TFormEscolherCadastroProcesso;
using processo::TFormEscolherProcesso;

namespace {

/// Scrolls the tree to its end until nothing more is read: the whole result, as a clerk who
/// scrolls through it sees it.
void carregaTudo(processo::TFormEscolherBasico &w)
{
    // Reads the scroll bar once; the loop below takes its maximum again each round, because every
    // page read can extend the range.
    QScrollBar *barra = w.Lista()->verticalScrollBar();
    // Each round counts the rows, scrolls to the bottom, asks the window to fill what is visible
    // and runs queued events, then counts again. It stops only when neither the row count nor the
    // scroll bar's maximum changed. The cap of 10000 rounds turns a tree that keeps growing into a
    // test failure instead of a hang.
    for (int i = 0; i < 10000; ++i) {
        const int antes = barra->maximum();
        ArvoreLinhas *a = w.arvore();
        int linhas = 0;
        for (int r = 0; r < a->rowCount(); ++r)
            linhas += 1 + a->rowCount(a->index(r, 0));
        barra->setValue(barra->maximum());
        // The direct fill call and processEvents both run before the recount, so rows added by the
        // call or by queued signals are already in the model when it is compared.
        w.fillVisible();
        QCoreApplication::processEvents();
        int depois = 0;
        for (int r = 0; r < a->rowCount(); ++r)
            depois += 1 + a->rowCount(a->index(r, 0));
        // Both measures must be unchanged to stop. For example, 250 entries in pages of 50 keep
        // the loop going until the fifth page is in and one further round adds nothing.
        if (depois == linhas && barra->maximum() == antes)
            return;
    }
    QFAIL("the tree never stopped growing");
}

/// A key as the clerk presses it: to the control that has the focus.
void tecla(QWidget *janela, Qt::Key key)
{
    // Falls back to the window itself when no child has focus yet, so a key sent right after show
    // still reaches it.
    QWidget *alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    QTest::keyClick(alvo, key);
}

/// The tree as "group: ids" lines.
QStringList arvoreComoTexto(const ArvoreLinhas &a)
{
    QStringList linhas;
    for (int r = 0; r < a.rowCount(); ++r) {
        const QModelIndex g = a.index(r, 0);
        QStringList ids;
        for (int c = 0; c < a.rowCount(g); ++c)
            ids << QString::number(ArvoreLinhas::idOf(a.text(a.index(c, 0, g))));
        // The group label is trimmed here and also in esperado, so padding in the label never
        // makes the two lists differ.
        linhas << a.text(g).trimmed() + u": "_s + ids.join(u',');
    }
    return linhas;
}

} // namespace

class EscolherTest : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase. init resets it before each test function and cleanup finishes it
    // after, so the test functions start from the same state.
    std::unique_ptr<test::ProcessoFixture> fx;

    // Tests name seeded processes by their description. The statement expects the description to
    // identify one row of tblprocesso.
    qlonglong processoPorObjeto(const QString &objeto)
    {
        return fx->scalar(u"select intprocessoid from tblprocesso where strobjeto = :o"_s, {{u"o"_s, objeto}})
            .toLongLong();
    }
    // Returned as text because it is typed into the search box just as a clerk would type it.
    QString numeroDe(qlonglong id)
    {
        return fx
            ->scalar(u"select intnumeroprotocolo from tblprocesso where intprocessoid = :i"_s, {{u"i"_s, id}})
            .toString();
    }
    /// What the tree must show, from the plain statements: groups (item) and, per group, the ids
    /// of the second-level statement.
    QStringList esperado(const QString &grupos, const QString &processos, const QString &padrao)
    {
        QStringList linhas;
        // The group statement is bound to :p, the pattern. Each group row gives its label in
        // column 0 and its key in column 1. These are passed as :g and :k to the process
        // statement, whose first column holds the ids.
        data::Result g = fx->rows(grupos, {{u"p"_s, padrao}});
        for (int r = 0; r < g.rowCount(); ++r) {
            data::Result p = fx->rows(processos, {{u"g"_s, g.value(r, 0)}, {u"k"_s, g.value(r, 1)}});
            QStringList ids;
            for (int c = 0; c < p.rowCount(); ++c)
                ids << p.text(c, 0);
            linhas << g.value(r, 0).toString().trimmed() + u": "_s + ids.join(u',');
        }
        return linhas;
    }

    std::unique_ptr<TFormEscolherProcesso> janela()
    {
        // The window has no parent and uses the fixture's session. It is shown at once because the
        // tests check focus and visibility, which only make sense on a shown window.
        auto w = std::make_unique<TFormEscolherProcesso>(nullptr, fx->sessao);
        w->show();
        return w;
    }
    static void pesquisa(processo::TFormEscolherBasico &w, const QString &texto)
    {
        w.edtPesquisa()->setText(texto);
        w.PesquisarClick();
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::ProcessoFixture>(u"processo_escolher"_s);
        // A sector busy enough to need several pages.
        fx->admin->exec(u"insert into tblsetor (intsetorid, strsetor, bolregistroinativo, intorgaoid) "
                        "values (3100, 'Núcleo de Volume', 'N', 1)"_s);
        // Adds 250 processes to sector 3100, numbered 9900001 to 9900250 and described 'Volume 1'
        // to 'Volume 250'. Each one goes through gerarprotocolo with destination 3100, so
        // busySectorIsReadPageByPage and anOlderCountNeverOverwritesANewerSearch find a sector
        // with 250 processes.
        fx->admin->exec(
            u"do $$ declare p integer; begin for i in 1..250 loop "
            "insert into tblprocesso (intnumeroprotocolo, intorgaoid, dtaentrada, inttipoassuntoid, "
            "inttipodocumentoid, intmunicipiocomarcaid, strobjeto, intsetorid) "
            "values (9900000 + i, 1, localtimestamp(0), 1, 1, 1, 'Volume ' || i, 3100) returning "
            "intprocessoid into p; "
            "perform gerarprotocolo(p, localtimestamp(0), 123, 0, localtimestamp(0), 3100, 1002, 5); "
            "end loop; end $$"_s);
        // The default user for every test: user 1002 in sector 1344. The sector mode test expects
        // this sector's name in the search box, and registrationChooserSectorRule logs back on to
        // it after switching users.
        fx->logon(1002, 1344, u"Divisão de Protocolo Geral"_s);
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    void registryCreatesBothChoosers()
    {
        // A local registry rather than the shared instance, so what is registered here cannot
        // affect selectionRules, which uses instance().
        framework::CommandRegistry registry;
        processo::registerWindows(registry);
        QVERIFY(registry.hasChooser(QString::fromLatin1(framework::CommandRegistry::ChooserProcesso)));
        QVERIFY(registry.hasChooser(u"TFormEscolherCadastroProcesso"_s));
        auto c = registry.createChooser(u"TFormEscolherCadastroProcesso"_s, nullptr, fx->sessao);
        QVERIFY(qobject_cast<TFormEscolherCadastroProcesso *>(c.window.get()));
        // -1 is the "nothing chosen" value that every test below checks for.
        QCOMPARE(c.chosenId(), -1);
        QVERIFY(!c.closed());
    }

    void treeModelPassesTheModelTester()
    {
        auto w = janela();
        // The tester is parented to the window, so it is destroyed with it. It checks the model
        // through every change that follows: the switch to sector mode, paged reads three entries
        // at a time, collapse and expand.
        new QAbstractItemModelTester(w->arvore(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     w.get());
        w->setPageSize(3);
        tecla(w.get(), Qt::Key_F4);
        carregaTudo(*w);
        // SpeedButton2 collapses the groups and SpeedButton1 expands them again, as
        // busySectorIsReadPageByPage confirms.
        w->SpeedButton2Click();
        w->SpeedButton1Click();
    }

    void modes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("caption");
        // Number mode uses a 150-wide box, has printing off and shows no list caption. The three
        // other modes widen the box to 375, enable printing and show a caption.
        QTest::newRow("F2 number") << int(Qt::Key_F2) << u"Escolher Processo por Número"_s << u"Número:"_s
                                   << 150 << false << QString();
        QTest::newRow("F3 party") << int(Qt::Key_F3) << u"Escolher Processo por Nome"_s << u"Nome:"_s << 375
                                  << true << u"Nome do Requerente"_s;
        QTest::newRow("F4 sector") << int(Qt::Key_F4) << u"Escolher Processo por Setor"_s << u"Setor:"_s
                                   << 375 << true << u"Nome do Setor"_s;
        QTest::newRow("F5 description") << int(Qt::Key_F5) << u"Escolher Processo por Objeto"_s
                                        << u"Objeto:"_s << 375 << true << u"Nome do Objeto"_s;
    }
    void modes()
    {
        QFETCH(int, key);
        auto w = janela();
        // Shown first in number mode.
        QCOMPARE(w->windowTitle(), u"Escolher Processo por Número"_s);
        QCOMPARE(w->lblColunas()->text().simplified(),
                 u"Número Data Órgão Tipo Assunto Setor Destino Status"_s);
        // Leftover text that every mode switch must clear, except F4, which replaces it with the
        // user's own sector.
        w->edtPesquisa()->setText(u"resto"_s);
        tecla(w.get(), Qt::Key(key));
        QTEST(w->windowTitle(), "title");
        QTEST(w->Titulo()->text(), "title");
        QTEST(w->lblTitulo()->text(), "label");
        QTEST(w->edtPesquisa()->width(), "width");
        QTEST(w->Imprimir()->isEnabled(), "print");
        QFETCH(QString, caption);
        // The list caption is visible exactly when the data row gives a caption, so it is hidden
        // in number mode.
        QCOMPARE(w->lblLista()->isVisibleTo(w.get()), !caption.isEmpty());
        QCOMPARE(w->lblLista()->text(), caption);
        if (key == Qt::Key_F4) {
            // The sector mode searches the user's own sector at once.
            QCOMPARE(w->edtPesquisa()->text(), u"Divisão de Protocolo Geral"_s);
            // The expected count uses an exact sector name, while the chooser matched by pattern.
            // The single group checked below is what makes the two counts comparable.
            const int n =
                fx->scalar(
                      u"select count(*) from viewprocesso where strsetordestino = 'Divisão de Protocolo Geral'"_s)
                    .toInt();
            QTRY_COMPARE(w->Label1()->text(), u"Foram encontrados %1 processos."_s.arg(n));
            QCOMPARE(w->arvore()->rowCount(), 1);
            // After its automatic search, sector mode moves the focus to the list. The other modes
            // leave it in the search box.
            QCOMPARE(w->focusWidget(), w->Lista());
        } else {
            QVERIFY(w->edtPesquisa()->text().isEmpty());
            QCOMPARE(w->focusWidget(), w->edtPesquisa());
        }
    }

    void numberSearchWithOneProcessChoosesItAtOnce()
    {
        auto w = janela();
        const qlonglong id = processoPorObjeto(u"Reembolso de auxílio-saúde."_s);
        // Counting accepted shows that a single hit closes the dialog by accepting it, not by the
        // close path.
        QSignalSpy aceito(w.get(), &QDialog::accepted);
        w->edtPesquisa()->setText(numeroDe(id));
        QTest::keyClick(w->edtPesquisa(), Qt::Key_Return);
        QCOMPARE(aceito.count(), 1);
        QCOMPARE(w->chosenId(), id);
        // closedFlag stays false because accepting is distinct from closing with F12, which sets
        // the flag (see closeButtonSetsTheFlag).
        QVERIFY(!w->closedFlag());
        QVERIFY(!w->isVisible());
        // Shown again: nothing chosen yet, the last results still there.
        w->show();
        QCOMPARE(w->chosenId(), -1);
        QCOMPARE(w->arvore()->rowCount(), 1);
    }

    void numberSharedByTwoOrgaosListsBoth()
    {
        auto w = janela();
        // The Corregedoria's process carries the number of the court's first process.
        const qlonglong corregedoria = processoPorObjeto(u"Correição extraordinária na comarca de Posse."_s);
        const QString numero = numeroDe(corregedoria);
        pesquisa(*w, numero);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Label1()->text(), u"Foram encontrados 2 processos."_s);
        QCOMPARE(w->arvore()->rowCount(), 2);
        const data::Result esperadas = fx->rows(
            u"select intprocessoid, to_char(dtaentrada, 'DD/MM/YYYY'), strorgao, strtipoassunto, "
            u"strsetordestino, "
            "strstatusprocesso from viewprocesso where intnumeroprotocolo = :n order by intorgaoid"_s,
            {{u"n"_s, numero.toLongLong()}});
        for (int r = 0; r < 2; ++r) {
            const QString linha = w->arvore()->text(w->arvore()->index(r, 0));
            // Fixed-width fields, each padded and cut to its width.
            QCOMPARE(linha.left(12), numero.leftJustified(12));
            QCOMPARE(linha.mid(12, 12), esperadas.text(r, 1).leftJustified(12));
            QCOMPARE(linha.mid(24, 24), esperadas.text(r, 2).leftJustified(24, u' ', true));
            QCOMPARE(linha.mid(48, 20), esperadas.text(r, 3).leftJustified(20, u' ', true));
            QCOMPARE(linha.mid(68, 30), esperadas.text(r, 4).leftJustified(30, u' ', true));
            QCOMPARE(linha.mid(98, 12), esperadas.text(r, 5).leftJustified(12, u' ', true));
            QCOMPARE(linha.mid(110, 1), u"|"_s);
            QCOMPARE(ArvoreLinhas::idOf(linha), esperadas.value(r, 0).toLongLong());
        }
        // The focus is on the first entry; choosing it returns its id.
        QCOMPARE(w->focusWidget(), w->Lista());
        // The second row is made current explicitly, because F9 chooses whatever entry is current.
        w->Lista()->setCurrentIndex(w->arvore()->index(1, 0));
        tecla(w.get(), Qt::Key_F9);
        QCOMPARE(w->chosenId(), corregedoria);
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }

    void aMissingFieldDoesNotBlankTheLine()
    {
        auto w = janela();
        const qlonglong id = processoPorObjeto(u"Progressão funcional por titulação."_s);
        // With the subject type removed, the line must still be built and the single hit still
        // chosen. The value is set back to 12 before the check, so a failing compare does not
        // leave the change in place.
        fx->admin->exec(u"update tblprocesso set inttipoassuntoid = null where intprocessoid = :i"_s,
                        {{u"i"_s, id}});
        pesquisa(*w, numeroDe(id));
        fx->admin->exec(u"update tblprocesso set inttipoassuntoid = 12 where intprocessoid = :i"_s,
                        {{u"i"_s, id}});
        QCOMPARE(w->chosenId(), id);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Blank text is refused with a prompt. Letters are refused, and so is a 20-digit number,
        // which exceeds 9223372036854775807, the 19-digit qlonglong maximum. Searches that find
        // nothing show no message, only the result line.
        QTest::newRow("empty") << int(Qt::Key_F2) << u"   "_s << u"Digite um valor para ser pesquisado."_s;
        QTest::newRow("letters in number mode") << int(Qt::Key_F2) << u"12a"_s << u"Valor inválido"_s;
        QTest::newRow("number too long")
            << int(Qt::Key_F2) << u"99999999999999999999"_s << u"Valor inválido"_s;
        QTest::newRow("number not found") << int(Qt::Key_F2) << u"7"_s << QString();
        QTest::newRow("party not found") << int(Qt::Key_F3) << u"Xyzzy Inexistente"_s << QString();
        QTest::newRow("code not found") << int(Qt::Key_F3) << u"99999999999"_s << QString();
        QTest::newRow("sector not found") << int(Qt::Key_F4) << u"Xyzzy"_s << QString();
        QTest::newRow("description not found") << int(Qt::Key_F5) << u"Xyzzy"_s << QString();
    }
    void refusals()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto w = janela();
        tecla(w.get(), Qt::Key(key));
        // A marker value, so the test can tell whether the search rewrote the result line.
        w->Label1()->setText(u"antes"_s);
        pesquisa(*w, text);
        QCOMPARE(fx->dialogs->lastMessage(), message);
        // Blank input only raises the prompt and never reaches the search, so the result line is
        // checked only when real text was searched.
        if (!text.trimmed().isEmpty())
            QCOMPARE(w->Label1()->text(), u"Não foram encontrados processos."_s);
        QCOMPARE(w->arvore()->rowCount(), 0);
        QCOMPARE(w->focusWidget(), w->edtPesquisa());
        QVERIFY(w->isVisible());
        QCOMPARE(w->chosenId(), -1);
    }

    // Each mode's tree equals what the plain statements over viewprocesso list, read in pages of
    // two entries so that every page boundary is crossed.
    void modeTrees_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grupos");
        QTest::addColumn<QString>("processos");
        // Sectors are matched ignoring case and accents, through to_ascii and ilike. Groups are
        // keyed by name and sector id, so two sectors sharing a name would stay separate groups.
        const QString porSetor =
            u"select distinct strsetordestino as item, intsetordestinoid from viewprocesso "
            "where to_ascii(strsetordestino) ilike to_ascii(:p) order by strsetordestino"_s;
        const QString processosSetor = u"select intprocessoid from viewprocesso where intsetordestinoid = :k "
                                       "and strsetordestino = :g order by intprocessoid"_s;
        QTest::newRow("sector") << int(Qt::Key_F4) << u"divisao"_s << porSetor << processosSetor;
        // Typed in capitals with an accent, to check that the chooser folds them the same way the
        // statement does.
        QTest::newRow("sector, accents typed")
            << int(Qt::Key_F4) << u"CÂMARA"_s << porSetor << processosSetor;
        QTest::newRow("description")
            << int(Qt::Key_F5) << u"aposentadoria"_s
            << u"select distinct strobjeto as item, 0 from viewprocesso where to_ascii(strobjeto) ilike "
               u"to_ascii(:p) "
               "order by strobjeto"_s
            << u"select intprocessoid from viewprocesso where strobjeto = :g order by intprocessoid"_s;
        // The party's processes through the view that names each party by its own kind.
        const QString porParte =
            u"select strfuncionario as item, intmatriculaid from viewfuncionario "
            "where to_ascii(strfuncionario) ilike to_ascii(:p) order by item, bolfuncionario, intmatriculaid"_s;
        const QString processosParte =
            u"select intprocessoid from viewprocessorequerente where intmatriculaid = :k "
            "and strfuncionario = :g order by intprocessoid"_s;
        QTest::newRow("party") << int(Qt::Key_F3) << u"conceicao"_s << porParte << processosParte;
        QTest::newRow("party, external") << int(Qt::Key_F3) << u"ltda"_s << porParte << processosParte;
    }
    void modeTrees()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, grupos);
        QFETCH(QString, processos);
        auto w = janela();
        // Pages of two entries, so both group lists and child lists cross several page boundaries.
        w->setPageSize(2);
        tecla(w.get(), Qt::Key(key));
        pesquisa(*w, text);
        carregaTudo(*w);
        // The typed text is wrapped in % on both sides, so "divisao" becomes "%divisao%" and
        // matches anywhere in the name.
        const QStringList lista = esperado(grupos, processos, u"%"_s + text + u"%"_s);
        QVERIFY(!lista.isEmpty());
        QCOMPARE(arvoreComoTexto(*w->arvore()), lista);
        // Counts the ids on each expected line; "X: 4,7" adds 2. A group with nothing after ": "
        // adds 0, because splitting an empty string would give one empty piece.
        int n = 0;
        for (const QString &l : lista)
            n += l.section(u": "_s, 1).isEmpty() ? 0 : int(l.section(u": "_s, 1).split(u',').size());
        QTRY_COMPARE(w->Label1()->text(), u"Foram encontrados %1 processos."_s.arg(n));
        // Every entry under a group is a whole line with its id.
        const QModelIndex filho = w->arvore()->index(0, 0, w->arvore()->index(0, 0));
        QVERIFY(w->Lista()->isExpanded(w->arvore()->index(0, 0)));
        // Only the position of '|' in a child line is fixed here: 113 in party mode and 89 in the
        // other modes.
        QCOMPARE(w->arvore()->text(filho).indexOf(u'|'), key == Qt::Key_F3 ? 113 : 89);
    }

    void digitsInPartyModeFindTheCodeOfEachKindOnly()
    {
        // An external party whose code is an employee's registration number: each lists only
        // its own processes.
        const qlonglong empregado =
            processoPorObjeto(u"Aposentadoria voluntária por tempo de contribuição."_s);
        const qlonglong externo = processoPorObjeto(u"Reembolso de auxílio-saúde."_s);
        // Party 1049 is added with the same number as an employee's registration. Searching 1049
        // must list each of them under their own name, each with only their own process.
        fx->admin->exec(
            u"insert into tblrequerente (intrequerenteid, strrequerente) values (1049, 'Parte de Código Repetido')"_s);
        fx->admin->exec(
            u"insert into tblprocessorequerente (intprocessoid, intrequerenteid) values (:p, 1049)"_s,
            {{u"p"_s, externo}});
        auto w = janela();
        tecla(w.get(), Qt::Key_F3);
        pesquisa(*w, u"1049"_s);
        carregaTudo(*w);
        QCOMPARE(arvoreComoTexto(*w->arvore()),
                 (QStringList{u"Geraldo Magela Pinto: %1"_s.arg(empregado),
                              u"Parte de Código Repetido: %1"_s.arg(externo)}));
        QTRY_COMPARE(w->Label1()->text(), u"Foram encontrados 2 processos."_s);
        // Each process line names its party in the third field.
        const QModelIndex externoGrupo = w->arvore()->index(1, 0);
        // The third field spans columns 24 to 47. For a party group's child line, it holds that
        // party's name, padded to 24.
        QCOMPARE(w->arvore()->text(w->arvore()->index(0, 0, externoGrupo)).mid(24, 24),
                 u"Parte de Código Repetido"_s.leftJustified(24));
        // A part of a code finds nobody, and neither does a name with those digits.
        pesquisa(*w, u"104"_s);
        QCOMPARE(w->arvore()->rowCount(), 0);
        // The added party is removed at the end; its process link goes first, then the party row.
        fx->admin->exec(u"delete from tblprocessorequerente where intrequerenteid = 1049"_s);
        fx->admin->exec(u"delete from tblrequerente where intrequerenteid = 1049"_s);
    }

    void busySectorIsReadPageByPage()
    {
        auto w = janela();
        // The window size sets how many rows the first screen shows. The first read is then
        // expected to hold at least one page of 50 and fewer than all 250 entries.
        w->resize(900, 400);
        w->setPageSize(50);
        tecla(w.get(), Qt::Key_F4);
        pesquisa(*w, u"Núcleo de Volume"_s);
        // Counted apart, while the first screen is already there.
        QVERIFY(w->counting());
        QCOMPARE(w->Label1()->text(), u"Contando os processos encontrados ......"_s);
        QTRY_COMPARE(w->Label1()->text(), u"Foram encontrados 250 processos."_s);
        QVERIFY(!w->counting());
        const QModelIndex grupo = w->arvore()->index(0, 0);
        // The first screen holds a page or two, not the whole sector.
        QVERIFY(w->arvore()->rowCount(grupo) < 250);
        QVERIFY(w->arvore()->rowCount(grupo) >= 50);
        carregaTudo(*w);
        QCOMPARE(w->arvore()->rowCount(grupo), 250);
        qlonglong anterior = -1;
        // With exactly 250 rows and strictly rising ids, no page was read twice or out of order.
        for (int r = 0; r < 250; ++r) {
            const qlonglong id = ArvoreLinhas::idOf(w->arvore()->text(w->arvore()->index(r, 0, grupo)));
            QVERIFY2(id > anterior, "in order and without repeats");
            anterior = id;
        }
        // Collapsed, a group reads nothing; expanded again, it goes on where it stopped.
        w->SpeedButton2Click();
        QVERIFY(!w->Lista()->isExpanded(grupo));
        w->SpeedButton1Click();
        QVERIFY(w->Lista()->isExpanded(grupo));
    }

    void anOlderCountNeverOverwritesANewerSearch()
    {
        auto w = janela();
        tecla(w.get(), Qt::Key_F4);
        // The second search starts while the first one's count of 250 may still be running. The
        // result line must end with the second search's count.
        pesquisa(*w, u"Núcleo de Volume"_s);
        pesquisa(*w, u"Secretaria da 1ª"_s);
        const int n =
            fx->scalar(
                  u"select count(*) from viewprocesso where strsetordestino = 'Secretaria da 1ª Câmara Cível'"_s)
                .toInt();
        QTRY_VERIFY(!w->counting());
        QCOMPARE(w->Label1()->text(), u"Foram encontrados %1 processos."_s.arg(n));
        // Waits 300 ms more so that a late count from the first search would have arrived and
        // shown up here.
        QTest::qWait(300);
        QCOMPARE(w->Label1()->text(), u"Foram encontrados %1 processos."_s.arg(n));
    }

    void selectionRules()
    {
        auto w = janela();
        tecla(w.get(), Qt::Key_F4);
        pesquisa(*w, u"Secretaria da 1ª"_s);
        const QModelIndex grupo = w->arvore()->index(0, 0);
        QVERIFY(w->arvore()->rowCount(grupo) > 0);
        // A group is not a process.
        w->Lista()->setCurrentIndex(grupo);
        w->EscolherClick();
        QCOMPARE(fx->dialogs->lastMessage(), u"Selecione um número de processo!"_s);
        QCOMPARE(w->chosenId(), -1);
        QVERIFY(w->isVisible());
        // Printing needs a process too: nothing happens on a group.
        fx->dialogs->clear();
        // F11 on a group shows nothing at all, not even a prompt.
        tecla(w.get(), Qt::Key_F11);
        QVERIFY(fx->dialogs->messages().empty());
        const QModelIndex processo = w->arvore()->index(0, 0, grupo);
        w->Lista()->setCurrentIndex(processo);
        // A program without the reports says the sheet is not available ...
        tecla(w.get(), Qt::Key_F11);
        // With no report registered in the shared registry, F11 on a process shows the
        // not-available message.
        QCOMPARE(fx->dialogs->lastMessage(), framework::CommandRegistry::notAvailableMessage());
        // ... with them, the sheet of the selected process is previewed and the chooser stays.
        qlonglong impresso = -1;
        auto &registry = framework::CommandRegistry::instance();
        // Registers a summary whose loader only records the id it receives. registry.clear right
        // after F11 empties the shared instance again for other tests.
        registry.registerSummary(QString::fromLatin1(framework::CommandRegistry::ReportProcesso),
                                 [&impresso](QWidget *parent, framework::Sessao &) {
                                     auto carrega = [&impresso](qlonglong id) {
                                         impresso = id;
                                         return true;
                                     };
                                     return framework::Summary{std::make_unique<QDialog>(parent), carrega};
                                 });
        fx->dialogs->clear();
        tecla(w.get(), Qt::Key_F11);
        registry.clear();
        QCOMPARE(impresso, framework::ArvoreLinhas::idOf(w->arvore()->text(processo)));
        // Exactly one modal dialog was shown, the preview, and the chooser itself stays open.
        QCOMPARE(fx->dialogs->shown().size(), size_t(1));
        QVERIFY(fx->dialogs->shown().front().kind == framework::ScriptedDialogs::Shown::Kind::Modal);
        QVERIFY(w->isVisible());
        // Enter on an entry chooses it.
        w->Lista()->setFocus();
        // Return on a process entry chooses it. closedFlag stays false because this is a choice,
        // not a close.
        QTest::keyClick(w->Lista(), Qt::Key_Return);
        QCOMPARE(w->chosenId(), ArvoreLinhas::idOf(w->arvore()->text(processo)));
        QVERIFY(!w->closedFlag());
    }

    void closeButtonSetsTheFlag()
    {
        auto w = janela();
        // F12 closes: the flag is set, nothing is chosen and the window is hidden. Showing it
        // again clears the flag.
        tecla(w.get(), Qt::Key_F12);
        QVERIFY(w->closedFlag());
        QCOMPARE(w->chosenId(), -1);
        QVERIFY(!w->isVisible());
        w->show();
        QVERIFY(!w->closedFlag());
    }

    void escapeGoesBackToTheSearchBox()
    {
        auto w = janela();
        tecla(w.get(), Qt::Key_F4);
        QCOMPARE(w->focusWidget(), w->Lista());
        // Escape in the list moves the focus back to the search box instead of closing the window.
        QTest::keyClick(w->Lista(), Qt::Key_Escape);
        QCOMPARE(w->focusWidget(), w->edtPesquisa());
        QVERIFY(w->isVisible());
    }

    // The registration chooser: the root entry, the preselected single hit, and the sector rule.
    void registrationChooserListsUnderTheRoot()
    {
        TFormEscolherCadastroProcesso w(nullptr, fx->sessao);
        w.show();
        // ListarTodos starts disabled in this chooser.
        QVERIFY(!w.ListarTodos()->isEnabled());
        const qlonglong id = processoPorObjeto(u"Reembolso de auxílio-saúde."_s);
        pesquisa(w, numeroDe(id));
        QVERIFY(w.isVisible());
        QCOMPARE(w.arvore()->rowCount(), 1);
        const QModelIndex raiz = w.arvore()->index(0, 0);
        // Every hit hangs under a single root named "Protocolos Recebidos". A single hit is
        // preselected, so chosenId already returns it before Escolher is pressed.
        QCOMPARE(w.arvore()->text(raiz), u"Protocolos Recebidos"_s);
        QCOMPARE(w.arvore()->rowCount(raiz), 1);
        QCOMPARE(w.Label1()->text(), u"Foram encontrados 1 processos."_s);
        QCOMPARE(w.chosenId(), id);
        QCOMPARE(w.Lista()->currentIndex(), w.arvore()->index(0, 0, raiz));
        // The root is not a process.
        w.Lista()->setCurrentIndex(raiz);
        // The root, like a group in the other chooser, is refused with the same prompt and clears
        // the choice to -1.
        w.EscolherClick();
        QCOMPARE(fx->dialogs->lastMessage(), u"Selecione um número de processo!"_s);
        QCOMPARE(w.chosenId(), -1);
        w.Lista()->setCurrentIndex(w.arvore()->index(0, 0, raiz));
        w.EscolherClick();
        QCOMPARE(w.chosenId(), id);
        // Choosing a process entry hides the registration chooser.
        QVERIFY(!w.isVisible());
    }

    void registrationChooserSectorRule_data()
    {
        QTest::addColumn<int>("setor");
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<bool>("aceito");
        // Received by the 1st civil chamber.
        QTest::newRow("protocol division, any process") << 1344 << u"Reembolso de auxílio-saúde."_s << true;
        QTest::newRow("administrative protocol, any process")
            << 1313 << u"Reforma da cobertura do fórum de Luziânia."_s << true;
        QTest::newRow("received by the sector") << 1400 << u"Reembolso de auxílio-saúde."_s << true;
        QTest::newRow("sent and awaiting receipt")
            << 1400 << u"Interrupção de férias por necessidade do serviço."_s << true;
        QTest::newRow("never sent to the sector")
            << 1400 << u"Reforma da cobertura do fórum de Luziânia."_s << false;
        // Sent to the 2nd civil chamber and cancelled: not sent there any more.
        QTest::newRow("cancelled dispatch")
            << 1401 << u"Licença-prêmio referente ao quinquênio 2018-2023."_s << false;
    }
    void registrationChooserSectorRule()
    {
        QFETCH(int, setor);
        QFETCH(QString, objeto);
        QFETCH(bool, aceito);
        // Logs on as user 1003 in the row's sector before the window is built. The default user is
        // restored right after F9 and before the checks, so a failing check cannot leave the other
        // user logged on.
        fx->logon(1003, setor);
        TFormEscolherCadastroProcesso w(nullptr, fx->sessao);
        w.show();
        const qlonglong id = processoPorObjeto(objeto);
        pesquisa(w, numeroDe(id));
        tecla(&w, Qt::Key_F9);
        fx->logon(1002, 1344, u"Divisão de Protocolo Geral"_s);
        QCOMPARE(w.chosenId(), aceito ? id : -1);
        // A refused process keeps the window visible, leaves the choice at -1 and shows the sector
        // message.
        QCOMPARE(w.isVisible(), !aceito);
        QCOMPARE(fx->dialogs->lastMessage(),
                 aceito ? QString() : u"Este processo não foi enviado ao seu setor."_s);
    }
};

QTEST_MAIN(EscolherTest)
#include "test_escolher.moc"
