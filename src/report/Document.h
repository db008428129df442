// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/FontSpec.h"
#include "report/Page.h"
#include "report/ReportDefinition.h"

#include <QImage>

#include <vector>

namespace orvel::report {

/**
 * A laid-out report: the paper, the fonts and pictures its pages refer to,
 * and (unless the pages were streamed to a sink) the pages themselves.
 */
struct Document
{
    QString title;
    PageSetup page;
    std::vector<FontSpec> fonts;
    QList<QImage> images;
    std::vector<Page> pages;

    /// Index of the font in the table, added if new.
    int fontIndex(const FontSpec &spec);
    /// Index of the picture in the table, added if new (shared by cache key).
    int imageIndex(const QImage &image);
    QStringList allTexts() const;
};

} // namespace orvel::report
