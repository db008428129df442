// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Page.h"

#include <algorithm>

namespace orvel::report {

// Collects the text runs, then sorts them: tops within 0.5 of each other count as one line,
// ordered by left edge; stable_sort keeps painting order for runs with equal positions.
QStringList Page::texts() const
{
    std::vector<const TextRun *> runs;
    for (const Primitive &p : items) {
        if (const auto *t = std::get_if<TextRun>(&p))
            runs.push_back(t);
    }
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun *a, const TextRun *b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const TextRun *t : runs)
        out << t->text;
    return out;
}

// Copies the runs in painting order; the result is empty when no run carries the name.
std::vector<TextRun> Page::textsNamed(const QString &name) const
{
    std::vector<TextRun> out;
    for (const Primitive &p : items) {
        if (const auto *t = std::get_if<TextRun>(&p); t && t->name == name)
            out.push_back(*t);
    }
    return out;
}

// The pointer refers into items, so it stays valid only while the page is alive and unchanged.
const TextRun *Page::findText(const QString &text) const
{
    for (const Primitive &p : items) {
        if (const auto *t = std::get_if<TextRun>(&p); t && t->text == text)
            return t;
    }
    return nullptr;
}

// Copies of the bar code runs, in painting order.
std::vector<BarcodeRun> Page::barcodes() const
{
    std::vector<BarcodeRun> out;
    for (const Primitive &p : items) {
        if (const auto *b = std::get_if<BarcodeRun>(&p))
            out.push_back(*b);
    }
    return out;
}

} // namespace orvel::report
