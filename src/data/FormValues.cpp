// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormValues.h"

#include "DatabaseError.h"
#include "DateText.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace orvel::data {

namespace {

QVariant nullValue()
{
    // A null QVariant that still has the QString type: isNull() is true, yet the value carries a
    // type.
    return QVariant(QMetaType::fromType<QString>());
}

QString oneLine(QString text)
{
    // CRLF is replaced first, so a Windows line break becomes one blank rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString prefixOf(const QString &name)
{
    // Prefix matching ignores case, so "IntId" and "intid" both give "int".
    return name.left(3).toLower();
}

} // namespace

ValueType typeByPrefix(const QString &name)
{
    const QString p = prefixOf(name);
    if (p == u"int")
        return ValueType::Integer;
    // "bol" values are kept as text; statementValue later sends only their first character.
    if (p == u"str" || p == u"bol")
        return ValueType::String;
    if (p == u"dta")
        return ValueType::DateTime;
    if (p == u"num" || p == u"mon")
        return ValueType::Float;
    return ValueType::Unknown;
}

QVariant convertValue(ValueType type, const QString &text)
{
    switch (type) {
    case ValueType::String:
    case ValueType::Unknown: return text;
    case ValueType::Integer: {
        const QString t = text.trimmed();
        // "0" takes a shortcut to the same qlonglong 0 that parsing would give.
        if (t.isEmpty() || t == u"0")
            return qlonglong(0);
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
        return v;
    }
    case ValueType::Float:
    case ValueType::Currency: {
        // When the text holds a comma, its points are taken as thousands separators, so "1.234,56"
        // becomes "1234.56". Without a comma the text is parsed as it is, so "1.234" reads as
        // 1.234.
        QString t = text.trimmed();
        if (t.isEmpty())
            return 0.0;
        // "1.234,56" and "1234.56" both read as numbers.
        if (t.contains(u','))
            t = t.remove(u'.').replace(u',', u'.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
        return v;
    }
    case ValueType::Date: {
        // Blank text gives a typed null rather than an error.
        if (text.trimmed().isEmpty())
            return nullValue();
        const auto d = DateText::parseDate(text);
        if (!d)
            throw DatabaseError(QStringLiteral("'%1' não é uma data válida").arg(text));
        return *d;
    }
    case ValueType::Time: {
        // A blank time gives the string "00:00", not a QTime.
        if (text.trimmed().isEmpty())
            return QStringLiteral("00:00");
        // Tries "H:mm:ss" first and falls back to "H:mm", so both "9:05" and "9:05:30" are read.
        // The hour may have one digit, but minutes need two.
        const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm:ss")).isValid()
                            ? QTime::fromString(text.trimmed(), QStringLiteral("H:mm:ss"))
                            : QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
        if (!t.isValid())
            throw DatabaseError(QStringLiteral("'%1' não é uma hora válida").arg(text));
        return t;
    }
    case ValueType::DateTime: {
        if (text.trimmed().isEmpty())
            return nullValue();
        const auto dt = DateText::parseDateTime(text);
        if (!dt)
            throw DatabaseError(QStringLiteral("'%1' não é uma data válida").arg(text));
        return *dt;
    }
    // An empty text gives an empty string.
    case ValueType::FixedChar: return text.left(1);
    }
    // Reached only by a value outside the listed enumerators.
    return text;
}

QVariant statementValue(const QString &name, const QVariant &value, bool isSet)
{
    const QString p = prefixOf(name);
    // Unset, invalid and null values are all handled alike as null.
    const bool isNull = !isSet || !value.isValid() || value.isNull();
    if (p == u"str") {
        if (isNull)
            return nullValue();
        const QString text = value.toString();
        if (text.isEmpty())
            return nullValue();
        // An empty string also becomes NULL, so "" and no value at all are sent the same way.
        return oneLine(text);
    }
    if (p == u"bol") {
        if (isNull)
            return nullValue();
        // A real bool first becomes "True" or "False", so "T" or "F" is sent. Other values send
        // the first character of their text, and an empty text sends an empty string.
        const QString text = value.typeId() == QMetaType::Bool
                                 ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                 : value.toString();
        return text.left(1);
    }
    if (p == u"mon") {
        if (isNull)
            return nullValue();
        if (value.typeId() == QMetaType::QString)
            return convertValue(ValueType::Currency, value.toString());
        return value.toDouble();
    }
    if (p == u"dta") {
        if (isNull)
            return nullValue();
        QDateTime dt;
        switch (value.typeId()) {
        // A QDate is sent unchanged as a date.
        case QMetaType::QDate: return value.toDate();
        case QMetaType::QDateTime: dt = value.toDateTime(); break;
        default: {
            const QString text = value.toString();
            if (text.trimmed().isEmpty())
                return nullValue();
            const auto parsed = DateText::parseDateTime(text);
            // Unreadable text is passed on unchanged instead of throwing.
            if (!parsed)
                return text; // the server reports what it cannot read as a date
            // Trimmed text shorter than 11 characters cannot hold a time part. "05/03/2024" has 10
            // characters and is sent as a date, while "5/3/2024 9:00" has 13 and is sent as a
            // timestamp.
            if (text.trimmed().size() < 11)
                return parsed->date();
            dt = *parsed;
            break;
        }
        }
        // A date-time without time of day is written as a date, as its text has no time part.
        if (dt.time() == QTime(0, 0))
            return dt.date();
        return dt;
    }
    if (p == u"int") {
        if (isNull)
            return nullValue();
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return nullValue();
            bool ok = false;
            const qlonglong v = text.toLongLong(&ok);
            if (!ok)
                throw DatabaseError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
            return v;
        }
        // Values that are not text go through toLongLong, and a value that cannot be converted
        // gives 0.
        return value.toLongLong();
    }
    // Names with the "num" prefix have no branch above, so they arrive here along with every name
    // without a known prefix.
    if (!isSet) {
        if (name.compare(QStringLiteral("indice"), Qt::CaseInsensitive) == 0)
            return nullValue();
        return QString(); // an empty string literal
    }
    // A set value is returned even when it is null, unlike in the prefixed branches.
    return value;
}

} // namespace orvel::data
