// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace orvel::data {

/// The program's date texts: dates "dd/mm/yyyy", timestamps "dd/mm/yyyy hh:nn:ss".
namespace DateText {

QString formatDate(const QDate &date);
QString formatDateTime(const QDateTime &dateTime);
/// Reads "dd/mm/yyyy" (day and month may have one digit); nullopt when it is not a valid date.
std::optional<QDate> parseDate(const QString &text);
/// Reads "dd/mm/yyyy", "dd/mm/yyyy hh:nn" or "dd/mm/yyyy hh:nn:ss"; a bare date is midnight.
std::optional<QDateTime> parseDateTime(const QString &text);
/// ISO forms the server reads whatever its DateStyle is.
QString isoDate(const QDate &date);
QString isoDateTime(const QDateTime &dateTime);

} // namespace DateText
} // namespace orvel::data
