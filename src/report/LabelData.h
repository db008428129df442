// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace orvel::report {

/// What one process label prints.
struct LabelData
{
    QString processNumber; ///< counter digits followed by the four-digit year
    QString requester;
    QString subject;
    QString municipality;
    QDate registrationDate;
};

} // namespace orvel::report
