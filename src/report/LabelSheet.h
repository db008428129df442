// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Document.h"
#include "report/LabelData.h"
#include "report/ReportDefinition.h"

#include <array>
#include <optional>

namespace orvel::report {

/**
 * An A4 sheet of 14 process labels, two columns by seven rows. Each filled
 * position prints five lines of text in Tahoma 8 pt (or the closest font
 * installed) and a Code 39 bar code of the process number; empty positions
 * stay blank. Label outlines are not printed.
 *
 * Positions are millimetres from the top-left corner of the printable area
 * (6.35 mm margins); positions are numbered 1 to 14, odd ones on the left.
 */
class LabelSheet
{
public:
    static constexpr int PositionCount = 14;
    static constexpr double Margin = 6.35;

    explicit LabelSheet(const QString &stateAbbreviation);

    void setLabel(int position, const LabelData &label);
    void clear(int position);
    void clearAll();
    const std::optional<LabelData> &label(int position) const;

    Report report() const;
    Document layout(const QDateTime &printedAt = {}) const;

    static QRectF outline(int position);
    static QRectF barcodeBox(int position);
    /// Left edge and top of the position's first text line.
    static QPointF textOrigin(int position);
    /// Offsets of the five text lines below the first.
    static constexpr std::array<double, 5> LineOffsets{0.0, 4.498, 8.996, 13.494, 17.728};

    static QString processLine(const QString &processNumber);
    static QString requesterLine(const QString &requester);
    static QString subjectLine(const QString &subject);
    static QString originLine(const QString &municipality, const QString &stateAbbreviation);
    static QString registrationLine(const QDate &date);

private:
    QString m_state;
    std::array<std::optional<LabelData>, PositionCount> m_labels;
};

} // namespace orvel::report
