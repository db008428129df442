// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Document.h"

namespace orvel::report {

/**
 * Receives pages as the layout finishes them. The document passed along
 * holds the paper, fonts and pictures the page refers to (its page list is
 * not filled). A sink that paints each page at once keeps memory flat
 * however many pages the report has.
 */
class PageSink
{
public:
    virtual ~PageSink();
    virtual void addPage(const Document &resources, Page page) = 0;
};

} // namespace orvel::report
