// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace orvel::rtf::test {

/// Runs one input through everything the program does with stored RTF: read, list markers,
/// write, read the output back, write again, with hidden text out of sight and then shown.
/// Returns what went wrong, or an empty string.
///
/// The output must be 7-bit, balanced, read back complete, and a second write must give the
/// same bytes as the first.
QString fuzzOne(QByteArrayView input);

} // namespace orvel::rtf::test
