// SPDX-License-Identifier: GPL-3.0-or-later
// Times loading and saving a generated 1 MB RTF document: long formatted text in the verbose
// style word processors write, a 4-column table and an embedded PNG picture.
//   bench_rtf [runs]

#include "rtf/PlainText.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace {

// Builds a 260 × 260 PNG. The red channel comes from a linear congruential sequence (the top 8
// bits of each new seed), and green and blue follow x and y. The fixed starting seed gives the
// same pixels on every run.
QByteArray picture()
{
    // A noisy picture so that PNG cannot squeeze it to nothing (about 100 KB).
    QImage img(260, 260, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            img.setPixel(x, y, qRgb(int(seed >> 24), (x * 3) & 255, (y * 5) & 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Appends formatted paragraphs after a fixed header and the picture until the text reaches target
// bytes. The result is therefore at least target long and overshoots by at most one paragraph or
// one 40-row table, plus the closing brace.
QByteArray generate(qsizetype target)
{
    const QByteArray pard =
        "\\pard\\plain \\s0\\rtlch\\af7\\afs24\\alang1081 \\ltrch\\lang1046\\langfe2052\\hich\\af4"
        "\\loch\\nowidctlpar\\hyphpar0\\ltrpar\\cf0\\f4\\fs22\\lang1046\\kerning1\\dbch\\af7\\langfe2052";
    QByteArray rtf =
        "{\\rtf1\\ansi\\deff4\\adeflang1025\n{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
        "{\\f4\\fnil\\fprq0\\fcharset0 Arial;}{\\f7\\fnil\\fprq2\\fcharset0 DejaVu Sans;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;}\n"
        "\\paperh16838\\paperw11906\\margl1701\\margr1134\\margt1134\\margb1134\\sectd"
        "{\\header\\pard\\qc{\\b PODER JUDICI\\u193\\'c1RIO}\\par}\n";
    // The spare 4096 bytes absorb part of the last block's overshoot.
    rtf.reserve(target + 4096);
    const QByteArray png = picture();
    // The PNG goes in as hex text, two characters per byte, in lines of 128 characters, so a
    // picture of about 100 KB adds about 200 KB.
    rtf += pard + "\\qc{{\\*\\shppict{\\pict\\pngblip\\picwgoal1800\\pichgoal1800\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        rtf += hex.mid(i, 128) + '\n';
    rtf += "}}}\\par\n";

    const QByteArray row =
        "\\trowd\\trql\\trpaddl0\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrl\\brdrs\\brdrw10\\brdrcf1"
        "\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\clbrdrr\\brdrs\\brdrw10\\brdrcf1\\cellx2268"
        "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\cellx4536"
        "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\cellx6804"
        "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\cellx9071";
    int paragraph = 0;
    while (rtf.size() < target) {
        ++paragraph;
        // Paragraphs 100, 300, 500 and so on become a 40-row table of four cells. The continue
        // skips the text paragraph, so those numbers never appear in the text.
        if (paragraph % 200 == 100) {
            for (int r = 0; r < 40; ++r) {
                rtf += row;
                for (int c = 0; c < 4; ++c)
                    rtf += pard + "\\intbl\\ql{\\loch Processo " + QByteArray::number(r * 4 + c)
                           + " a\\u231\\'e7\\u227\\'e3o}\\cell";
                rtf += "\\row\n";
            }
            continue;
        }
        rtf += pard
               + "\\qj\\fi709\\sa113{\\loch Encaminho a Vossa Excel\\u234\\'eancia, para as "
                 "provid\\u234\\'eancias "
                 "cab\\u237\\'edveis, os processos }{\\loch\\b <<NUMERO DO DOCUMENTO>>}{\\loch  cuja "
                 "}{\\loch\\i "
                 "tramita\\u231\\'e7\\u227\\'e3o}{\\loch  dever\\u225\\'e1 ser conclu\\u237\\'edda em "
                 "}{\\loch\\ul cinco dias}"
                 "{\\loch\\cf2  pendentes de an\\u225\\'e1lise}{\\loch  desde mar\\u231\\'e7o \\u8212\\'97 "
                 "par\\u225\\'e1grafo "
               + QByteArray::number(paragraph) + ".}\n\\par ";
    }
    rtf += "}";
    return rtf;
}

// The list is taken by value, so sorting leaves the caller's list alone. For an even count it
// returns the upper of the two middle values, index 2 of 4. The list must not be empty.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A count that atoi cannot read gives 0, which is raised to 1, so every median has at least
    // one value.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QByteArray rtf = generate(1024 * 1024);

    QList<double> loads;
    QList<double> saves;
    QByteArray written;
    int characters = 0;
    // Each run loads into a fresh QTextDocument; characters and written keep the values from the
    // last run.
    for (int i = 0; i < runs; ++i) {
        QTextDocument doc;
        QElapsedTimer t;
        t.start();
        orvel::rtf::RtfReader::read(QByteArrayView(rtf), &doc);
        loads.append(t.nsecsElapsed() / 1e6);
        characters = doc.characterCount();
        t.restart();
        written = orvel::rtf::RtfWriter::write(&doc);
        saves.append(t.nsecsElapsed() / 1e6);
    }
    QList<double> reloads;
    // The reload pass reads the writer's own output, so its cost can be set beside the cost of
    // loading the word-processor style input.
    for (int i = 0; i < runs; ++i) {
        QTextDocument doc;
        QElapsedTimer t;
        t.start();
        orvel::rtf::RtfReader::read(QByteArrayView(written), &doc);
        reloads.append(t.nsecsElapsed() / 1e6);
    }
    std::printf("bench_rtf: input %lld bytes, %d characters, %d runs (median ms)\n",
                static_cast<long long>(rtf.size()), characters, runs);
    std::printf("  load  word-processor RTF  %8.1f ms\n", median(loads));
    std::printf("  save  Orvel RTF (%lld bytes) %8.1f ms\n", static_cast<long long>(written.size()),
                median(saves));
    std::printf("  load  Orvel RTF           %8.1f ms\n", median(reloads));
    return 0;
}
