// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportItem.h"

namespace orvel::report {

// Width 0 picks AutoSize, so label("Total", 10, 2) sizes its box to the text; any positive width
// picks Clip, which cuts the text at the box's right edge.
ReportItem ReportItem::label(const QString &text, double x, double y, double width, double height)
{
    ReportItem item;
    item.kind = ItemKind::Text;
    item.text = text;
    item.box = QRectF(x, y, width, height);
    item.fit = width > 0 ? TextFit::Clip : TextFit::AutoSize;
    return item;
}

// The item's name is set to the field, so its primitives are identified by the field name unless a
// later named() call replaces it.
ReportItem ReportItem::dataField(const QString &field, double x, double y, double width, double height)
{
    ReportItem item;
    item.kind = ItemKind::Field;
    item.field = field;
    item.name = field;
    item.box = QRectF(x, y, width, height);
    item.fit = width > 0 ? TextFit::Clip : TextFit::AutoSize;
    return item;
}

// Same fit rule as label: a positive width gives Clip, 0 gives AutoSize.
ReportItem ReportItem::computed(ValueFunction function, double x, double y, double width, double height)
{
    ReportItem item;
    item.kind = ItemKind::Expression;
    item.expression = std::move(function);
    item.box = QRectF(x, y, width, height);
    item.fit = width > 0 ? TextFit::Clip : TextFit::AutoSize;
    return item;
}

// The box has zero height; thickness lives in lineWidthPt and is in points, while the box is in
// millimetres.
ReportItem ReportItem::rule(double x, double y, double width, double thicknessPt)
{
    ReportItem item;
    item.kind = ItemKind::Rule;
    item.box = QRectF(x, y, width, 0);
    item.lineWidthPt = thicknessPt;
    return item;
}

// Mirror of rule(): the box has zero width and the height gives the length.
ReportItem ReportItem::verticalRule(double x, double y, double height, double thicknessPt)
{
    ReportItem item;
    item.kind = ItemKind::Rule;
    item.box = QRectF(x, y, 0, height);
    item.lineWidthPt = thicknessPt;
    return item;
}

// Leaves filled false, so the frame is an outline until filled is set.
ReportItem ReportItem::frame(const QRectF &box, double thicknessPt)
{
    ReportItem item;
    item.kind = ItemKind::Frame;
    item.box = box;
    item.lineWidthPt = thicknessPt;
    return item;
}

ReportItem ReportItem::picture(const QImage &image, const QRectF &box)
{
    ReportItem item;
    item.kind = ItemKind::Image;
    item.image = image;
    item.box = box;
    return item;
}

// Only the field is stored; the bar width and the readable text under the bars keep their member
// defaults.
ReportItem ReportItem::barcode39(const QString &field, const QRectF &box)
{
    ReportItem item;
    item.kind = ItemKind::Barcode;
    item.field = field;
    item.box = box;
    return item;
}

// Returns *this so setters chain; on a dataField this overrides the name it copied from the field.
ReportItem &ReportItem::named(const QString &itemName)
{
    name = itemName;
    return *this;
}

ReportItem &ReportItem::withFont(const FontSpec &spec)
{
    font = spec;
    return *this;
}

ReportItem &ReportItem::withAlignment(Qt::Alignment align)
{
    alignment = align;
    return *this;
}

ReportItem &ReportItem::withFormat(const QString &displayFormat)
{
    format = displayFormat;
    return *this;
}

ReportItem &ReportItem::withFit(TextFit textFit)
{
    fit = textFit;
    return *this;
}

// Writes the same member a label uses for its static text, so on a label this replaces the text
// itself.
ReportItem &ReportItem::withPrefix(const QString &prefix)
{
    text = prefix;
    return *this;
}

ReportItem &ReportItem::withSuffix(const QString &textAfter)
{
    suffix = textAfter;
    return *this;
}

ReportItem &ReportItem::when(Condition condition)
{
    printWhen = std::move(condition);
    return *this;
}

ReportItem &ReportItem::withCsvHeading(const QString &heading)
{
    csvHeading = heading;
    return *this;
}

// Barcode is excluded, even though it can print its data under the bars.
bool ReportItem::isText() const
{
    return kind == ItemKind::Text || kind == ItemKind::Field || kind == ItemKind::Expression;
}

bool ReportItem::isData() const
{
    return kind == ItemKind::Field || kind == ItemKind::Expression;
}

} // namespace orvel::report
