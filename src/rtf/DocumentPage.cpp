// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentPage.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QVariant>

namespace orvel::rtf {

namespace {

// The page setup is stored on the body as a dynamic Qt property under this name, and the header
// and footer are found again by these object names.
const char kPageSetupProperty[] = "orvelRtfPageSetup";
const char kHeaderName[] = "orvel-rtf-header";
const char kFooterName[] = "orvel-rtf-footer";

// Only direct children are searched, so a document nested deeper is never taken for a header or
// footer; a null body gives nullptr.
QTextDocument *part(const QTextDocument *body, const char *name)
{
    if (!body)
        return nullptr;
    return body->findChild<QTextDocument *>(QLatin1StringView(name), Qt::FindDirectChildrenOnly);
}

QTextDocument *partOrNew(QTextDocument *body, const char *name, bool create)
{
    QTextDocument *doc = part(body, name);
    // The new part is parented to the body, so it is deleted with it. It takes the body's default
    // font so that its unformatted text matches the body.
    if (!doc && create && body) {
        doc = new QTextDocument(body);
        doc->setObjectName(QLatin1StringView(name));
        doc->setDefaultFont(body->defaultFont());
    }
    return doc;
}

void copyPart(const QTextDocument *from, QTextDocument *to, const char *name)
{
    // The target's old part is deleted first so that only one child keeps this name; when the
    // source has no such part, the target ends up without one.
    delete part(to, name);
    const QTextDocument *source = part(from, name);
    if (!source)
        return;
    QTextDocument *copy = source->clone(to);
    // The clone is named again so that part() can find it under the target.
    copy->setObjectName(QLatin1StringView(name));
}

} // namespace

PageSetup DocumentPage::pageSetup(const QTextDocument *body)
{
    if (body) {
        const QVariant v = body->property(kPageSetupProperty);
        // A body with no stored setup, or one passed through clear(), yields the default A4 page.
        if (v.canConvert<PageSetup>())
            return v.value<PageSetup>();
    }
    return PageSetup();
}

void DocumentPage::setPageSetup(QTextDocument *body, const PageSetup &setup)
{
    if (body)
        body->setProperty(kPageSetupProperty, QVariant::fromValue(setup));
}

QTextDocument *DocumentPage::header(QTextDocument *body, bool create)
{
    return partOrNew(body, kHeaderName, create);
}

const QTextDocument *DocumentPage::header(const QTextDocument *body)
{
    return part(body, kHeaderName);
}

QTextDocument *DocumentPage::footer(QTextDocument *body, bool create)
{
    return partOrNew(body, kFooterName, create);
}

const QTextDocument *DocumentPage::footer(const QTextDocument *body)
{
    return part(body, kFooterName);
}

bool DocumentPage::isBlank(const QTextDocument *doc)
{
    if (!doc)
        return true;
    // Any child frame, such as a table, counts as content. Otherwise only text made of whitespace
    // is blank, and a picture's object character is not whitespace.
    if (doc->rootFrame()->childFrames().size() > 0)
        return false;
    return doc->toRawText().trimmed().isEmpty();
}

void DocumentPage::clear(QTextDocument *body)
{
    if (!body)
        return;
    delete part(body, kHeaderName);
    delete part(body, kFooterName);
    // Setting an invalid QVariant removes the dynamic property, so pageSetup() falls back to the
    // default.
    body->setProperty(kPageSetupProperty, QVariant());
}

void DocumentPage::copy(const QTextDocument *from, QTextDocument *to)
{
    // Copying onto itself would delete the parts before reading them, so that case is skipped.
    if (!from || !to || from == to)
        return;
    setPageSetup(to, pageSetup(from));
    copyPart(from, to, kHeaderName);
    copyPart(from, to, kFooterName);
}

int DocumentPage::pageCount(QTextDocument *body)
{
    if (!body)
        return 0;
    const PageSetup p = pageSetup(body);
    const QSizeF savedSize = body->pageSize();
    // Lay the text out on the page's text area: the frame margins stand for the page margins.
    QTextFrameFormat root = body->rootFrame()->frameFormat();
    const QTextFrameFormat savedRoot = root;
    root.setLeftMargin(p.marginLeft / kTwipsPerUnit);
    root.setRightMargin(p.marginRight / kTwipsPerUnit);
    root.setTopMargin(p.marginTop / kTwipsPerUnit);
    root.setBottomMargin(p.marginBottom / kTwipsPerUnit);
    body->rootFrame()->setFrameFormat(root);
    // Twips become document units by dividing by 15: the default A4 width of 11906 gives about
    // 793.7, and its 1701 left margin about 113.4.
    body->setPageSize(QSizeF(p.paperWidth / kTwipsPerUnit, p.paperHeight / kTwipsPerUnit));
    const int pages = body->pageCount();
    // Both the frame format and the page size are restored, so counting leaves the body's own
    // settings as they were.
    body->rootFrame()->setFrameFormat(savedRoot);
    body->setPageSize(savedSize);
    return pages;
}

} // namespace orvel::rtf
