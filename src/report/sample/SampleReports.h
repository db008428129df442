// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Installation.h"
#include "report/LabelData.h"
#include "report/MemoryRowSource.h"
#include "report/ReportDefinition.h"

#include <memory>

namespace orvel::report::sample {

/**
 * Sample reports over made-up process rows: a grouped portrait report with
 * sub-lists, a conditional observation section, counts and running totals;
 * a landscape report; and rows for the forwarding sheet and labels.
 * The rows are the same on every run.
 */
class SampleReports
{
public:
    explicit SampleReports(Installation installation = Installation::defaults());

    /// Processes ordered by órgão, origin sector and number.
    static std::unique_ptr<MemoryRowSource> processes(int count = 48);
    /// The same processes ordered by origin sector and days, for the landscape report.
    static std::unique_ptr<MemoryRowSource> processesBySector(int count = 48);
    static const MemoryRowSource &parties();
    static const MemoryRowSource &movements();
    static std::unique_ptr<MemoryRowSource> forwardingRows();
    /// Label data for a process number (made up when the number is not a sample process).
    static LabelData label(const QString &processNumber);
    static QStringList sampleNumbers(int count);

    Report grouped() const;
    Report landscape() const;

private:
    Installation m_installation;
};

} // namespace orvel::report::sample
