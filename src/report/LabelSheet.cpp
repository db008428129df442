// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/LabelSheet.h"

#include "report/MemoryRowSource.h"
#include "report/ReportEngine.h"

namespace orvel::report {

namespace {

constexpr double OutlineWidth = 88.9;
constexpr double OutlineHeight = 32.015;
constexpr double BarcodeWidth = 35.454;
constexpr double BarcodeHeight = 11.906;

// Outline and text tops are per row (0 to 6); bar code tops are per position because in rows 4 and
// 5 the right label's code sits 0.529 mm lower than the left one.
constexpr std::array<double, 7> OutlineTops{14.288, 48.683, 83.079, 116.681, 151.077, 184.680, 218.017};
constexpr std::array<double, 7> TextTops{15.610, 49.742, 84.138, 118.269, 152.400, 186.002, 219.340};
constexpr std::array<double, LabelSheet::PositionCount> BarcodeTops{
    33.602,  33.602,  67.469,  67.469,  101.600, 101.600, 135.996,
    135.996, 169.334, 169.863, 202.936, 203.465, 236.803, 236.803};

// Positions run 1 to 14; the public methods ignore other numbers or return an empty result.
bool validPosition(int position)
{
    return position >= 1 && position <= LabelSheet::PositionCount;
}

// Positions pair into rows: 1 and 2 give row 0, 13 and 14 give row 6.
int rowOf(int position)
{
    return (position - 1) / 2;
}

bool leftColumn(int position)
{
    return position % 2 == 1;
}

} // namespace

LabelSheet::LabelSheet(const QString &stateAbbreviation)
    : m_state(stateAbbreviation)
{
}

// An out-of-range position is silently ignored; a filled position is replaced.
void LabelSheet::setLabel(int position, const LabelData &label)
{
    if (validPosition(position))
        m_labels[std::size_t(position - 1)] = label;
}

void LabelSheet::clear(int position)
{
    if (validPosition(position))
        m_labels[std::size_t(position - 1)].reset();
}

void LabelSheet::clearAll()
{
    for (auto &label : m_labels)
        label.reset();
}

const std::optional<LabelData> &LabelSheet::label(int position) const
{
    // The static empty optional gives an invalid position a reference that cannot dangle.
    static const std::optional<LabelData> none;
    return validPosition(position) ? m_labels[std::size_t(position - 1)] : none;
}

QRectF LabelSheet::outline(int position)
{
    if (!validPosition(position))
        return {};
    // The right column starts at 103.981; the left one at 1.852, except positions 11 and 13 at
    // 2.381.
    double left = 103.981;
    if (leftColumn(position))
        left = (position == 11 || position == 13) ? 2.381 : 1.852;
    return QRectF(left, OutlineTops[std::size_t(rowOf(position))], OutlineWidth, OutlineHeight);
}

QRectF LabelSheet::barcodeBox(int position)
{
    if (!validPosition(position))
        return {};
    double left = 157.427;
    // Bar code left edge: 157.427 on the right, 55.298 on the left, except position 11 at 55.827.
    if (leftColumn(position))
        left = position == 11 ? 55.827 : 55.298;
    return QRectF(left, BarcodeTops[std::size_t(position - 1)], BarcodeWidth, BarcodeHeight);
}

QPointF LabelSheet::textOrigin(int position)
{
    if (!validPosition(position))
        return {};
    // The text starts 1.588 mm inside a left outline at 1.852 and 2.382 mm inside a right one
    // (106.363 - 103.981).
    return QPointF(leftColumn(position) ? 3.440 : 106.363, TextTops[std::size_t(rowOf(position))]);
}

QString LabelSheet::processLine(const QString &processNumber)
{
    // The last four digits of a process number are its year.
    const qsizetype split = qMax<qsizetype>(0, processNumber.size() - 4);
    // Example: "12345678" splits at 4 into "PROCESSO N. º 1234/5678"; with four or fewer
    // characters the split is 0, so the slash comes first.
    return QStringLiteral("PROCESSO N. º ") + processNumber.left(split) + QLatin1Char('/')
           + processNumber.mid(split);
}

QString LabelSheet::requesterLine(const QString &requester)
{
    return QStringLiteral("REQUERENTE: ") + requester;
}

QString LabelSheet::subjectLine(const QString &subject)
{
    // Only the subject is upper-cased; requester and municipality print as given.
    return QStringLiteral("ASSUNTO: ") + subject.toUpper();
}

QString LabelSheet::originLine(const QString &municipality, const QString &stateAbbreviation)
{
    return QStringLiteral("ORIGEM: ") + municipality + QStringLiteral(" - ") + stateAbbreviation;
}

QString LabelSheet::registrationLine(const QDate &date)
{
    // An invalid date leaves only the prefix.
    if (!date.isValid())
        return QStringLiteral("REGISTRO: ");
    // Each part is zero-padded to two digits, and the year is taken modulo 100.
    return QStringLiteral("REGISTRO: ") + QString::number(date.day()).rightJustified(2, QLatin1Char('0'))
           + QLatin1Char('.') + QString::number(date.month()).rightJustified(2, QLatin1Char('0'))
           + QLatin1Char('.') + QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
}

// All positions share one detail band of 281.782 mm; each filled position adds five text labels
// and one bar code, using the labels held when report() is called.
Report LabelSheet::report() const
{
    Report r;
    r.title = QStringLiteral("Etiquetas");
    r.page.orientation = QPageLayout::Portrait;
    r.page.margins = QMarginsF(Margin, Margin, Margin, Margin);
    r.font = FontSpec{QStringLiteral("Tahoma"), 8.0};
    r.detail.height = 281.782;
    const FontSpec barcodeFont{QStringLiteral("Courier New"), 8.0};

    for (int position = 1; position <= PositionCount; ++position) {
        const std::optional<LabelData> &data = m_labels[std::size_t(position - 1)];
        // Empty positions add no items, so they print blank.
        if (!data)
            continue;
        const QString n = QString::number(position);
        const QPointF origin = textOrigin(position);
        const QRectF box = outline(position);
        const QRectF barcode = barcodeBox(position);
        // Text stays inside the label; the last line stops short of the bar code.
        const double textWidth = box.right() - origin.x() - 0.5;
        const double lastWidth = barcode.left() - origin.x() - 1.0;
        const QStringList texts{
            processLine(data->processNumber),
            requesterLine(data->requester),
            subjectLine(data->subject),
            originLine(data->municipality, m_state),
            registrationLine(data->registrationDate),
        };
        const QStringList names{QStringLiteral("lbProcesso"), QStringLiteral("lbRequerente"),
                                QStringLiteral("lbAssunto"), QStringLiteral("lbOrigem"),
                                QStringLiteral("lbRegistro")};
        for (int line = 0; line < 5; ++line) {
            // The position number is appended to each name (lbProcesso3), which keeps the names
            // distinct across the sheet.
            r.detail.add(ReportItem::label(texts.at(line), origin.x(),
                                           origin.y() + LineOffsets[std::size_t(line)],
                                           line == 4 ? lastWidth : textWidth)
                             .named(names.at(line) + n));
        }
        const QString number = data->processNumber;
        ReportItem code = ReportItem::barcode39(QString(), barcode);
        // The expression captures a copy of the process number, so the bar code text does not come
        // from the row source, whose only field is "folha".
        code.expression = [number](const ReportContext &) { return number; };
        code.font = barcodeFont;
        code.name = QStringLiteral("barcode") + n;
        r.detail.add(std::move(code));
    }
    return r;
}

Document LabelSheet::layout(const QDateTime &printedAt) const
{
    const Report sheet = report();
    // One detail line carries all fourteen positions.
    MemoryRowSource one({QStringLiteral("folha")}, {{QVariant(1)}});
    ReportEngine engine(sheet);
    // setPrintedAt is called only for a valid time; otherwise the engine keeps its own.
    if (printedAt.isValid())
        engine.setPrintedAt(printedAt);
    return engine.layout(one);
}

} // namespace orvel::report
