// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QObject;
class QWidget;

namespace orvel::data {
class Query;
}

namespace orvel::framework {

/// The kinds of controls the record-editing windows bind by name. A control's kind is its class:
///  - DataEdit (DataEdit), PlainEdit (any other QLineEdit: cleared, never filled nor bound),
///  - Memo (QPlainTextEdit), RichEdit (QTextEdit), DateTimePicker, LookupCombo,
///  - CheckBox (QCheckBox: "S"/"N"), ValueCheckBox, RadioGroup,
///  - ComboBox (any other QComboBox: its text) and SpinEdit (QAbstractSpinBox: its text).
enum class ControlKind {
    None,
    DataEdit,
    PlainEdit,
    Memo,
    RichEdit,
    DateTimePicker,
    LookupCombo,
    CheckBox,
    ValueCheckBox,
    RadioGroup,
    ComboBox,
    SpinEdit,
};

/// The binding convention: control name = column name = parameter name (ignoring case); the
/// name's first three letters give the value's type; the "Tag" of a control or dataset (a dynamic
/// property, 0 when absent) set to 1 keeps it out of every automatic step.
class ControlBinding
{
public:
    static constexpr const char *TagProperty = "Tag";

    static int tag(const QObject *object);
    static void setTag(QObject *object, int tag);

    /// A text control marked "as typed" (a dynamic property) reaches statements exactly as the
    /// clerk left it: blanks and line breaks are kept, nothing is trimmed (descriptions, remarks).
    /// Other data edits and memos are cleaned, and "str" values are made one line.
    static constexpr const char *AsTypedProperty = "AsTyped";
    static bool isAsTyped(const QObject *control);
    static void setAsTyped(QObject *control, bool asTyped = true);

    static ControlKind kindOf(const QWidget *widget);
    /// Kinds filled from the main query and bound into statements (every kind but PlainEdit).
    static bool isBound(ControlKind kind);

    /// The named controls under root, in the order they were created (depth first), of Tag 0 or
    /// not; the inner parts of a control are not listed.
    static QList<QWidget *> controls(const QWidget *root);
    /// The first Tag-0 bound control named like the parameter or column (ignoring case).
    static QWidget *boundControl(const QWidget *root, const QString &name);

    /// Shows the same-named column of the query's current row; throws when there is no column.
    static void fill(QWidget *control, const data::Query &query);
    /// Empties the control (first item of a radio group, unchecked boxes).
    static void clear(QWidget *control);
    /// The value a statement gets from the control; nullopt leaves the parameter unset (an empty
    /// date picker). Data edits and memos are cleaned first and show the cleaned text.
    static std::optional<QVariant> statementValue(QWidget *control);
    /// The value an opened query gets from the control.
    static std::optional<QVariant> queryValue(QWidget *control);
};

} // namespace orvel::framework
