// SPDX-License-Identifier: GPL-3.0-or-later
// Times the document editor on a 1 MB RTF document made by repeating the body of the court letter
// a word processor wrote (tests/rtf/fixtures/oficio.rtf: header, table, list, markers): loading it
// into the editor, saving it, and the marker check that saving a template or composing runs.
//   bench_documento_editor [runs]

#include "EditorRtf.h"
#include "ValidaVariaveis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using orvel::documento::EditorRtf;

namespace {

/// The fixture's body (after its page header group) repeated until the document reaches target.
QByteArray generate(const QByteArray &rtf, qsizetype target)
{
    qsizetype start = rtf.lastIndexOf("{\\header");
    int depth = 0;
    for (; start < rtf.size(); ++start) {
        if (rtf[start] == '\\') {
            ++start; // an escaped brace is text
            continue;
        }
        if (rtf[start] == '{')
            ++depth;
        else if (rtf[start] == '}' && --depth == 0)
            break;
    }
    ++start;
    const qsizetype end = rtf.lastIndexOf('}');
    const QByteArray head = rtf.left(start);
    const QByteArray body = rtf.mid(start, end - start);
    QByteArray out = head;
    out.reserve(target + body.size() + 16);
    while (out.size() < target)
        out += body + "\\par\n";
    out += "}";
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Tempo
{
    double parede = 0; ///< elapsed, ms
    double cpu = 0;    ///< processor time of this process, ms (the machine may be shared)
};

Tempo timeIt(const std::function<void()> &step)
{
    QElapsedTimer t;
    const std::clock_t c = std::clock();
    t.start();
    step();
    return {double(t.nsecsElapsed()) / 1e6, double(std::clock() - c) * 1000.0 / CLOCKS_PER_SEC};
}

QString linha(const std::vector<Tempo> &tempos)
{
    std::vector<double> parede, cpu;
    for (const Tempo &t : tempos) {
        parede.push_back(t.parede);
        cpu.push_back(t.cpu);
    }
    return QString::asprintf("%.1f | %.1f", median(parede), median(cpu));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QFile file(QStringLiteral(ORVEL_SOURCE_DIR "/tests/rtf/fixtures/oficio.rtf"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_documento_editor: fixture missing\n");
        return 1;
    }
    const QByteArray rtf = generate(file.readAll(), 1024 * 1024);

    std::vector<Tempo> load, save, check;
    QByteArray saved;
    int characters = 0;
    for (int i = 0; i < runs; ++i) {
        EditorRtf editor;
        editor.resize(900, 700);
        load.push_back(timeIt([&] {
            if (!editor.loadRtf(rtf))
                std::fprintf(stderr, "bench_documento_editor: not read\n");
        }));
        characters = int(editor.plainText().size());
        save.push_back(timeIt([&] { saved = editor.saveRtf(); }));
        check.push_back(timeIt([&] {
            if (!orvel::documento::ValidaVariaveis(editor))
                std::fprintf(stderr, "bench_documento_editor: markers refused\n");
        }));
    }
    std::printf("| step | time (ms) | processor time (ms) |\n|---|---:|---:|\n");
    std::printf("| load into the editor (%lld bytes, %d characters) | %s |\n",
                static_cast<long long>(rtf.size()), characters, qPrintable(linha(load)));
    std::printf("| save from the editor (%lld bytes) | %s |\n", static_cast<long long>(saved.size()),
                qPrintable(linha(save)));
    std::printf("| check and normalise every marker | %s |\n", qPrintable(linha(check)));
    return 0;
}
