// SPDX-License-Identifier: GPL-3.0-or-later
// The six catalogue windows against a copy of the demo database: what each offers, the statements
// it generates, adding and renaming with quotes and accents, the movement type's flags and status,
// finding, deleting judges, a key that is not a number, and how each fits the screen.

#include "FormFixture.h"

#include "DataEdit.h"
#include "DataGrid.h"
#include "Juiz.h"
#include "Localizar.h"
#include "LookupCombo.h"
#include "Municipios.h"
#include "Query.h"
#include "Setor.h"
#include "TipoAssunto.h"
#include "TipoDocumento.h"
#include "TipoMovimentacao.h"
#include "ValueCheckBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using namespace orvel;
using namespace orvel::administracao;
using framework::DataEdit;
using framework::TFormBasicoAdministracao;

namespace {

// Maps a window class name to a new parentless window on the given session. An unknown name yields
// an empty pointer, which eachWindow rejects with QVERIFY. Each caller owns its window, so the
// window is destroyed when the pointer leaves scope.
std::unique_ptr<TFormBasicoAdministracao> makeWindow(const QString &name, framework::Sessao &s)
{
    if (name == u"TFormTipoAssunto")
        return std::make_unique<TFormTipoAssunto>(nullptr, s);
    if (name == u"TFormTipoMovimentacao")
        return std::make_unique<TFormTipoMovimentacao>(nullptr, s);
    if (name == u"TFormTipoDocumento")
        return std::make_unique<TFormTipoDocumento>(nullptr, s);
    if (name == u"TFormMunicipio")
        return std::make_unique<TFormMunicipio>(nullptr, s);
    if (name == u"TFormSetor")
        return std::make_unique<TFormSetor>(nullptr, s);
    if (name == u"TFormJuiz")
        return std::make_unique<TFormJuiz>(nullptr, s);
    return {};
}

/// The commands a window shows, and which of them can be pressed ("Apagar-" = shown, disabled).
QString offeredButtons(TFormBasicoAdministracao &form)
{
    QStringList out;
    // The fixed order Inserir, Salvar, Imprimir, Localizar, Apagar fixes the order of the names in
    // the "buttons" column. isVisibleTo(&form) judges visibility relative to the form, so buttons
    // the window hid are left out. Disabled ones get a trailing "-".
    for (QToolButton *b : {form.Inserir(), form.Salvar(), form.Imprimir(), form.Localizar(), form.Apagar()}) {
        if (b->isVisibleTo(&form))
            out << b->objectName() + (b->isEnabled() ? QString() : u"-"_s);
    }
    // Single spaces separate the names, as in "Inserir Salvar Imprimir Localizar Apagar-" for a
    // type catalogue whose Apagar is shown but disabled.
    return out.join(u' ');
}

QStringList gridHeadings(TFormBasicoAdministracao &form)
{
    QStringList out;
    // Headings come from the grid's model rather than its header widget, one per column and in
    // column order.
    auto *model = form.wwDBGrid1()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

/// Types a text key by key, accents included (QTest::keyClicks takes only ASCII).
void typeText(QWidget *widget, const QString &text)
{
    // Each character goes out as a press and a release carrying Qt::Key_unknown, with the
    // character as the event text, so the widget takes it from the text. That is how accented
    // letters arrive intact.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

// QtTest runs the private slots in declaration order, with init before and cleanup after each one.
// Every test has a matching *_data slot where one is declared.
class CatalogosTest : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and shared by every test. It is reset before each test and
    // finished after it.
    std::unique_ptr<test::FormFixture> fx;

    // Runs a one-value query and converts it to int, so a null result such as max() over no rows
    // counts as 0.
    int count(const QString &sql) { return fx->scalar(sql).toInt(); }
    DataEdit *edit(QWidget &form, const QString &name)
    {
        auto *e = form.findChild<DataEdit *>(name);
        Q_ASSERT(e);
        return e;
    }
    // Each check uses the shown message or the joined errors as its failure text, so a failing
    // test reports what actually appeared.
    void noMessages()
    {
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Enabled before the fixture exists, so any standard paths it resolves point to Qt's test
        // locations.
        QStandardPaths::setTestModeEnabled(true);
        fx = std::make_unique<test::FormFixture>(u"administracao_catalogos"_s);
    }
    void cleanupTestCase() { fx.reset(); }
    // Every test starts from the fixture's reset state, so rows added by one test are not seen by
    // the next.
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    // Each row gives a window class name, its expected title and offered buttons, and a count
    // query for its list. It also gives the grid headings and the update, insert and delete
    // statements the window must generate.
    void eachWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("remove");
        QTest::newRow("subject types")
            << u"TFormTipoAssunto"_s << u"Tipos de Assuntos"_s
            << u"Inserir Salvar Imprimir Localizar Apagar-"_s << u"select count(*) from tbltipoassunto"_s
            << QStringList{u"Código"_s, u"Tipo de Assunto"_s}
            << u"update tbltipoassunto set strtipoassunto = :strtipoassunto Where inttipoassuntoid = :inttipoassuntoid"_s
            << u"insert into tbltipoassunto (strtipoassunto) Values ( :strtipoassunto )"_s
            << u"delete from tbltipoassunto Where inttipoassuntoid = :inttipoassuntoid"_s;
        QTest::newRow("movement types")
            << u"TFormTipoMovimentacao"_s << u"Tipo de Movimentação"_s
            << u"Inserir Salvar Imprimir Localizar Apagar-"_s << u"select count(*) from tbltipomovimentacao"_s
            << QStringList{u"ID"_s, u"Tipo Movimentação"_s, u"Automática"_s, u"Gera Protocolo"_s,
                           u"Status Processo"_s}
            << u"update tbltipomovimentacao set strTipoMovimentacao = :strTipoMovimentacao,"
               "bolAutomatica = :bolAutomatica,bolGeraProtocolo = :bolGeraProtocolo,"
               "intStatusProcessoId = :intStatusProcessoId Where "
               "intTipoMovimentacaoId = :intTipoMovimentacaoId"_s
            << u"insert into tbltipomovimentacao (strTipoMovimentacao,bolAutomatica,bolGeraProtocolo,"
               "intStatusProcessoId) Values ( :strTipoMovimentacao, :bolAutomatica, "
               ":bolGeraProtocolo, :intStatusProcessoId )"_s
            << u"delete from tbltipomovimentacao Where intTipoMovimentacaoId = :intTipoMovimentacaoId"_s;
        QTest::newRow("document types")
            << u"TFormTipoDocumento"_s << u"Tipos de Documentos"_s
            << u"Inserir Salvar Imprimir Localizar Apagar-"_s << u"select count(*) from tbltipodocumento"_s
            << QStringList{u"Código"_s, u"Tipo de Documento"_s}
            << u"update tbltipodocumento set strtipodocumento = :strtipodocumento Where inttipodocumentoid = :inttipodocumentoid"_s
            << u"insert into tbltipodocumento (strtipodocumento) Values ( :strtipodocumento )"_s
            << u"delete from tbltipodocumento Where inttipodocumentoid = :inttipodocumentoid"_s;
        // Municipalities offer no Inserir or Apagar. Their statements name viewmunicipio, while
        // the expected row count is taken from tblmunicipio.
        QTest::newRow("municipalities")
            << u"TFormMunicipio"_s << u"Municípios"_s << u"Salvar Imprimir Localizar"_s
            << u"select count(*) from tblmunicipio"_s << QStringList{u"Código"_s, u"Municipio"_s}
            << u"update viewmunicipio set strmunicipio = :strmunicipio Where intmunicipioid = :intmunicipioid"_s
            << u"insert into viewmunicipio (strmunicipio) Values ( :strmunicipio )"_s
            << u"delete from viewmunicipio Where intmunicipioid = :intmunicipioid"_s;
        // Only the active sectors are listed.
        QTest::newRow("sectors")
            << u"TFormSetor"_s << u"Setores"_s << u"Imprimir Localizar"_s
            << u"select count(*) from tblsetor where bolregistroinativo = 'N'"_s
            << QStringList{u"Código"_s, u"Setor"_s}
            << u"update viewsetor set strsetor = :strsetor Where intsetorid = :intsetorid"_s
            << u"insert into viewsetor (strsetor) Values ( :strsetor )"_s
            << u"delete from viewsetor Where intsetorid = :intsetorid"_s;
        // Judges can be deleted but not printed, so Apagar is enabled and Imprimir is absent.
        QTest::newRow("judges") << u"TFormJuiz"_s << u"Juiz"_s << u"Inserir Salvar Localizar Apagar"_s
                                << u"select count(*) from tbljuiz"_s << QStringList{u"Código"_s, u"Juiz"_s}
                                << u"update tbljuiz set strjuiz = :strjuiz Where intjuizid = :intjuizid"_s
                                << u"insert into tbljuiz (strjuiz) Values ( :strjuiz )"_s
                                << u"delete from tbljuiz Where intjuizid = :intjuizid"_s;
    }
    void eachWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, buttons);
        QFETCH(QString, rows);
        QFETCH(QStringList, headings);
        QFETCH(QString, update);
        QFETCH(QString, insert);
        QFETCH(QString, remove);

