// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfFuzzOne.h"

#include "rtf/MarkerScanner.h"
#include "rtf/PlainText.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QTextDocument>

namespace orvel::rtf::test {

namespace {

// Runs the reader, marker scanner and plain-text pass on one input without keeping their results.
// Then it checks the writer's output byte by byte and through a second read and write. The first
// failing check names the result.
QString fuzzOne(QByteArrayView input, const RtfReader::Options &options)
{
    QTextDocument first;
    RtfReader::read(input, &first, options);
    MarkerScanner::scan(&first);
    PlainText::readable(&first);

    const QByteArray written = RtfWriter::write(&first);
    int depth = 0;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const char c = written.at(i);
        if (static_cast<unsigned char>(c) >= 0x80)
            return QStringLiteral("8-bit byte in output at %1").arg(i);
        // A backslash skips the byte after it, so escaped braces and backslashes do not count
        // towards the depth.
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            return QStringLiteral("unbalanced output at %1").arg(i);
    }
    if (depth != 0)
        return QStringLiteral("unclosed groups in output");

    QTextDocument second;
    const RtfReader::Result r = RtfReader::read(QByteArrayView(written), &second, options);
    if (!r.isRtf || !r.complete)
        return QStringLiteral("own output not read back completely");
    if (second.toPlainText() != first.toPlainText())
        return QStringLiteral("text changed on round trip");
    // Writing the reread document must give exactly the same bytes, so the writer's output is a
    // fixed point.
    if (RtfWriter::write(&second) != written)
        return QStringLiteral("second write differs from the first");
    return QString();
}

} // namespace

// Runs with default options first, then with hidden text shown. A failure in the second run is
// tagged so the two can be told apart.
QString fuzzOne(QByteArrayView input)
{
    // Hidden text out of sight and shown: the editor offers both.
    RtfReader::Options options;
    const QString hidden = fuzzOne(input, options);
    if (!hidden.isEmpty())
        return hidden;
    options.showHiddenText = true;
    const QString shown = fuzzOne(input, options);
    return shown.isEmpty() ? QString() : shown + QStringLiteral(" (hidden text shown)");
}

} // namespace orvel::rtf::test
