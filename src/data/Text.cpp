// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text.h"

#include <QCryptographicHash>
#include <QLocale>

namespace orvel::data {

// The marker byte and 15 digest bytes make 16 bytes, so toHex gives the 32 digits; the 16th MD5
// byte is dropped.
QString passwordDigest(const QString &password)
{
    // The password travels as UTF-8, the same bytes the server's md5() sees for the same text.
    const QByteArray md5 = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5);
    QByteArray bytes;
    bytes.reserve(16);
    bytes.append(';');
    bytes.append(md5.left(15));
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

QString retiraAcento(const QString &text)
{
    static const QString from = QStringLiteral("ÁÀÃÂÊÉÍÓÕÚÇ");
    static const QString to = QStringLiteral("AAAAEEIOOUC");
    // Upper-casing comes first so lower-case accented letters become the capitals the table below
    // matches, for example "ção" gives "ÇÃO", then "CAO".
    QString s = QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(text).trimmed();
    for (int i = 0; i < from.size(); ++i)
        s.replace(from[i], to[i]);
    s = s.trimmed();
    // One replace pass only halves a run of blanks: four blanks become two, then one, so it
    // repeats until no pair is left.
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s;
}

QString normalizeMarker(const QString &marker)
{
    QString s = retiraAcento(marker);
    if (s.startsWith(QStringLiteral("<<"))) {
        // The size checks keep the markers themselves: "<< NOME >>" loses the blank at index 2,
        // then the one before ">>", giving "<<NOME>>".
        while (s.size() > 2 && s[2] == u' ')
            s.remove(2, 1);
    }
    if (s.endsWith(QStringLiteral(">>"))) {
        while (s.size() > 3 && s[s.size() - 3] == u' ')
            s.remove(s.size() - 3, 1);
    }
    return s;
}

} // namespace orvel::data
