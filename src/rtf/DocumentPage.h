// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageSetup.h"

class QTextDocument;

namespace orvel::rtf {

/// Page information carried by a QTextDocument: page setup, page header and page footer.
///
/// The header and footer are child QTextDocuments of the body, so they travel with the
/// document an editor holds and are written back with it. QTextDocument::clone() does not copy
/// them; use copy() for that.
class DocumentPage
{
public:
    static PageSetup pageSetup(const QTextDocument *body);
    static void setPageSetup(QTextDocument *body, const PageSetup &setup);

    /// The page header, or nullptr when the document has none and create is false.
    static QTextDocument *header(QTextDocument *body, bool create = false);
    static const QTextDocument *header(const QTextDocument *body);
    static QTextDocument *footer(QTextDocument *body, bool create = false);
    static const QTextDocument *footer(const QTextDocument *body);

    /// True when the header or footer exists and holds no text and no picture.
    static bool isBlank(const QTextDocument *part);

    /// Removes header and footer and forgets the page setup.
    static void clear(QTextDocument *body);

    /// Copies page setup, header and footer from one body to another.
    static void copy(const QTextDocument *from, QTextDocument *to);

    /// Number of pages the body fills on the page setup it carries.
    static int pageCount(QTextDocument *body);

    /// Twips per document unit: QTextDocument lengths are pixels at 96 dpi.
    static constexpr double kTwipsPerUnit = 15.0;
};

} // namespace orvel::rtf
