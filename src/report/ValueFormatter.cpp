// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ValueFormatter.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace orvel::report {

namespace {

// Built once on first use as a function-local static and shared by every call; callers copy it
// before changing number options.
const QLocale &brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

/// Length of the run of character c at position i (case-insensitive).
qsizetype runLength(const QString &format, qsizetype i, QChar c)
{
    qsizetype n = 0;
    // Characters are lowered before comparing, so c must be lower case and "DD" counts as one run
    // with "dd".
    while (i + n < format.size() && format.at(i + n).toLower() == c)
        ++n;
    return n;
}

// Only 0, #, comma and point qualify, and an empty format does not, so a missing or date-like
// format falls back to default text.
bool isNumericFormat(const QString &format)
{
    for (const QChar c : format) {
        if (c != QLatin1Char('0') && c != QLatin1Char('#') && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    }
    return !format.isEmpty();
}

} // namespace

QString ValueFormatter::formatDateTime(const QDateTime &value, const QString &format)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    // Set only by an h run and cleared by every other letter run; literals and separators leave it
    // alone, so "hh:mm" prints minutes while "dd/mm" prints the month.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar raw = format.at(i);
        const QChar c = raw.toLower();
        // Quoted text is copied verbatim up to the same quote character; an unclosed quote copies
        // the rest of the format. E.g. "dd 'de' mmmm" puts the literal de between the day and the
        // month name.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(raw, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const qsizetype n = runLength(format, i, c);
        if (c == QLatin1Char('d')) {
            if (n >= 4)
                out += brazil().dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 3)
                out += brazil().dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += n == 2 ? twoDigits(date.day()) : QString::number(date.day());
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            // Only one or two m letters become minutes after an hour; "h:mmm" still prints the
            // short month name.
            if (afterHour && n <= 2) {
                out += n == 2 ? twoDigits(time.minute()) : QString::number(time.minute());
            } else if (n >= 4) {
                out += brazil().monthName(date.month(), QLocale::LongFormat);
            } else if (n == 3) {
                out += brazil().monthName(date.month(), QLocale::ShortFormat);
            } else {
                out += n == 2 ? twoDigits(date.month()) : QString::number(date.month());
            }
            afterHour = false;
        } else if (c == QLatin1Char('y')) {
            // One or two y letters both give two digits (2006 → "06"); three or more give the full
            // year.
            out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            out += n == 2 ? twoDigits(time.hour()) : QString::number(time.hour());
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            out += n == 2 ? twoDigits(time.minute()) : QString::number(time.minute());
            afterHour = false;
        } else if (c == QLatin1Char('s')) {
            out += n == 2 ? twoDigits(time.second()) : QString::number(time.second());
            afterHour = false;
        } else if (c == QLatin1Char('z')) {
            // Any z run, even a single z, prints milliseconds padded to three digits.
            out += QString::number(time.msec()).rightJustified(3, QLatin1Char('0'));
            afterHour = false;
        } else {
            // Unrecognised characters are copied as the whole run consumed below.
            out += format.mid(i, n);
        }
        // Each run is consumed whole, so "dddd" is one token, not four single days.
        i += n;
    }
    return out;
}

QString ValueFormatter::formatNumber(double value, const QString &format)
{
    // Decimals are counted after the first point: "#,##0.00" has its point at index 5 in 8
    // characters, giving 2. Any comma turns grouping on; with the Brazilian locale 1234.5 becomes
    // "1.234,50".
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(format.size() - point - 1);
    const bool thousands = format.contains(QLatin1Char(','));
    QLocale locale = brazil();
    if (!thousands)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    else
        locale.setNumberOptions({});
    return locale.toString(value, 'f', decimals);
}

QString ValueFormatter::format(const QVariant &value, const QString &format)
{
    // Null and invalid values print as empty text before any type dispatch.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A date is promoted to midnight and a time is given a fixed date, so each reuses
        // formatDateTime with its own default format.
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)),
                              format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(),
                              format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format);
    case QMetaType::QTime:
        return formatDateTime(QDateTime(QDate(2000, 1, 1), value.toTime()),
                              format.isEmpty() ? QStringLiteral("hh:nn:ss") : format);
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Integers use the format only when it is purely numeric; otherwise plain digits without
        // grouping are printed.
        if (isNumericFormat(format))
            return formatNumber(value.toDouble(), format);
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        if (isNumericFormat(format))
            return formatNumber(value.toDouble(), format);
        const double d = value.toDouble();
        // Finite whole doubles below 1e15 print as integers (42.0 → "42"); the finiteness test
        // keeps NaN and infinity from the qlonglong conversion. Other values use 15 significant
        // digits with a comma decimal, so 0.1 + 0.2 prints "0,3".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
        QLocale locale = brazil();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(d, 'g', 15);
    }
    default: return value.toString();
    }
}

} // namespace orvel::report
