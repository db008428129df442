// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Primitive.h"

#include <QStringList>

#include <vector>

namespace orvel::report {

/// One laid-out page: its number and its primitives in painting order.
struct Page
{
    int number = 0;
    std::vector<Primitive> items;

    /// Every text run's text, top to bottom, left to right.
    QStringList texts() const;
    /// The text runs produced by the named item, in page order.
    std::vector<TextRun> textsNamed(const QString &name) const;
    /// The first text run whose text equals the given text, if any.
    const TextRun *findText(const QString &text) const;
    std::vector<BarcodeRun> barcodes() const;
};

} // namespace orvel::report
