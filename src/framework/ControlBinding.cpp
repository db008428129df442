// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlBinding.h"

#include "DataEdit.h"
#include "DateTimePicker.h"
#include "FormValues.h"
#include "LookupCombo.h"
#include "Query.h"
#include "RadioGroup.h"
#include "ValueCheckBox.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace orvel::framework {

using data::convertValue;
using data::typeByPrefix;

namespace {

// A column text that starts with this date is shown as an empty field in data edits and date
// pickers.
const QString EmptyDate = QStringLiteral("30/12/1899");

QString yesNo(bool checked)
{
    // Plain check boxes store "S" when checked and "N" when not; fill checks for "S" when reading
    // them back.
    return checked ? QStringLiteral("S") : QStringLiteral("N");
}

/// A column's text as the controls show it: dates "dd/mm/yyyy", timestamps with the time,
/// booleans "True"/"False", numbers with the decimal comma.
QString columnText(const QVariant &value)
{
    // A non-null double gets up to 15 significant digits with a decimal comma, so 1234.5 becomes
    // "1234,5"; any other value, including a null double, goes through displayText.
    if (value.typeId() == QMetaType::Double && !value.isNull())
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    return data::displayText(value);
}

// A depth-first walk over the children in their child order, which gives controls in creation
// order; top-level windows are skipped entirely.
void collect(const QWidget *parent, QList<QWidget *> &out)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        const ControlKind kind = ControlBinding::kindOf(w);
        const QString name = w->objectName();
        if (kind != ControlKind::None) {
            // Controls without a name, or with Qt's internal "qt_" names, are left out because the
            // name is what binds a control to a column.
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                out.append(w);
            continue; // the inner parts of a control are not controls of the window
        }
        // Item views are not entered, so widgets inside grids and lists never count as controls of
        // the window.
        if (qobject_cast<QAbstractItemView *>(w))
            continue;
        // A container that is neither a control nor an item view is searched for the controls
        // inside it.
        collect(w, out);
    }
}

} // namespace

int ControlBinding::tag(const QObject *object)
{
    // A null object or a missing property both give 0, because an invalid QVariant converts to 0.
    return object ? object->property(TagProperty).toInt() : 0;
}

void ControlBinding::setTag(QObject *object, int tag)
{
    if (object)
        object->setProperty(TagProperty, tag);
}

bool ControlBinding::isAsTyped(const QObject *control)
{
    // A missing property reads as false, so controls are cleaned unless marked.
    return control && control->property(AsTypedProperty).toBool();
}

void ControlBinding::setAsTyped(QObject *control, bool asTyped)
{
    if (control)
        control->setProperty(AsTypedProperty, asTyped);
}

ControlKind ControlBinding::kindOf(const QWidget *w)
{
    if (!w)
        return ControlKind::None;
    // DataEdit derives from QLineEdit, so it has to be tested before the generic line-edit case or
    // it would be taken for a PlainEdit.
    if (qobject_cast<const DataEdit *>(w))
        return ControlKind::DataEdit;
    if (qobject_cast<const QLineEdit *>(w))
        return ControlKind::PlainEdit;
    if (qobject_cast<const QPlainTextEdit *>(w))
        return ControlKind::Memo;
    if (qobject_cast<const QTextEdit *>(w))
        return ControlKind::RichEdit;
    if (qobject_cast<const DateTimePicker *>(w))
        return ControlKind::DateTimePicker;
    if (qobject_cast<const LookupCombo *>(w))
        return ControlKind::LookupCombo;
    if (qobject_cast<const ValueCheckBox *>(w))
        return ControlKind::ValueCheckBox;
    if (qobject_cast<const QCheckBox *>(w))
        return ControlKind::CheckBox;
    if (qobject_cast<const RadioGroup *>(w))
        return ControlKind::RadioGroup;
    if (qobject_cast<const QComboBox *>(w))
        return ControlKind::ComboBox;
    if (qobject_cast<const QAbstractSpinBox *>(w))
        return ControlKind::SpinEdit;
    return ControlKind::None;
}

bool ControlBinding::isBound(ControlKind kind)
{
    // PlainEdit is recognised only so that clear can empty it; it is never filled from a query or
    // written into a statement.
    return kind != ControlKind::None && kind != ControlKind::PlainEdit;
}

QList<QWidget *> ControlBinding::controls(const QWidget *root)
{
    QList<QWidget *> out;
    if (root)
        collect(root, out);
    return out;
}

