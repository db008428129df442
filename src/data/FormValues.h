// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace orvel::data {

/// Value types of the record-editing windows' binding convention.
enum class ValueType { String, Integer, Float, Currency, Date, Time, DateTime, FixedChar, Unknown };

/// Type given by the first three letters of a control, column or parameter name: "int" integer,
/// "str" string, "dta" date and time, "num"/"mon" floating point, "bol" string; otherwise Unknown.
ValueType typeByPrefix(const QString &name);

/// Converts a control's text to a typed value: integers (empty or "0" give 0; other text must be
/// a decimal integer, else DatabaseError), floats (empty gives 0; comma or point as decimal
/// separator), dates "dd/mm/yyyy" and date-times (empty gives null), times (empty gives "00:00"),
/// fixed characters (first character), strings and unknown types unchanged.
QVariant convertValue(ValueType type, const QString &text);

/// The value a command's parameter is sent with, by the first three letters of its name, so that
/// it means what the record-editing windows' literals mean:
///  - "str": unset or empty gives NULL, else the text with every line break made one blank;
///  - "bol": unset or null gives NULL, else the first character ("True" gives "T");
///  - "mon": unset or null gives NULL, else the number;
///  - "dta": unset or null gives NULL, else a date (no time of day) or a timestamp;
///  - "int": unset or empty gives NULL, else the integer;
///  - other names: the value as it is; when unset, an empty string, except "indice" (NULL).
/// `isSet` false means no control gave the parameter a value.
QVariant statementValue(const QString &name, const QVariant &value, bool isSet);

} // namespace orvel::data