        auto form = makeWindow(window, fx->sessao);
        QVERIFY(form);
        form->show();
        QCOMPARE(form->Titulo()->text(), title);
        QCOMPARE(offeredButtons(*form), buttons);
        QCOMPARE(gridHeadings(*form), headings);
        // The window's list must hold exactly as many rows as the row's count query returns.
        QCOMPARE(form->SqlPrincipal()->rowCount(), count(rows));
        // At least one row is required so the first-row checks below have something to compare.
        QVERIFY(form->SqlPrincipal()->rowCount() > 0);
        QCOMPARE(form->SqlSalvar()->sql(), update);
        QCOMPARE(form->SqlInserir()->sql(), insert);
        QCOMPARE(form->SqlApagar()->sql(), remove);
        // The first row is shown in the controls.
        QCOMPARE(form->QtdRegistros()->text(),
                 u"Registro 1 de %1.   "_s.arg(form->SqlPrincipal()->rowCount()));
        // The key control is found by its column name. Its text must equal that column in the
        // current (first) row of the list.
        QCOMPARE(framework::TFormBasico::controlText(form->CampoChave()),
                 form->SqlPrincipal()->text(form->CampoChave()->objectName()));
        noMessages();
    }

    /// Adding and renaming in the three type catalogues and the judges: quotes, accents and
    /// blanks survive, empty texts are stored as null.
    void addsAndRenames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        // Holds both quote kinds, semicolons, SQL words and a comment marker. The stored value
        // must still equal it character for character.
        const QString quoted = u"Ofício d'Ávila \"urgente\"; drop table tbljuiz; --"_s;
        for (const auto &[window, table, field] :
             {std::tuple{u"TFormTipoAssunto"_s, u"tbltipoassunto"_s, u"strtipoassunto"_s},
              std::tuple{u"TFormTipoMovimentacao"_s, u"tbltipomovimentacao"_s, u"strTipoMovimentacao"_s},
              std::tuple{u"TFormTipoDocumento"_s, u"tbltipodocumento"_s, u"strtipodocumento"_s},
              std::tuple{u"TFormJuiz"_s, u"tbljuiz"_s, u"strjuiz"_s}}) {
            // A document type's description is at most 50 characters long.
            const QString text = table == u"tbltipodocumento" ? quoted.left(50) : quoted;
            QTest::addRow("%s quotes", qPrintable(table))
                << window << table << field << text << QVariant(text);
            // The expected stored value has the outer blanks removed and the inner run of three
            // blanks shortened to two.
            QTest::addRow("%s blanks", qPrintable(table))
                << window << table << field << u"  Conceição   Araújo  "_s
                << QVariant(u"Conceição  Araújo"_s);
            // A null typed text must be stored as SQL null, checked through the null QVariant.
            QTest::addRow("%s empty", qPrintable(table))
                << window << table << field << QString() << QVariant();
        }
    }
    void addsAndRenames()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        // The key column follows from the table name: "tbljuiz".mid(3) is "juiz", giving
        // "intjuizid".
        const QString key = u"int"_s + table.mid(3) + u"id"_s;
        const int before = count(u"select count(*) from "_s + table);
        // The current largest key is kept so the added row can later be found as the one with a
        // larger key. An empty table gives 0.
        const int last = count(u"select max(%1) from %2"_s.arg(key, table));

        auto form = makeWindow(window, fx->sessao);
        form->show();
        form->Inserir()->click();
        // While typing a new record the window can only save it (or be closed with its box).
        QCOMPARE(form->Apagar()->text(), u"&Cancelar"_s);
        QVERIFY(!form->Fechar()->isEnabled());
        QVERIFY(!form->Localizar()->isEnabled());
        // A new record starts with a blank key.
        QCOMPARE(framework::TFormBasico::controlText(form->CampoChave()), QString());
        typeText(edit(*form, field), typed);
        form->Salvar()->click();
        noMessages();
        QCOMPARE(count(u"select count(*) from "_s + table), before + 1);
        // The first arg() fills %1 to %3 and the second fills %4, for example "select strjuiz from
        // tbljuiz where intjuizid > 12".
        const QString added = u"select %1 from %2 where %3 > %4"_s.arg(field, table, key).arg(last);
        // Nullness is compared first because a null value and an empty string both convert to the
        // same empty text at the next line.
        QCOMPARE(fx->scalar(added).isNull(), stored.isNull());
        QCOMPARE(fx->scalar(added).toString(), stored.toString());
        QVERIFY(form->Fechar()->isEnabled());
        // The new record is in the reopened list; picking it and renaming it updates that row.
        const int id = count(u"select max(%1) from %2"_s.arg(key, table));
        // locate makes that row current, which fills the window's controls from it.
        QVERIFY(form->SqlPrincipal()->locate(key, id));
        QCOMPARE(framework::TFormBasico::controlText(form->CampoChave()), QString::number(id));
        // setText is used here because typing is only needed where accents must come through key
        // events.
        edit(*form, field)->setText(u"Renomeado ç"_s);
        form->Salvar()->click();
        noMessages();
        QCOMPARE(fx->scalar(added).toString(), u"Renomeado ç"_s);
        // An unchanged count shows the rename was an update and not a second insert.
        QCOMPARE(count(u"select count(*) from "_s + table), before + 1);
        // The list stays on the edited record.
        QCOMPARE(form->SqlPrincipal()->intValue(key), qlonglong(id));
    }

    /// "Novo" turns the disabled Apagar of the type catalogues into "&Cancelar"; it stays disabled.
    void typeCataloguesNeverDelete()
    {
        for (const QString &window :
             {u"TFormTipoAssunto"_s, u"TFormTipoMovimentacao"_s, u"TFormTipoDocumento"_s}) {
            // Each window lives only for one pass of the loop and is destroyed before the next is
            // built.
            auto form = makeWindow(window, fx->sessao);
            form->show();
            QVERIFY(!form->Apagar()->isEnabled());
            form->Inserir()->click();
            QCOMPARE(form->Apagar()->text(), u"&Cancelar"_s);
            QVERIFY(!form->Apagar()->isEnabled());
            QVERIFY(!form->Fechar()->isEnabled());
            // F12 does nothing while the close button is disabled; the close box still works.
            QTest::keyClick(form.get(), Qt::Key_F12);
            QVERIFY(form->isVisible());
            // close() returns true, so the close box is accepted even in the middle of an insert.
            QVERIFY(form->close());
        }
        // shown() lists every dialog of the test, so none of the three windows asked anything,
        // neither on F12 nor on close.
        QVERIFY(fx->dialogs->shown().empty());
    }

    void movementTypeFlagsAndStatus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("automatica");
        QTest::addColumn<bool>("geraProtocolo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("storedStatus");
        // An empty status choice must be stored as 0, while choosing "3" must store 3. The flags
        // differ between the two rows so each is checked both ways.
        QTest::newRow("no status is 0") << u"Remessa à Contadoria"_s << false << true << QString() << 0;
        QTest::newRow("chosen status") << u"Baixa definitiva"_s << true << false << u"3"_s << 3;
    }
    void movementTypeFlagsAndStatus()
    {
        QFETCH(QString, name);
        QFETCH(bool, automatica);
        QFETCH(bool, geraProtocolo);
        QFETCH(QString, status);
        QFETCH(int, storedStatus);
        TFormTipoMovimentacao form(nullptr, fx->sessao);
        form.show();
        // The flag boxes and the status combo are found by the names of their columns.
        auto *automatic = form.findChild<framework::ValueCheckBox *>(u"bolAutomatica"_s);
        auto *protocolo = form.findChild<framework::ValueCheckBox *>(u"bolGeraProtocolo"_s);
        auto *combo = form.findChild<framework::LookupCombo *>(u"intStatusProcessoId"_s);
        QCOMPARE(combo->toolTip(), u"Informe para qual Status o Processo será mudado"_s);
        // The key exists as a control but is not shown in this window.
        QVERIFY(edit(form, u"intTipoMovimentacaoId"_s)->isHidden());

        form.Inserir()->click();
        edit(form, u"strTipoMovimentacao"_s)->setText(name);
        automatic->setChecked(automatica);
        protocolo->setChecked(geraProtocolo);
        combo->setValue(status);
        form.Salvar()->click();
        noMessages();
        // Names are spliced into the literal. The data rows contain no single quote.
        const QString row = u" from tbltipomovimentacao where strtipomovimentacao = '%1'"_s.arg(name);
        QCOMPARE(fx->scalar(u"select bolautomatica"_s + row).toBool(), automatica);
        QCOMPARE(fx->scalar(u"select bolgeraprotocolo"_s + row).toBool(), geraProtocolo);
        QCOMPARE(fx->scalar(u"select intstatusprocessoid"_s + row).toInt(), storedStatus);
        // Flags kept outside the window take their defaults.
        QCOMPARE(fx->scalar(u"select bolprazo || boldistribuicao"_s + row).toString(), u"NN"_s);

        // Changing a flag of the new type updates only that row.
        const int id = fx->scalar(u"select inttipomovimentacaoid"_s + row).toInt();
        QVERIFY(form.SqlPrincipal()->locate(u"inttipomovimentacaoid"_s, id));
        QCOMPARE(automatic->isChecked(), automatica);
        // When no status was chosen the combo shows "0"; otherwise it shows the chosen value
        // again.
        QCOMPARE(combo->value(), storedStatus ? status : u"0"_s);
        // Counts automatic types other than the new one before the change. An equal count
        // afterwards shows the save touched only the new row.
        const QString others =
            u"select count(*) from tbltipomovimentacao where bolautomatica and inttipomovimentacaoid <> %1"_s
                .arg(id);
        const int otherAutomatic = count(others);
        automatic->setChecked(!automatica);
        form.Salvar()->click();
        noMessages();
        QCOMPARE(fx->scalar(u"select bolautomatica"_s + row).toBool(), !automatica);
        // Saving a changed flag leaves the stored status as it was.
        QCOMPARE(fx->scalar(u"select intstatusprocessoid"_s + row).toInt(), storedStatus);
        QCOMPARE(count(others), otherAutomatic);
    }

    void municipalityIsRenamedThroughTheView()
    {
        TFormMunicipio form(nullptr, fx->sessao);
        form.show();
        // Row 25 of the demo data is expected to hold the name checked on the next line.
        QVERIFY(form.SqlPrincipal()->locate(u"intmunicipioid"_s, 25));
        QCOMPARE(edit(form, u"strmunicipio"_s)->text(), u"São Luís de Montes Belos"_s);
        edit(form, u"strmunicipio"_s)->setText(u"Sant'Ana das Águas"_s);
        // F3 saves here, as the stored name checked below shows.
        QTest::keyClick(&form, Qt::Key_F3);
        noMessages();
        QCOMPARE(fx->scalar(u"select strmunicipio from tblmunicipio where intmunicipioid = 25"_s).toString(),
                 u"Sant'Ana das Águas"_s);
        // The count of 30 must be unchanged after the save, so no row was added to the table.
        QCOMPARE(count(u"select count(*) from tblmunicipio"_s), 30);
        // No new municipality: F2 is not offered either.
        QTest::keyClick(&form, Qt::Key_F2);
        // Apagar keeps its "&Apagar" label, showing that insert mode was not entered.
        QCOMPARE(form.Apagar()->text(), u"&Apagar"_s);
    }

    void sectorWindowOnlyBrowses()
    {
        TFormSetor form(nullptr, fx->sessao);
        form.show();
        // The name cannot be edited in this window.
        QVERIFY(edit(form, u"strsetor"_s)->isReadOnly());
        QVERIFY(!form.SqlPrincipal()->locate(u"intsetorid"_s, 1999)); // inactive
        QTest::keyClick(&form, Qt::Key_F3);
        QTest::keyClick(&form, Qt::Key_F2);
        // Neither F3 nor F2 raised any dialog, and Apagar keeps its label because no insert began.
        QVERIFY(fx->dialogs->shown().empty());
        QCOMPARE(form.Apagar()->text(), u"&Apagar"_s);
    }

    void findsByTheNameColumn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("found");
        // Each row holds the window, the text typed into the find dialog, the field to read back,
        // and the value it must then show. The cases check case folding, an accented first letter,
        // and no match at all.
        QTest::newRow("case ignored")
            << u"TFormTipoAssunto"_s << u"licen"_s << u"strtipoassunto"_s << u"Licença-prêmio"_s;
        QTest::newRow("accented start")
            << u"TFormMunicipio"_s << u"águas"_s << u"strmunicipio"_s << u"Águas Lindas de Goiás"_s;
        QTest::newRow("sector") << u"TFormSetor"_s << u"DIVISÃO DE D"_s << u"strsetor"_s
                                << u"Divisão de Distribuição"_s;
        // Nothing begins with it: the list stays on its first row.
        QTest::newRow("judge with a quote, no match")
            << u"TFormJuiz"_s << u"D'"_s << u"strjuiz"_s << QString();
    }
    void findsByTheNameColumn()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, found);
        auto form = makeWindow(window, fx->sessao);
        form->show();
        // With no expected match, the value must stay the one the list showed on opening.
        if (found.isEmpty())
            found = edit(*form, field)->text();
        // The handler must be registered before Localizar opens the dialog. It types the text,
        // presses the dialog's search button and returns the dialog's result as the modal outcome.
        fx->dialogs->onModal(u"TFormLocalizar"_s, [&](QDialog *dialog) {
            auto *find = static_cast<framework::TFormLocalizar *>(dialog);
            typeText(find->Texto(), typed);
            find->SpeedButton1()->click();
            return find->result();
        });
        form->Localizar()->click();
        QCOMPARE(edit(*form, field)->text(), found);
    }

    void judgeIsDeletedAfterConfirmation()
    {
        // The doubled quote in the literal stores "D'Ávila". A newly added judge is named by no
        // movement, so it can be deleted.
        fx->admin->exec(u"insert into tbljuiz (strjuiz) values ('Dr. Zózimo D''Ávila')"_s);
        const int before = count(u"select count(*) from tbljuiz"_s);
        TFormJuiz form(nullptr, fx->sessao);
        form.show();
        QVERIFY(form.SqlPrincipal()->locate(u"strjuiz"_s, u"Dr. Zózimo D'Ávila"_s));

        // With no answer set, the confirmation counts as "No", so nothing is deleted.
        form.Apagar()->click(); // unanswered: "No"
        QCOMPARE(count(u"select count(*) from tbljuiz"_s), before);
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja apagar o registro!"_s);
        // The question must not default to Yes.
        QVERIFY(!fx->dialogs->shown().back().defaultYes);

        // Sets the answer for the next confirmation to Yes.
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        QCOMPARE(count(u"select count(*) from tbljuiz"_s), before - 1);
        // The like pattern shows the judge's row itself is gone, not just some other row.
        QCOMPARE(count(u"select count(*) from tbljuiz where strjuiz like 'Dr. Z%'"_s), 0);
        // The window's list is refreshed and loses the deleted row.
        QCOMPARE(form.SqlPrincipal()->rowCount(), before - 1);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    /// A judge that movements name is not deleted: the history would lose the judge's name. The
    /// window says why before asking anything.
    void judgeNamedByMovementsIsNotDeleted()
    {
        // Picks the smallest judge id named by any movement. A null result would count as 0, which
        // the next line rejects.
        const int named = count(u"select min(intjuizid) from tbljuiz where intjuizid in "
                                "(select intjuizid from tblmovimentacao)"_s);
        QVERIFY2(named > 0, "the demo distributes processes to judges");
        const int before = count(u"select count(*) from tbljuiz"_s);
        TFormJuiz form(nullptr, fx->sessao);
        form.show();
        QVERIFY(form.SqlPrincipal()->locate(u"intjuizid"_s, named));

        form.Apagar()->click();
        QCOMPARE(count(u"select count(*) from tbljuiz"_s), before);
        QCOMPARE(fx->dialogs->lastMessage(), TFormJuiz::juizEmUsoMessage());
        // No confirmation appears anywhere, so the refusal comes before any question.
        for (const auto &shown : fx->dialogs->shown())
            QVERIFY(shown.text != u"Deseja apagar o registro!"_s);
        QCOMPARE(form.Apagar()->text(), u"&Apagar"_s);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    void judgeNewRecordCanBeCancelled()
    {
        TFormJuiz form(nullptr, fx->sessao);
        form.show();
        // Remembers the first row's name to check that cancelling returns to it.
        const QString first = edit(form, u"strjuiz"_s)->text();
        form.Inserir()->click();
        edit(form, u"strjuiz"_s)->setText(u"Abandonado"_s);
        // In insert mode Apagar acts as Cancelar. Answering Yes accepts the cancel and drops the
        // typed record.
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja cancelar as alterações?"_s);
        QCOMPARE(edit(form, u"strjuiz"_s)->text(), first);
        QCOMPARE(form.Apagar()->text(), u"&Apagar"_s);
        QCOMPARE(count(u"select count(*) from tbljuiz where strjuiz = 'Abandonado'"_s), 0);
    }

    /// A key that is not a number stops the save with a message naming the field; the window goes on.
    void nonIntegerKeySavesNothing()
    {
        TFormTipoAssunto form(nullptr, fx->sessao);
        form.show();
        // All names joined in order give a snapshot of the table that the failed save must leave
        // unchanged.
        const QString before =
            fx->scalar(u"select string_agg(strtipoassunto, '|' order by 1) from tbltipoassunto"_s).toString();
        // Overwrites the current record's key with a text that is not an integer.
        edit(form, u"inttipoassuntoid"_s)->setText(u"1a"_s);
        edit(form, u"strtipoassunto"_s)->setText(u"Não deve gravar"_s);
        form.Salvar()->click();
        // The failure reaches the user as a message naming the typed key, not as a logged error.
        QVERIFY(fx->errors.isEmpty());
        QVERIFY(fx->dialogs->lastMessage().contains(u"1a"_s));
        QCOMPARE(
            fx->scalar(u"select string_agg(strtipoassunto, '|' order by 1) from tbltipoassunto"_s).toString(),
            before);
        // The window still works.
        form.Inserir()->click();
        edit(form, u"strtipoassunto"_s)->setText(u"Depois do erro"_s);
        form.Salvar()->click();
        QCOMPARE(count(u"select count(*) from tbltipoassunto where strtipoassunto = 'Depois do erro'"_s), 1);
    }

    /// A failing statement shows the server's text; nothing is half-written.
    void tooLongDocumentTypeIsRefusedWhole()
    {
        TFormTipoDocumento form(nullptr, fx->sessao);
        form.show();
        const int before = count(u"select count(*) from tbltipodocumento"_s);
        form.Inserir()->click();
        auto *e = edit(form, u"strtipodocumento"_s);
        // Raising the limit lets all 60 characters into the edit, so the server's column limit,
        // not the control, is what refuses the text.
        e->setMaxLength(32767); // as if the field had never been filled from the column
        e->setText(QString(60, u'x'));
        form.Salvar()->click();
        // Exactly one message appears, the server's.
        QCOMPARE(fx->dialogs->messages().size(), size_t(1));
        QCOMPARE(count(u"select count(*) from tbltipodocumento"_s), before);
        // The typed text stays in the control after the refusal, so the user can correct it.
        QCOMPARE(e->text(), QString(60, u'x'));
    }

    /// Each window fits a 1280x800 screen (looked at as a picture when ORVEL_GRAB_DIR is set).
    void fitsTheScreen()
    {
        // An empty variable means no pictures are saved.
        const QString dir = qEnvironmentVariable("ORVEL_GRAB_DIR");
        for (const QString &window :
             {u"TFormTipoAssunto"_s, u"TFormTipoMovimentacao"_s, u"TFormTipoDocumento"_s, u"TFormMunicipio"_s,
              u"TFormSetor"_s, u"TFormJuiz"_s}) {
            auto form = makeWindow(window, fx->sessao);
            form->show();
            // The smallest size the layout accepts must fit within 1280x800.
            QVERIFY2(form->minimumSizeHint().width() <= 1280, qPrintable(window));
            QVERIFY2(form->minimumSizeHint().height() <= 800, qPrintable(window));
            if (!dir.isEmpty()) {
                // showNormal and a resize to 1000x680 give every picture the same size.
                // processEvents applies the layout before grab.
                form->showNormal();
                form->resize(1000, 680);
                QApplication::processEvents();
                // Each picture is named after its window, for example "TFormJuiz.png" in that
                // folder.
                form->grab().save(dir + u'/' + window + u".png"_s);
            }
        }
    }
};

// Builds the application and runs every test slot. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CatalogosTest)
#include "test_catalogos.moc"
