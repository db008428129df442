// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>

namespace orvel::report {

// The positioned things a laid-out page is made of. All coordinates are
// millimetres from the top-left corner of the paper. Items carry the name
// of the report item that produced them so that tests can find them.

/// One line of text; rect is the line's box (its top is the text's top).
struct TextRun
{
    QRectF rect;
    QString text;
    QString name;
    int font = 0; ///< index into Document::fonts
    Qt::Alignment alignment = Qt::AlignLeft;
};

/// A straight line; width in millimetres.
struct LineRun
{
    QPointF from;
    QPointF to;
    double width = 0.1;
    QString name;
};

/// A rectangle outline of the given pen width, or a filled box.
struct RectRun
{
    QRectF rect;
    double width = 0.1;
    bool filled = false;
    QString name;
};

/// A picture scaled into rect.
struct ImageRun
{
    QRectF rect;
    int image = 0; ///< index into Document::images
    QString name;
};

/// A bar code drawn as filled bars.
struct BarcodeRun
{
    QRectF box;
    QString data;
    QString name;
    double moduleWidth = 0; ///< narrow bar actually used, millimetres
    QList<QRectF> bars;
};

using Primitive = std::variant<TextRun, LineRun, RectRun, ImageRun, BarcodeRun>;

} // namespace orvel::report
