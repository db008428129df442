// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatabaseError.h"

namespace orvel::data {

// The message goes to std::runtime_error as a std::string for what() and is also kept as a QString
// beside the SQLSTATE and detail.
DatabaseError::DatabaseError(const QString &message, const QString &sqlState, const QString &detail)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlState(sqlState)
    , m_detail(detail)
{
}

} // namespace orvel::data
