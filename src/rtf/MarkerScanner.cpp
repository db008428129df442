// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkerScanner.h"

#include "PlainText.h"

#include <QTextDocument>

namespace orvel::rtf {

QString MarkerScanner::normaliseName(const QString &name)
{
    // Decomposition splits an accented letter into its base letter and a non-spacing mark, and the
    // loop drops the mark. "destinatário" becomes "destinatario"; toUpper and simplified then give
    // "DESTINATARIO", with blanks trimmed and collapsed.
    const QString decomposed = name.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c;
    }
    return out.toUpper().simplified();
}

QString MarkerScanner::normalise(const QString &markerText)
{
    // The delimiters are stripped only when present, so "nome" and "<<nome>>" both give
    // "<<NOME>>".
    QString name = markerText;
    if (name.startsWith(QLatin1StringView("<<")))
        name.remove(0, 2);
    if (name.endsWith(QLatin1StringView(">>")))
        name.chop(2);
    return QStringLiteral("<<") + normaliseName(name) + QStringLiteral(">>");
}

QList<Marker> MarkerScanner::scan(const QString &text)
{
    QList<Marker> markers;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1StringView("<<"), from);
        if (open < 0)
            break;
        Marker m;
        m.position = int(open);
        const qsizetype close = text.indexOf(QLatin1StringView(">>"), open + 2);
        // Without a closing ">>" the marker runs to the end of the text and the scan stops, so no
        // later "<<" is reported.
        if (close < 0) {
            m.length = int(text.size() - open);
            m.text = text.mid(open);
            m.valid = false;
            markers.append(m);
            break;
        }
        m.length = int(close + 2 - open);
        m.text = text.mid(open, m.length);
        const QStringView name = QStringView(m.text).mid(2, m.length - 4);
        m.valid = !name.contains(u'\n') && !name.contains(u'\r') && !name.contains(QChar::ParagraphSeparator)
                  && !name.contains(QChar::LineSeparator) && !name.contains(QLatin1StringView("<<"));
        if (m.valid) {
            m.normal = normalise(m.text);
            from = close + 2;
        } else {
            // Resuming just behind an invalid marker's "<<" lets an inner marker be found. In
            // "<<a<<b>>" the first marker's name holds "<<" and is invalid, and the second marker
            // starts at 3 as "<<b>>".
            from = open + 2;
        }
        markers.append(m);
    }
    return markers;
}

QList<Marker> MarkerScanner::scan(const QTextDocument *doc)
{
    return scan(PlainText::text(doc));
}

bool MarkerScanner::normaliseInPlace(QTextDocument *doc, Marker *invalid)
{
    if (!doc)
        return true;
    // Rewriting changes lengths, so scan again after each replacement from the same place.
    int from = 0;
    for (;;) {
        const QString text = PlainText::text(doc);
        // Each replacement changes the text's length, so the scan restarts from behind the last
        // rewritten marker. The offset is added back below.
        const QList<Marker> markers = scan(text.mid(from));
        if (markers.isEmpty())
            return true;
        Marker m = markers.first();
        m.position += from;
        if (!m.valid) {
            if (invalid)
                *invalid = m;
            // Markers before the invalid one have already been rewritten when false is returned.
            return false;
        }
        if (m.normal != m.text)
            PlainText::replace(doc, m.position, m.length, m.normal);
        // Continuing behind the normal form skips the marker just written.
        from = m.position + int(m.normal.size());
    }
}

} // namespace orvel::rtf
