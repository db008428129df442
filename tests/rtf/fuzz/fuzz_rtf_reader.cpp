// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the RTF reader and writer:
//   fuzz_rtf_reader -max_total_time=60 CORPUS_DIR tests/rtf/corpus tests/rtf/fixtures

#include "RtfFuzzOne.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString error =
        orvel::rtf::test::fuzzOne(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "rtf fuzz: %s\n", error.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}
