// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"

#include <QRegularExpression>

namespace orvel::data::DateText {

QString formatDate(const QDate &date)
{
    // An invalid date gives an empty string, which is also what a blank date field holds.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatDateTime(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

std::optional<QDate> parseDate(const QString &text)
{
    // Anchored with optional blanks on both sides, so "5/3/2024" matches with day 5 and month 3.
    // Day and month accept any one or two digits, so "31/02/2024" is rejected only by the QDate
    // check below.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate takes year, month and day, the reverse of the captured order.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    // The time parts nest: minutes need hours, seconds need minutes, and a fraction needs seconds.
    // Only the first three fraction digits are captured; any further digits are matched and
    // dropped.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (m.capturedLength(4) > 0) {
        int ms = 0;
        if (m.capturedLength(7) > 0)
            ms = m.captured(7).leftJustified(3, u'0').toInt();
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0, ms);
        if (!time.isValid())
            return std::nullopt;
    }
    // Text without a time group keeps the midnight QTime set above.
    return QDateTime(date, time);
}

QString isoDate(const QDate &date)
{
    // There is no validity check here, so an invalid date gives an empty string.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString isoDateTime(const QDateTime &dateTime)
{
    // Milliseconds are always written, as in "2024-03-05 14:30:00.000".
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace orvel::data::DateText
