// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/FontSpec.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace orvel::report {

class ReportContext;

/// What an item prints.
enum class ItemKind {
    Text,       ///< static text
    Field,      ///< a field of the band's row, formatted
    Expression, ///< a value computed by a function (counts, totals, page number ...)
    Rule,       ///< a straight line of a given thickness
    Frame,      ///< a rectangle outline (or a filled box)
    Image,      ///< a picture scaled into its box
    Barcode,    ///< a Code 39 bar code of a field or expression, drawn as bars
};

/// How text behaves against its box.
enum class TextFit {
    AutoSize, ///< the box is as wide as the text (the box width is ignored)
    Clip,     ///< one line, cut at the box's right edge
    Wrap,     ///< word-wrapped within the box width; the band grows to fit
};

using ValueFunction = std::function<QVariant(const ReportContext &)>;
using Condition = std::function<bool(const ReportContext &)>;

/**
 * One thing printed in a band, placed in millimetres from the band's
 * top-left corner. Built with the static makers and the chainable setters:
 * @code
 * band.add(ReportItem::field("dtaenvio", 30.7, 2.1).withFormat("dd/mm/yyyy"));
 * @endcode
 */
struct ReportItem
{
    ItemKind kind = ItemKind::Text;
    QString name;   ///< identifies the item's primitives (tests, CSV)
    QRectF box;     ///< millimetres; width 0 = auto (text) or band width (rules)
    QString text;   ///< static text, or the prefix printed before a value
    QString suffix; ///< printed after a value
    QString field;  ///< the field of a Field or Barcode item
    QString format; ///< display format ("dd/mm/yyyy", "#,##0.00" ...)
    ValueFunction expression;
    std::optional<FontSpec> font; ///< unset: the band's, else the report's font
    Qt::Alignment alignment = Qt::AlignLeft;
    TextFit fit = TextFit::AutoSize;
    double lineWidthPt = 1.0; ///< rule and frame thickness in points
    bool filled = false;      ///< frames: fill instead of outline
    QImage image;
    double narrowBarMm = 0.254; ///< Code 39 narrow bar (wide bars are twice as wide)
    bool humanReadable = true;  ///< print the bar code's data under the bars
    Condition printWhen;        ///< unset: always printed
    QString csvHeading;         ///< overrides the heading found over a detail column

    static ReportItem label(const QString &text, double x, double y, double width = 0, double height = 0);
    static ReportItem dataField(const QString &field, double x, double y, double width = 0,
                                double height = 0);
    static ReportItem computed(ValueFunction function, double x, double y, double width = 0,
                               double height = 0);
    /// A horizontal rule whose top edge is at y; width 0 spans the band.
    static ReportItem rule(double x, double y, double width, double thicknessPt);
    /// A vertical rule whose left edge is at x.
    static ReportItem verticalRule(double x, double y, double height, double thicknessPt);
    static ReportItem frame(const QRectF &box, double thicknessPt);
    static ReportItem picture(const QImage &image, const QRectF &box);
    static ReportItem barcode39(const QString &field, const QRectF &box);

    ReportItem &named(const QString &itemName);
    ReportItem &withFont(const FontSpec &spec);
    ReportItem &withAlignment(Qt::Alignment align);
    ReportItem &withFormat(const QString &displayFormat);
    ReportItem &withFit(TextFit textFit);
    ReportItem &withPrefix(const QString &prefix);
    ReportItem &withSuffix(const QString &text);
    ReportItem &when(Condition condition);
    ReportItem &withCsvHeading(const QString &heading);

    bool isText() const;
    bool isData() const; ///< a Field or Expression: a value that changes per row
};

} // namespace orvel::report
