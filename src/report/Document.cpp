// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Document.h"

namespace orvel::report {

// Equal specs (FontSpec's defaulted ==) share one entry, and new ones are appended, so indexes
// already handed out stay valid.
int Document::fontIndex(const FontSpec &spec)
{
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] == spec)
            return int(i);
    }
    fonts.push_back(spec);
    return int(fonts.size() - 1);
}

int Document::imageIndex(const QImage &image)
{
    // Images match by cacheKey, so only copies of the same QImage share an entry; an identical
    // picture loaded separately is added again.
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (images.at(i).cacheKey() == image.cacheKey())
            return int(i);
    }
    images.append(image);
    return int(images.size() - 1);
}

QStringList Document::allTexts() const
{
    QStringList out;
    for (const Page &p : pages)
        out += p.texts();
    return out;
}

} // namespace orvel::report
