// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CsvExporter.h"

#include "report/ReportEngine.h"
#include "report/TextMeasurer.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace orvel::report {

namespace {

// Starting distance for the nearest-left-edge fallback in headingIn: only headings whose left edge
// lies less than 15 mm from the value's left edge can be chosen that way.
constexpr double HeadingTolerance = 15.0; // mm between a heading's and its column's left edges

// Repeated trailing colons are all removed: "Setor ::" becomes "Setor".
QString cleanLabel(QString text)
{
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Items share a line when their tops differ by less than 3; tops of 10.0 and 12.5 match, but 10
// and 13 do not.
bool sameLine(const ReportItem &a, const ReportItem &b)
{
    const double aTop = a.box.y();
    const double bTop = b.box.y();
    return qAbs(aTop - bTop) < 3.0;
}

/// Items of the band that print values, left to right.
std::vector<int> dataItems(const ReportBand &band)
{
    std::vector<int> out;
    for (int i = 0; i < int(band.items.size()); ++i) {
        if (band.items[std::size_t(i)].isData())
            out.push_back(i);
    }
    // The stable sort keeps band order for items with the same left edge.
    std::stable_sort(out.begin(), out.end(), [&band](int a, int b) {
        return band.items[std::size_t(a)].box.x() < band.items[std::size_t(b)].box.x();
    });
    return out;
}

/// The static text that labels a value: the nearest one to its left on its line.
const ReportItem *labelOf(const ReportBand &band, const ReportItem &item)
{
    // Takes the rightmost Text item that lies strictly to the left of the value on its line;
    // returns null when there is none.
    const ReportItem *best = nullptr;
    for (const ReportItem &other : band.items) {
        if (other.kind != ItemKind::Text || !sameLine(other, item) || other.box.x() >= item.box.x())
            continue;
        if (!best || other.box.x() > best->box.x())
            best = &other;
    }
    return best;
}

/// True when the text is a label of a value on its line rather than a column heading.
bool isValueLabel(const ReportBand &band, const ReportItem &text)
{
    // Only the nearest item to the right of the text on its line decides the result. A text with
    // nothing to its right is treated as a heading.
    const ReportItem *nearest = nullptr;
    for (const ReportItem &other : band.items) {
        if (&other == &text || !other.isText() || !sameLine(other, text) || other.box.x() <= text.box.x())
            continue;
        if (!nearest || other.box.x() < nearest->box.x())
            nearest = &other;
    }
    return nearest && nearest->isData();
}

/// Horizontal extent of an item in millimetres (auto-sized texts are measured).
std::pair<double, double> extent(const ReportItem &item, const FontSpec &bandFont, TextMeasurer &measurer)
{
    // An explicit width is used as it is. Otherwise, Text items are measured in their own font or
    // the band's font, and any other kind is assumed to be 20 mm wide.
    if (item.box.width() > 0)
        return {item.box.x(), item.box.right()};
    const FontSpec font = item.font ? *item.font : bandFont;
    const double width = item.kind == ItemKind::Text ? measurer.widthMm(font, item.text) : 20.0;
    return {item.box.x(), item.box.x() + width};
}

/// The column heading over a detail item: the heading text overlapping it most,
/// else the one whose left edge is nearest.
const ReportItem *headingIn(const ReportBand &band, const FontSpec &reportFont, const ReportItem &item,
                            const FontSpec &detailFont, TextMeasurer &measurer)
{
    const FontSpec &bandFont = band.font ? *band.font : reportFont;
    const auto [left, right] = extent(item, detailFont, measurer);
    const ReportItem *best = nullptr;
    // Only positive overlap counts, and a later heading must beat the best by more than 1e-9, so
    // ties keep the earlier item. For a value spanning 30 to 50, headings at 25 to 40 and 40 to 60
    // both overlap by 10, and the first one wins.
    double bestOverlap = 0;
    const ReportItem *nearest = nullptr;
    double nearestDistance = HeadingTolerance;
    for (const ReportItem &other : band.items) {
        if (other.kind != ItemKind::Text || other.text.trimmed().isEmpty() || isValueLabel(band, other))
            continue;
        const auto [hLeft, hRight] = extent(other, bandFont, measurer);
        const double overlap = qMin(right, hRight) - qMax(left, hLeft);
        if (overlap > bestOverlap + 1e-9) {
            best = &other;
            bestOverlap = overlap;
        }
        const double distance = qAbs(hLeft - left);
        if (distance < nearestDistance) {
            nearest = &other;
            nearestDistance = distance;
        }
    }
    return best ? best : nearest;
}

/// Remembers what each group header printed and writes a line per detail line.
class CsvObserver : public ReportEngine::Observer
{
public:
    // Each column is a pair (band level, item index), where level -1 means the detail band; one
    // remembered text list is kept per group level.
    CsvObserver(QIODevice &device, std::vector<std::pair<int, int>> columns, int levels)
        : m_device(device)
        , m_columns(std::move(columns))
        , m_groupTexts(std::size_t(levels))
    {
    }

    void bandPrinted(ReportEngine::BandRole role, int level, const ReportBand &,
                     const QStringList &texts) override
    {
        // Header texts are kept until the next header at the same level, so every detail line
        // under it repeats them.
        if (role == ReportEngine::BandRole::GroupHeader && level >= 0 && level < int(m_groupTexts.size())) {
            m_groupTexts[std::size_t(level)] = texts;
            return;
        }
        if (role != ReportEngine::BandRole::Detail)
            return;
        QStringList line;
        for (const auto &[columnLevel, index] : m_columns) {
            const QStringList &source = columnLevel < 0 ? texts : m_groupTexts[std::size_t(columnLevel)];
            // An index past the end of the printed texts yields an empty field rather than
            // failing.
            line << CsvExporter::quote(index < source.size() ? source.at(index) : QString());
        }
        const QByteArray bytes = (line.join(QLatin1Char(';')) + QLatin1String("\r\n")).toUtf8();
        // Because of the short-circuit, no further lines are written after the first failed write,
        // and ok() stays false.
        m_ok = m_ok && m_device.write(bytes) >= 0;
    }

    bool ok() const { return m_ok; }

private:
    QIODevice &m_device;
    std::vector<std::pair<int, int>> m_columns;
    std::vector<QStringList> m_groupTexts;
    bool m_ok = true;
};

} // namespace

// Columns are built in CSV order: group-header values from the outermost level inward, then detail
// values. A heading comes from csvHeading, then a cleaned nearby label, then the field name, then
// the item name.
CsvExporter::CsvExporter(const Report &report)
    : m_report(report)
{
    const int levels = int(report.groups.size());
    for (int level = 0; level < levels; ++level) {
        const ReportBand &band = report.groups[std::size_t(level)].header;
        for (int index : dataItems(band)) {
            const ReportItem &item = band.items[std::size_t(index)];
            QString heading = item.csvHeading;
            if (heading.isEmpty()) {
                if (const ReportItem *label = labelOf(band, item))
                    heading = cleanLabel(label->text);
            }
            if (heading.isEmpty())
                heading = item.field.isEmpty() ? item.name : item.field;
            m_columns.push_back({level, index, heading});
        }
    }
    // Detail headings are searched in the column header first, then group headers from the
    // innermost level outward, then the title band; the first band that yields a heading wins.
    std::vector<const ReportBand *> headingBands{&report.columnHeader};
    for (int level = levels - 1; level >= 0; --level)
        headingBands.push_back(&report.groups[std::size_t(level)].header);
    headingBands.push_back(&report.titleBand);
    TextMeasurer measurer;
    const FontSpec &detailFont = report.detail.font ? *report.detail.font : report.font;
    for (int index : dataItems(report.detail)) {
        const ReportItem &item = report.detail.items[std::size_t(index)];
        QString heading = item.csvHeading;
        for (const ReportBand *band : headingBands) {
            if (!heading.isEmpty())
                break;
            if (const ReportItem *found = headingIn(*band, report.font, item, detailFont, measurer))
                heading = cleanLabel(found->text);
        }
        if (heading.isEmpty())
            heading = item.field.isEmpty() ? item.name : item.field;
        m_columns.push_back({-1, index, heading});
    }
}

QStringList CsvExporter::headings() const
{
    QStringList out;
    for (const Column &c : m_columns)
        out << c.heading;
    return out;
}

// Only values containing ';', '"', CR or LF are quoted, and inner quotes are doubled: a"b;c
// becomes "a""b;c".
QString CsvExporter::quote(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"'))
        && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString escaped = value;
    escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool CsvExporter::write(RowSource &rows, QIODevice &device) const
{
    // The UTF-8 byte-order mark comes before the heading line, and both the heading line and the
    // data lines are encoded as UTF-8.
    static const QByteArray bom("\xEF\xBB\xBF");
    if (device.write(bom) < 0)
        return false;
    QStringList heading;
    for (const Column &c : m_columns)
        heading << quote(c.heading);
    if (device.write((heading.join(QLatin1Char(';')) + QLatin1String("\r\n")).toUtf8()) < 0)
        return false;

    std::vector<std::pair<int, int>> columns;
    for (const Column &c : m_columns)
        columns.emplace_back(c.level, c.itemIndex);
    CsvObserver observer(device, std::move(columns), int(m_report.groups.size()));
    ReportEngine engine(m_report);
    engine.setObserver(&observer);

    // Pages are discarded; the export needs only the engine's band callbacks to the observer.
    class NullSink : public PageSink
    {
    public:
        void addPage(const Document &, Page) override { }
    } sink;
    engine.run(rows, sink);
    return observer.ok();
}

bool CsvExporter::writeFile(RowSource &rows, const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The file is truncated on open, and flush is called only when writing succeeded.
    return write(rows, file) && file.flush();
}

} // namespace orvel::report