QWidget *ControlBinding::boundControl(const QWidget *root, const QString &name)
{
    for (QWidget *w : controls(root)) {
        // Only Tag-0 controls of a bound kind qualify, and names are compared ignoring case; if
        // two controls share a name, the first one in depth-first order wins.
        if (tag(w) == 0 && isBound(kindOf(w)) && w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

void ControlBinding::fill(QWidget *control, const data::Query &query)
{
    const QString name = control->objectName();
    const ControlKind kind = kindOf(control);
    if (!isBound(kind))
        return;
    const QVariant value = query.value(name); // throws when the column is missing
    const QString text = columnText(value);
    switch (kind) {
    case ControlKind::DataEdit: {
        auto *edit = static_cast<DataEdit *>(control);
        // Columns whose names start with "mon" keep the edit's current length limit; other columns
        // take the column's field size, or 32767 when the size is not positive.
        if (!name.startsWith(QLatin1String("mon"), Qt::CaseInsensitive)) {
            const int size = query.fieldSize(name);
            edit->setMaxLength(size > 0 ? size : 32767);
        }
        // The empty-date marker shows as an empty field.
        edit->setText(text.startsWith(EmptyDate) ? QString() : text);
        // Putting the cursor at the start makes a long value show its beginning.
        edit->setCursorPosition(0);
        break;
    }
    case ControlKind::Memo: static_cast<QPlainTextEdit *>(control)->setPlainText(text); break;
    case ControlKind::RichEdit: static_cast<QTextEdit *>(control)->setPlainText(text); break;
    case ControlKind::DateTimePicker: {
        auto *picker = static_cast<DateTimePicker *>(control);
        // A null value clears the picker, and real date or date-time values are set directly; any
        // other type goes in as text, with the empty-date marker shown as empty.
        if (value.isNull())
            picker->clear();
        else if (value.typeId() == QMetaType::QDate)
            picker->setDate(value.toDate());
        else if (value.typeId() == QMetaType::QDateTime)
            picker->setDateTime(value.toDateTime());
        else
            picker->setText(text.startsWith(EmptyDate) ? QString() : text);
        break;
    }
    case ControlKind::LookupCombo: static_cast<LookupCombo *>(control)->setValue(text); break;
    // Only the exact text "S" checks the box; any other text leaves it unchecked.
    case ControlKind::CheckBox: static_cast<QCheckBox *>(control)->setChecked(text == u"S"); break;
    case ControlKind::ValueCheckBox: static_cast<ValueCheckBox *>(control)->setValue(text); break;
    case ControlKind::RadioGroup: static_cast<RadioGroup *>(control)->setValue(text); break;
    case ControlKind::ComboBox: {
        auto *combo = static_cast<QComboBox *>(control);
        // findText returns -1 when there is no exact match, so the combo shows no selection; an
        // editable combo still shows the text.
        const int i = combo->findText(text);
        combo->setCurrentIndex(i);
        if (i < 0 && combo->isEditable())
            combo->setEditText(text);
        break;
    }
    case ControlKind::SpinEdit:
        // A QSpinBox takes the value cut to int and a QDoubleSpinBox takes it as a double; other
        // spin box classes keep their current value.
        if (auto *spin = qobject_cast<QSpinBox *>(control))
            spin->setValue(int(value.toLongLong()));
        else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(control))
            dspin->setValue(value.toDouble());
        break;
    case ControlKind::None:
    case ControlKind::PlainEdit: break;
    }
}

void ControlBinding::clear(QWidget *control)
{
    switch (kindOf(control)) {
    case ControlKind::DataEdit:
    // A DataEdit is a QLineEdit, so both kinds are emptied the same way; plain edits are cleared
    // here even though they are never filled.
    case ControlKind::PlainEdit: static_cast<QLineEdit *>(control)->clear(); break;
    case ControlKind::Memo: static_cast<QPlainTextEdit *>(control)->clear(); break;
    case ControlKind::RichEdit: static_cast<QTextEdit *>(control)->clear(); break;
    case ControlKind::DateTimePicker: static_cast<DateTimePicker *>(control)->clear(); break;
    case ControlKind::LookupCombo: static_cast<LookupCombo *>(control)->clearValue(); break;
    case ControlKind::CheckBox:
    case ControlKind::ValueCheckBox: static_cast<QCheckBox *>(control)->setChecked(false); break;
    // A radio group goes back to its first item, not to having nothing chosen.
    case ControlKind::RadioGroup: static_cast<RadioGroup *>(control)->setItemIndex(0); break;
    case ControlKind::ComboBox: {
        auto *combo = static_cast<QComboBox *>(control);
        // Index -1 leaves nothing selected; an editable combo also needs its typed text cleared.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->clearEditText();
        break;
    }
    case ControlKind::SpinEdit:
        if (auto *spin = qobject_cast<QSpinBox *>(control))
            spin->setValue(spin->minimum());
        else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(control))
            dspin->setValue(dspin->minimum());
        break;
    case ControlKind::None: break;
    }
}

std::optional<QVariant> ControlBinding::statementValue(QWidget *control)
{
    const QString name = control->objectName();
    // The first three letters of the control's name choose the type each text is converted to.
    const auto type = typeByPrefix(name);
    switch (kindOf(control)) {
    case ControlKind::DataEdit: {
        auto *edit = static_cast<DataEdit *>(control);
        // As-typed controls skip cleaning, so blanks and line breaks reach the statement
        // unchanged.
        if (isAsTyped(control))
            return convertValue(type, edit->text());
        // For example, "  a    b " is cleaned to "a  b"; the cleaned text is written back only
        // when it differs, so the clerk sees exactly what is stored.
        const QString text = DataEdit::cleaned(edit->text());
        if (text != edit->text())
            edit->setText(text);
        return convertValue(type, text);
    }
    case ControlKind::Memo: {
        auto *memo = static_cast<QPlainTextEdit *>(control);
        if (isAsTyped(control))
            return convertValue(type, memo->toPlainText());
        const QString text = DataEdit::cleaned(memo->toPlainText());
        if (text != memo->toPlainText())
            memo->setPlainText(text);
        return convertValue(type, text);
    }
    // Rich edits contribute their plain text uncleaned.
    case ControlKind::RichEdit: return convertValue(type, static_cast<QTextEdit *>(control)->toPlainText());
    case ControlKind::DateTimePicker: {
        auto *picker = static_cast<DateTimePicker *>(control);
        // An empty picker gives nullopt, so the parameter stays unset instead of receiving empty
        // text.
        if (picker->isEmpty())
            return std::nullopt;
        return convertValue(type, picker->text());
    }
    case ControlKind::LookupCombo: return convertValue(type, static_cast<LookupCombo *>(control)->value());
    // A plain check box gives "S" or "N" with no type conversion.
    case ControlKind::CheckBox: return yesNo(static_cast<QCheckBox *>(control)->isChecked());
    // A value check box gives its own checked or unchecked value, without conversion.
    case ControlKind::ValueCheckBox: return static_cast<ValueCheckBox *>(control)->value();
    case ControlKind::RadioGroup: return convertValue(type, static_cast<RadioGroup *>(control)->value());
    case ControlKind::ComboBox: return convertValue(type, static_cast<QComboBox *>(control)->currentText());
    case ControlKind::SpinEdit:
        // The spin box text is trimmed of surrounding blanks before it is converted.
        return convertValue(type, static_cast<QAbstractSpinBox *>(control)->text().trimmed());
    case ControlKind::PlainEdit:
    case ControlKind::None: break;
    }
    // Plain edits and non-controls give nullopt.
    return std::nullopt;
}

// Unlike statementValue, nothing is cleaned or written back, a picker always gives its text even
// when empty, and rich edits, pickers and radio groups are not converted.
std::optional<QVariant> ControlBinding::queryValue(QWidget *control)
{
    const QString name = control->objectName();
    const auto type = typeByPrefix(name);
    switch (kindOf(control)) {
    case ControlKind::DataEdit: return convertValue(type, static_cast<DataEdit *>(control)->text());
    case ControlKind::Memo: return convertValue(type, static_cast<QPlainTextEdit *>(control)->toPlainText());
    case ControlKind::RichEdit: return static_cast<QTextEdit *>(control)->toPlainText();
    case ControlKind::DateTimePicker: return static_cast<DateTimePicker *>(control)->text();
    case ControlKind::LookupCombo: return convertValue(type, static_cast<LookupCombo *>(control)->value());
    case ControlKind::CheckBox:
    // Here value check boxes also give "S" or "N" rather than their own values.
    case ControlKind::ValueCheckBox: return yesNo(static_cast<QCheckBox *>(control)->isChecked());
    case ControlKind::RadioGroup: return static_cast<RadioGroup *>(control)->value();
    case ControlKind::ComboBox: return convertValue(type, static_cast<QComboBox *>(control)->currentText());
    case ControlKind::SpinEdit:
        return convertValue(type, static_cast<QAbstractSpinBox *>(control)->text().trimmed());
    case ControlKind::PlainEdit:
    case ControlKind::None: break;
    }
    return std::nullopt;
}

} // namespace orvel::framework
