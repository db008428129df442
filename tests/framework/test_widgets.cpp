// SPDX-License-Identifier: GPL-3.0-or-later
// The framework's parts one by one: the kinds table, the control walk and the Tag rule, the grid
// model and grid, the lookup combo, the radio group, the date picker, the keyboard conventions
// and the application error rule.

#include "Basico.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "DateTimePicker.h"
#include "ErrorHandler.h"
#include "FormFixture.h"
#include "LookupCombo.h"
#include "Modelo.h"
#include "Query.h"
#include "QueryModel.h"
#include "RadioGroup.h"
#include "ValueCheckBox.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace orvel;
using namespace orvel::framework;

// Qt Test runs the WidgetsTest slots in declaration order, with init resetting the shared
// FormFixture before each test and each data row, and cleanup finishing it after, so every case
// starts from the same session, dialog stub and error list. Most cases build throwaway controls
// under a stack QWidget that deletes them on return, then check them through ControlBinding's
// static calls, a QueryModel, a DataGrid or a form built on the fixture's session. Each
// table-driven case pairs a _data slot that declares columns with a body that QFETCHes them by the
// same names. A value a binding call leaves unset is compared as the Unset marker through
// expectedOf.
Q_DECLARE_METATYPE(std::optional<QVariant>)

namespace {

/// Marks an expected "parameter left unset" in the tables below.
const QString Unset = QStringLiteral("<unset>");

// Turns an empty optional into the Unset marker, so that "no value" compares as its own QVariant
// in QCOMPARE and cannot pass for a null or empty QVariant; a present value, even an invalid one,
// passes through unchanged.
QVariant expectedOf(const std::optional<QVariant> &value)
{
    return value ? *value : QVariant(Unset);
}

/// A window with three fields, a memo and a read-only field that is not a tab stop.
class FormCampos : public TFormBasico
{
public:
    // Adds the controls in the order the Enter test walks them: primeiro, the read-only field, the
    // memo, ultimo, the date picker, then the lookup.
    explicit FormCampos(Sessao &sessao)
        : TFormBasico(sessao)
    {
        auto *layout = new QVBoxLayout(body());
        primeiro = new DataEdit(QStringLiteral("strprimeiro"), body());
        somenteLeitura = new DataEdit(QStringLiteral("intcodigo"), body());
        // Read-only with ClickFocus, so Tab skips it; enterMovesFocusExceptInMemos still expects
        // Enter to land here.
        somenteLeitura->setReadOnly(true);
        somenteLeitura->setFocusPolicy(Qt::ClickFocus);
        memo = new QPlainTextEdit(body());
        // A plain Qt widget, so its binding name is set through objectName, where the DataEdit,
        // DateTimePicker and LookupCombo constructors take it as the first argument.
        memo->setObjectName(QStringLiteral("strmemo"));
        ultimo = new DataEdit(QStringLiteral("strultimo"), body());
        data = new DateTimePicker(QStringLiteral("dtadata"), body());
        lookup = new LookupCombo(QStringLiteral("intlookup"), body());
        lookup->setDropDownOnEntry(false);
        for (QWidget *w : {static_cast<QWidget *>(primeiro), static_cast<QWidget *>(somenteLeitura),
                           static_cast<QWidget *>(memo), static_cast<QWidget *>(ultimo),
                           static_cast<QWidget *>(data), static_cast<QWidget *>(lookup)})
            layout->addWidget(w);
        // One row whose column names match the control names; functionKeys checks that
        // SqlPrincipal is open once the form is shown and closed after F12.
        SqlPrincipal()->setSql(
            QStringLiteral("select 'a' as strprimeiro, 1 as intcodigo, 'm' as strmemo, 'z' as strultimo, "
                           "null::date as dtadata, 3 as intlookup"));
    }
    // The controls are owned by body() through the Qt parent chain; these pointers only let the
    // tests reach them.
    DataEdit *primeiro;
    DataEdit *somenteLeitura;
    QPlainTextEdit *memo;
    DataEdit *ultimo;
    DateTimePicker *data;
    LookupCombo *lookup;
};

} // namespace

