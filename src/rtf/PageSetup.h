// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QPageLayout>

namespace orvel::rtf {

/// Page size and margins of a document, in twips (1/1440 inch) as RTF keeps them.
class PageSetup
{
public:
    /// A4 portrait with the margins the court's documents use (3 cm left, 2 cm elsewhere).
    PageSetup() = default;
    /// What an RTF file means when it states no page size or margins (US Letter, 1.25"/1").
    static PageSetup rtfDefaults();

    int paperWidth = 11906;
    int paperHeight = 16838;
    int marginLeft = 1701;
    int marginRight = 1134;
    int marginTop = 1134;
    int marginBottom = 1134;
    int headerDistance = 709; ///< from the top edge to the header's top
    int footerDistance = 709; ///< from the bottom edge to the footer's bottom
    bool landscape = false;

    /// Width available to the text, in twips.
    int textWidth() const;

    QPageLayout toPageLayout() const;
    static PageSetup fromPageLayout(const QPageLayout &layout);

    bool operator==(const PageSetup &) const = default;
};

} // namespace orvel::rtf

Q_DECLARE_METATYPE(orvel::rtf::PageSetup)
