// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rtf/RtfReader.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace orvel::rtf::test {

/// A small RTF document: fonts 0 Arial, 1 Times New Roman; colours 1 red, 2 blue.
inline QByteArray wrap(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
           + body + "}";
}

inline std::unique_ptr<QTextDocument> load(const QByteArray &rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    RtfReader::read(QByteArrayView(rtf), doc.get());
    return doc;
}

inline QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(RTF_FIXTURES_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

/// Character format of the first character of the first occurrence of text.
inline QTextCharFormat formatOf(const QTextDocument *doc, const QString &text)
{
    const int at = int(doc->toPlainText().indexOf(text));
    if (at < 0)
        return QTextCharFormat();
    QTextCursor c(const_cast<QTextDocument *>(doc));
    c.setPosition(at + 1);
    return c.charFormat();
}

/// Plain text as compared with a word processor's: line ends, trailing blanks, a byte-order
/// mark, blank lines at either end and the indentation of list bullets do not count.
inline QString normalised(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.trimmed().startsWith(u'\u2022'))
            line = line.trimmed();
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return lines.join(u'\n');
}

inline QTextBlock blockWith(const QTextDocument *doc, const QString &text)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.text().contains(text))
            return b;
    }
    return QTextBlock();
}

} // namespace orvel::rtf::test