class WidgetsTest : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and reset around every case, so the session and recorded errors
    // are shared by the whole run.
    std::unique_ptr<test::FormFixture> fx;

    // Returns an unopened query that the caller owns. Each test declares it before the model or
    // grid built on it, so C++ destroys the query after them.
    std::unique_ptr<data::Query> query(const QString &sql)
    {
        auto q = std::make_unique<data::Query>(fx->session.get());
        q->setSql(sql);
        return q;
    }

private Q_SLOTS:
    // One fixture for the whole run, named for this suite.
    void initTestCase() { fx = std::make_unique<test::FormFixture>(QStringLiteral("framework_widgets")); }
    void cleanupTestCase() { fx.reset(); }
    // Called before every test function and every data row, so no case sees another's dialogs or
    // errors.
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    // ---- kinds table ---------------------------------------------------------------------------

    void kindsTable_data()
    {
        // forStatement is what statementValue returns and forQuery what queryValue returns for the
        // same control state; Unset in either means the call gave no value.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QVariant>("forStatement");
        QTest::addColumn<QVariant>("forQuery");
        // An empty integer edit gives 0 for both, not a null.
        QTest::newRow("empty integer edit") << "edit"
                                            << "intnumero"
                                            << "" << QVariant(0LL) << QVariant(0LL);
        QTest::newRow("integer edit") << "edit"
                                      << "intnumero"
                                      << " 12 " << QVariant(12LL) << QVariant(12LL);
        // For statements the ends are trimmed and the inner run of four spaces comes out as two;
        // the query value keeps the text exactly as typed.
        QTest::newRow("string edit cleaned for statements")
            << "edit"
            << "strnome"
            << "  a    b  " << QVariant(QStringLiteral("a  b")) << QVariant(QStringLiteral("  a    b  "));
        // The comma is the decimal separator, so "1,5" reads as 1.5.
        QTest::newRow("number with comma") << "edit"
                                           << "numvalor"
                                           << "1,5" << QVariant(1.5) << QVariant(1.5);
        // Dates are read day first: "05/03/2024" is 5 March 2024, at midnight.
        QTest::newRow("date edit") << "edit"
                                   << "dtadata"
                                   << "05/03/2024" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                                   << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        // An empty date gives a null QVariant of QString type, which differs from Unset because a
        // value is returned.
        QTest::newRow("empty date edit")
            << "edit"
            << "dtadata"
            << "" << QVariant(QMetaType::fromType<QString>()) << QVariant(QMetaType::fromType<QString>());
        // A name whose prefix none of the other rows use is treated as text: trimmed for
        // statements, untouched for queries.
        QTest::newRow("other prefix as typed")
            << "edit"
            << "txtlivre"
            << " x " << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral(" x "));
        // A memo keeps its inner newline; only the statement value drops the trailing space.
        QTest::newRow("memo") << "memo"
                              << "strobs"
                              << "a\nb " << QVariant(QStringLiteral("a\nb"))
                              << QVariant(QStringLiteral("a\nb "));
        // A rich edit returns its whole text, spaces included, for both calls.
        QTest::newRow("rich edit, whole text")
            << "rich"
            << "strtexto"
            << " a " << QVariant(QStringLiteral(" a ")) << QVariant(QStringLiteral(" a "));
        // A plain check box maps to "S" or "N" for both calls.
        QTest::newRow("check box checked")
            << "check"
            << "bolflag"
            << "1" << QVariant(QStringLiteral("S")) << QVariant(QStringLiteral("S"));
        QTest::newRow("check box unchecked")
            << "check"
            << "bolflag"
            << "0" << QVariant(QStringLiteral("N")) << QVariant(QStringLiteral("N"));
        // A value check box gives "True" or "False" for statements but still "S" or "N" for
        // queries.
        QTest::newRow("value check box checked")
            << "valuecheck"
            << "bolvalor"
            << "1" << QVariant(QStringLiteral("True")) << QVariant(QStringLiteral("S"));
        QTest::newRow("value check box unchecked")
            << "valuecheck"
            << "bolvalor"
            << "0" << QVariant(QStringLiteral("False")) << QVariant(QStringLiteral("N"));
        // The radio value "2" becomes the integer 2 for statements because of the int prefix;
        // queries get the item's string.
        QTest::newRow("radio group, integer value") << "radio"
                                                    << "inttipo"
                                                    << "2" << QVariant(2LL) << QVariant(QStringLiteral("2"));
        QTest::newRow("empty integer lookup") << "lookup"
                                              << "intlookup"
                                              << "" << QVariant(0LL) << QVariant(0LL);
        QTest::newRow("integer lookup") << "lookup"
                                        << "intlookup"
                                        << "3" << QVariant(3LL) << QVariant(3LL);
        // An empty picker gives no statement value at all, while the query gets an empty string.
        QTest::newRow("empty date picker") << "picker"
                                           << "dtadata"
                                           << "" << QVariant(Unset) << QVariant(QString());
        // For queries the picker passes its shown text; for statements, a QDateTime.
        QTest::newRow("date picker") << "picker"
                                     << "dtadata"
                                     << "05/03/2024" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                                     << QVariant(QStringLiteral("05/03/2024"));
        // A plain QLineEdit is not bound, so both calls give no value.
        QTest::newRow("plain edit is not bound") << "plain"
                                                 << "strnome"
                                                 << "x" << QVariant(Unset) << QVariant(Unset);
        QTest::newRow("spin edit") << "spin"
                                   << "intqtd"
                                   << "4" << QVariant(4LL) << QVariant(4LL);
    }
    // Builds the one control its kind names, fills it, names it, then reads both values.
    void kindsTable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(QVariant, forStatement);
        QFETCH(QVariant, forQuery);

        // Parent of the control, which is deleted with it when the row ends.
        QWidget parent;
        QWidget *control = nullptr;
        if (kind == u"edit") {
            auto *e = new DataEdit(&parent);
            e->setText(state);
            control = e;
        } else if (kind == u"plain") {
            auto *e = new QLineEdit(&parent);
            e->setText(state);
            control = e;
        } else if (kind == u"memo") {
            auto *e = new QPlainTextEdit(&parent);
            e->setPlainText(state);
            control = e;
        } else if (kind == u"rich") {
            auto *e = new QTextEdit(&parent);
            e->setPlainText(state);
            control = e;
        } else if (kind == u"check") {
            auto *c = new QCheckBox(&parent);
            c->setChecked(state == u"1");
            control = c;
        } else if (kind == u"valuecheck") {
            auto *c = new ValueCheckBox(&parent);
            c->setChecked(state == u"1");
            control = c;
        } else if (kind == u"radio") {
            auto *r = new RadioGroup(&parent);
            r->addItem(QStringLiteral("Um"), QStringLiteral("1"));
            r->addItem(QStringLiteral("Dois"), QStringLiteral("2"));
            r->setValue(state);
            control = r;
        } else if (kind == u"lookup") {
            auto *l = new LookupCombo(&parent);
            l->setValue(state);
            control = l;
        } else if (kind == u"picker") {
            auto *p = new DateTimePicker(&parent);
            p->setText(state);
            control = p;
        } else if (kind == u"spin") {
            auto *s = new QSpinBox(&parent);
            s->setValue(state.toInt());
            control = s;
        }
        // An unknown kind leaves control null and fails the row here.
        QVERIFY(control);
        // Naming after filling works because the value calls below are what read the name.
        control->setObjectName(name);
        // Read before statementValue, which writes the cleaned text back into an edit, as the last
        // check shows; in the other order the query column would see "a  b" for the string row.
        QCOMPARE(expectedOf(ControlBinding::queryValue(control)), forQuery);
        QCOMPARE(expectedOf(ControlBinding::statementValue(control)), forStatement);
        if (kind == u"edit" && forStatement.typeId() == QMetaType::QString)
            QCOMPARE(static_cast<QLineEdit *>(control)->text(), forStatement.toString()); // shows it cleaned
    }

    // Fills every kind of control from one query row, then clears them all.
    void fillAndClearEveryKind()
    {
        // The varchar(12) length should reach the edit's maxLength, and '1899-12-30' is the date
        // the picker test treats as empty.
        auto q = query(QStringLiteral(
            "select 'texto'::varchar(12) as strnome, 'a' || chr(10) || 'b' as strobs, "
            "'1899-12-30'::date as dtavazia, '2024-03-05 14:30:00'::timestamp as dtahora, "
            "3 as intlookup, 'S' as bolflag, true as bolvalor, 'B' as strtipo, 2.5::float8 as numvalor, "
            "'x' as strlivre"));
        // Opened first, so fill has a current row to read from.
        q->open();
        QWidget parent;
        auto *nome = new DataEdit(QStringLiteral("strnome"), &parent);
        auto *obs = new QPlainTextEdit(&parent);
        obs->setObjectName(QStringLiteral("strobs"));
        auto *vazia = new DataEdit(QStringLiteral("dtavazia"), &parent);
        auto *hora = new DateTimePicker(QStringLiteral("dtahora"), &parent);
        hora->setShowTime(true);
        auto *lookup = new LookupCombo(QStringLiteral("intlookup"), &parent);
        auto *flag = new QCheckBox(&parent);
        flag->setObjectName(QStringLiteral("bolflag"));
        auto *valor = new ValueCheckBox(QStringLiteral("bolvalor"), QString(), &parent);
        auto *tipo = new RadioGroup(QStringLiteral("strtipo"), QString(), &parent);
        tipo->addItem(QStringLiteral("A"), QStringLiteral("A"));
        tipo->addItem(QStringLiteral("B"), QStringLiteral("B"));
        auto *numero = new DataEdit(QStringLiteral("numvalor"), &parent);
        auto *livre = new QLineEdit(&parent);
        livre->setObjectName(QStringLiteral("strlivre"));

        // Each control takes the value of the column sharing its name.
        for (QWidget *w : ControlBinding::controls(&parent))
            ControlBinding::fill(w, *q);
        QCOMPARE(nome->text(), QStringLiteral("texto"));
        // The column's declared length becomes the edit's limit.
        QCOMPARE(nome->maxLength(), 12);
        QCOMPARE(obs->toPlainText(), QStringLiteral("a\nb"));
        // The empty date 1899-12-30 shows as no text.
        QVERIFY(vazia->text().isEmpty());
        QCOMPARE(hora->text(), QStringLiteral("05/03/2024 14:30:00"));
        QCOMPARE(lookup->value(), QStringLiteral("3"));
        QVERIFY(flag->isChecked());
        QVERIFY(valor->isChecked());
        QCOMPARE(tipo->value(), QStringLiteral("B"));
        // 2.5 is shown with a comma.
        QCOMPARE(numero->text(), QStringLiteral("2,5"));
        QVERIFY(livre->text().isEmpty()); // plain edits are not filled
        // Typed by hand so the clearing loop can show that it empties the plain edit too, though
        // fill left it alone.
        livre->setText(QStringLiteral("digitado"));

        for (QWidget *w : ControlBinding::controls(&parent))
            ControlBinding::clear(w);
        for (QLineEdit *e : {static_cast<QLineEdit *>(nome), static_cast<QLineEdit *>(vazia),
                             static_cast<QLineEdit *>(numero), livre})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(obs->toPlainText().isEmpty());
        QVERIFY(hora->isEmpty());
        QVERIFY(lookup->value().isEmpty());
        QVERIFY(!flag->isChecked());
        QVERIFY(!valor->isChecked());
        // Unlike setValue with an unknown key, which leaves index -1.
        QCOMPARE(tipo->itemIndex(), 0); // a radio group clears to its first item
    }

    // Checks which widgets the walk lists and which one a name lookup returns.
    void controlWalkSkipsInnerPartsAndFindsTagZeroFirst()
    {
        QWidget root;
        auto *panel = new QWidget(&root);
        // Same name as nome apart from case, but Tag 1; boundControl still returns nome, the Tag-0
        // one, though twin comes first in the walk.
        auto *twin = new DataEdit(QStringLiteral("STRNOME"), panel);
        ControlBinding::setTag(twin, 1);
        auto *combo = new LookupCombo(QStringLiteral("intlookup"), panel);
        auto *picker = new DateTimePicker(QStringLiteral("dtadata"), &root);
        auto *nome = new DataEdit(QStringLiteral("strNome"), &root);
        // Left unnamed, so the walk leaves it out.
        new DataEdit(&root); // unnamed: not a control of the window
        auto *grid = new DataGrid(QStringLiteral("wwDBGrid1"), &root);
        Q_UNUSED(grid);
        const QList<QWidget *> expected{twin, combo, picker, nome};
        // Children are listed in order, a panel's before the root's later children; the line edits
        // inside the combo and picker, the unnamed edit and the grid are not listed.
        QCOMPARE(ControlBinding::controls(&root), expected);
        QCOMPARE(ControlBinding::boundControl(&root, QStringLiteral("strnome")), nome);
        // Name matching ignores case.
        QCOMPARE(ControlBinding::boundControl(&root, QStringLiteral("INTLOOKUP")), combo);
        QCOMPARE(ControlBinding::boundControl(&root, QStringLiteral("strnada")), nullptr);
    }

    // ---- grid ----------------------------------------------------------------------------------

    void queryModelPassesTheTesterAndFormatsCells()
    {
        // Twelve rows from :ultimo; row 0 has a null numvalor and bolpar is true for even n.
        auto q = query(
            QStringLiteral("select n as intid, 'Nome ' || n as strnome, date '2024-03-05' + n as dtadia, "
                           "timestamp '2024-03-05 08:09:10' as dtahora, n % 2 = 0 as bolpar, "
                           "case when n = 1 then null else n * 1.5 end::float8 as numvalor "
                           "from generate_series(1, :ultimo) n order by n"));
        q->setParam(QStringLiteral("ultimo"), 12);
        QueryModel model(q.get());
        // Attached before open, so it also checks the signals that opening sends.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        q->open();
        QCOMPARE(model.rowCount(), 12);
        QCOMPARE(model.columnCount(), 6);
        // Row 0 is n = 1, so 5 March plus one day shows as 06/03/2024.
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("06/03/2024"));
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("05/03/2024 08:09:10"));
        // Row 1 is n = 2, even, so the boolean shows as "Sim".
        QCOMPARE(model.index(1, 4).data().toString(), QStringLiteral("Sim"));
        // The null in row 0 shows as empty text.
        QVERIFY(model.index(0, 5).data().toString().isEmpty());
        // Row 2 is n = 3, so 3 × 1.5 = 4.5, shown as "4,5".
        QCOMPARE(model.index(2, 5).data().toString(), QStringLiteral("4,5"));
        // With no columns set, the header is the column name.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("strnome"));

        // Keeps only these two columns in this order; the entry ending in true shows bolpar as a
        // check state rather than text.
        model.setColumns({{QStringLiteral("strnome"), 20, QStringLiteral("Nome")},
                          {QStringLiteral("bolpar"), 5, QStringLiteral("Par"), true}});
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        // Row 1 (n = 2) is even, so it is Checked; row 0 (n = 1) is Unchecked.
        QCOMPARE(model.index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        // A filter changes the rows without reopening.
        q->setFilter([](const data::RowRef &row) { return row.value(QStringLiteral("intid")).toInt() > 9; });
        // Only ids 10, 11 and 12 pass, so row 0 is now "Nome 10".
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Nome 10"));
        q->setParam(QStringLiteral("ultimo"), 20);
        q->clearFilter();
        // The new parameter takes effect only on open, giving 20 rows.
        q->open();
        QCOMPARE(model.rowCount(), 20);
        q->close();
        // A closed query leaves the model with no rows.
        QCOMPARE(model.rowCount(), 0);
    }

    // Checks that the grid row and the query's record number follow each other, column widths, and
    // row marks.
    void gridFollowsAndMovesTheCursor()
    {
        auto q = query(QStringLiteral("select n as intid, 'Nome ' || n as strnome "
                                      "from generate_series(1, 30) n order by n"));
        DataGrid grid;
        grid.setQuery(q.get());
        grid.setColumns({{QStringLiteral("intid"), 10, QStringLiteral("Código")},
                         {QStringLiteral("strnome"), 50, QStringLiteral("Nome")}});
        grid.resize(800, 400);
        grid.show();
        q->open();
        QCOMPARE(grid.currentIndex().row(), 0);
        // recNo counts from 1 and rows from 0, so record 17 is row 16.
        q->setRecNo(17);
        QCOMPARE(grid.currentIndex().row(), 16);
        grid.setCurrentIndex(grid.model()->index(4, 1));
        // Going the other way, row 4 becomes record 5.
        QCOMPARE(q->recNo(), 5);
        // Widths are read in characters and never hide the heading.
        QCOMPARE(
            grid.columnWidth(0),
            qMax(grid.widthForCharacters(10),
                 grid.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Código")) + 24));
        // The heading "Código" is wider than 10 characters but not 50, so the wider column stays
        // wider.
        QVERIFY(grid.columnWidth(0) < grid.widthForCharacters(50));

        // Marks: each click marks or unmarks a row; moving the cursor changes no mark.
        grid.setMultiSelection(true);
        // Row 5 is clicked twice, so its second click unmarks it and only rows 2 and 9 stay
        // marked.
        for (int row : {2, 5, 9, 5}) {
            const QRect cell = grid.visualRect(grid.model()->index(row, 0));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCOMPARE(grid.markedRows(), (QList<int>{2, 9}));
        // The cursor follows the last click, row 5, which is record 6.
        QCOMPARE(q->recNo(), 6);
        q->setRecNo(20);
        QCOMPARE(grid.markedRows(), (QList<int>{2, 9}));
        grid.markAll();
        QCOMPARE(grid.markedRows().size(), 30);
        // Marks belong to one opening of the query.
        q->open(); // reopening drops the marks
        QVERIFY(grid.markedRows().isEmpty());
    }

    // ---- lookup combo, radio group, date picker ------------------------------------------------

    void lookupComboKeepsItsKeyAcrossReopening()
    {
        // Sorted by the shown text, which here keeps ids 1, 2 and 3 in order, so list index 0 is
        // "Arquivado".
        auto q = query(QStringLiteral("select * from (values (1, 'Arquivado'), (2, 'Em andamento'), "
                                      "(3, 'Suspenso')) t(intstatusid, strstatus) order by 2"));
        LookupCombo combo(QStringLiteral("intstatusid"));
        combo.setLookup(q.get(), QStringLiteral("intstatusid"), QStringLiteral("strstatus"));
        QSignalSpy changed(&combo, &LookupCombo::valueChanged);
        // With the list not yet loaded there is nothing to show, but the key is kept and resolved
        // once the query opens.
        combo.setValue(QStringLiteral("2")); // before the list is open
        QCOMPARE(combo.currentText(), QString());
        q->open();
        QCOMPARE(combo.currentText(), QStringLiteral("Em andamento"));
        QCOMPARE(combo.value(), QStringLiteral("2"));
        q->close();
        q->open();
        QCOMPARE(combo.value(), QStringLiteral("2"));
        QCOMPARE(combo.displayText(), QStringLiteral("Em andamento"));
        // Across setValue, both opens and the close, valueChanged fired just once.
        QCOMPARE(changed.count(), 1);

        // Typing picks by the shown text; text that matches nothing gives way; empty text empties.
        combo.setEditText(QStringLiteral("susp"));
        // Sent by hand so the typed text is applied without moving focus; lower-case "susp" picks
        // "Suspenso", so the match ignores case.
        Q_EMIT combo.lineEdit()->editingFinished();
        QCOMPARE(combo.value(), QStringLiteral("3"));
        combo.setEditText(QStringLiteral("nada disso"));
        Q_EMIT combo.lineEdit()->editingFinished();
        // Text that matches no item is dropped and the previous pick, key 3, is shown again.
        QCOMPARE(combo.value(), QStringLiteral("3"));
        QCOMPARE(combo.currentText(), QStringLiteral("Suspenso"));
        combo.setEditText(QString());
        Q_EMIT combo.lineEdit()->editingFinished();
        QVERIFY(combo.value().isEmpty());
        // Index 0 is the first item by shown text, "Arquivado", key 1.
        combo.setCurrentIndex(0); // picked from the list
        QCOMPARE(combo.value(), QStringLiteral("1"));
    }

    void radioGroupValues()
    {
        RadioGroup group(QStringLiteral("strtipo"), QStringLiteral("Tipo"));
        group.addItem(QStringLiteral("Alfa"), QStringLiteral("A"));
        group.addItem(QStringLiteral("Beta"), QStringLiteral("B"));
        // A new group has no item selected.
        QCOMPARE(group.itemIndex(), -1);
        group.setValue(QStringLiteral("B"));
        QCOMPARE(group.itemIndex(), 1);
        // An unknown key clears the selection rather than keeping "B".
        group.setValue(QStringLiteral("Z")); // no such item: none selected
        QCOMPARE(group.itemIndex(), -1);
        QVERIFY(group.value().isEmpty());
        group.setItemIndex(0);
        QCOMPARE(group.value(), QStringLiteral("A"));
    }

    void datePickerTexts_data()
    {
        QTest::addColumn<bool>("showTime");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Day and month are zero-padded: "5/3/2024" becomes "05/03/2024".
        QTest::newRow("short date") << false << "5/3/2024"
                                    << "05/03/2024";
        // With time shown, hours are padded and seconds added: "8:05" becomes "08:05:00".
        QTest::newRow("date with time shown") << true << "5/3/2024 8:05"
                                              << "05/03/2024 08:05:00";
        // 31 February is not a date, so the text stays as typed and the picker counts as not
        // empty.
        QTest::newRow("not a date stays as typed") << false << "31/02/2024"
                                                   << "31/02/2024";
        QTest::newRow("empty") << false << ""
                               << "";
    }
    void datePickerTexts()
    {
        QFETCH(bool, showTime);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DateTimePicker picker(QStringLiteral("dtadata"));
        picker.setShowTime(showTime);
        picker.setText(typed);
        QCOMPARE(picker.text(), shown);
        QCOMPARE(picker.isEmpty(), shown.isEmpty());
        // Setting 1899-12-30 empties the picker, whatever was typed before.
        picker.setDate(QDate(1899, 12, 30)); // the empty date
        QVERIFY(picker.isEmpty());
    }

    // ---- keys ----------------------------------------------------------------------------------

    void enterMovesFocusExceptInMemos()
    {
        // Walks the form's controls with Enter in the order FormCampos adds them.
        FormCampos form(fx->sessao);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QSignalSpy returned(form.primeiro, &QLineEdit::returnPressed);
        form.primeiro->setFocus();
        // Enter moves focus to the read-only field even though it is not a tab stop, and
        // returnPressed still fires once.
        QTest::keyClick(form.primeiro, Qt::Key_Return);
        // The next control even though it is not a tab stop; the field saw the key too.
        QCOMPARE(QApplication::focusWidget(), form.somenteLeitura);
        QCOMPARE(returned.count(), 1);
        // The keypad Enter moves focus the same way.
        QTest::keyClick(form.somenteLeitura, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), form.memo);
        form.memo->clear();
        QTest::keyClicks(form.memo, QStringLiteral("a"));
        // In a memo Enter adds a newline and focus stays put.
        QTest::keyClick(form.memo, Qt::Key_Return);
        QTest::keyClicks(form.memo, QStringLiteral("b"));
        QCOMPARE(QApplication::focusWidget(), form.memo);
        QCOMPARE(form.memo->toPlainText(), QStringLiteral("a\nb"));
        // Controls made of parts take the focus as one.
        form.ultimo->setFocus();
        QTest::keyClick(form.ultimo, Qt::Key_Return);
        // Focus lands in the picker's inner line edit, while the lookup takes focus itself.
        QCOMPARE(QApplication::focusWidget(), form.data->lineEdit());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.lookup);
        QVERIFY(form.isVisible()); // Enter never closes the window
    }

    // Drives the window's commands through F2, F3 and F12.
    void functionKeys()
    {
        FormCampos form(fx->sessao);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.primeiro->setFocus();
        // F2 starts an insert: the fields are emptied and the Apagar button turns into
        // "&Cancelar".
        QTest::keyClick(form.primeiro, Qt::Key_F2);
        QCOMPARE(form.Apagar()->text(), QStringLiteral("&Cancelar"));
        QVERIFY(form.primeiro->text().isEmpty());
        // F12 does nothing while inserting, so the window stays open.
        QTest::keyClick(form.primeiro, Qt::Key_F12); // Fechar is disabled while inserting
        QVERIFY(form.isVisible());
        form.primeiro->setText(QStringLiteral("novo"));
        // F3 saves the new row without raising a dialog or recording an error, and Fechar is
        // enabled again.
        QTest::keyClick(form.primeiro, Qt::Key_F3); // Salvar: an insert, with no statement text
        QVERIFY(form.Fechar()->isEnabled());
        QVERIFY(fx->dialogs->shown().empty());
        QVERIFY(fx->errors.isEmpty());

        // A command the window hides is not reached through its key.
        form.Inserir()->hide();
        // Queued before the click, so a confirmation the click asks for is answered yes.
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        QCOMPARE(form.Apagar()->text(), QStringLiteral("&Apagar"));
        // With Inserir hidden, F2 leaves the button as "&Apagar", so no insert started.
        QTest::keyClick(form.primeiro, Qt::Key_F2);
        QCOMPARE(form.Apagar()->text(), QStringLiteral("&Apagar"));

        QVERIFY(form.SqlPrincipal()->isOpen());
        // F12 now closes the window, which also closes SqlPrincipal.
        QTest::keyClick(form.primeiro, Qt::Key_F12);
        QVERIFY(!form.isVisible());
        QVERIFY(!form.SqlPrincipal()->isOpen()); // closing closes the Tag-0 queries
    }

    // ---- errors --------------------------------------------------------------------------------

    void errorHandlerCatchesEverything_data()
    {
        // kind picks what the button's action throws: a database error, a standard exception or an
        // int.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reported");
        QTest::newRow("database error") << 0 << "Botao: falhou no servidor";
        QTest::newRow("standard exception") << 1 << "Botao: fora do intervalo";
        QTest::newRow("anything else") << 2 << "Botao: erro desconhecido";
    }
    void errorHandlerCatchesEverything()
    {
        QFETCH(int, kind);
        QFETCH(QString, reported);
        TFormModelo form;
        // The action runs inside the form's error handling; each error is recorded in fx->errors
        // as the button name, a colon and the message.
        QToolButton *button =
            form.addToolButton(form.ToolBar2(), QStringLiteral("Botao"), QStringLiteral("&Botão"),
                               QStringLiteral("edit-undo"), QStyle::SP_ArrowBack, [kind] {
                                   if (kind == 0)
                                       throw data::DatabaseError(QStringLiteral("falhou no servidor"));
                                   if (kind == 1)
                                       throw std::out_of_range("fora do intervalo");
                                   // Neither a database error nor a standard exception, so it is
                                   // reported as "erro desconhecido".
                                   throw 42;
                               });
        button->click();
        // The first error leaves the button working, so the second click is reported the same way.
        button->click(); // and the program goes on
        QCOMPARE(fx->errors, (QStringList{reported, reported}));
        QVERIFY(!button->icon().isNull());
    }
};

// QTEST_MAIN sets up the QApplication the widgets need; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(WidgetsTest)
#include "test_widgets.moc"
