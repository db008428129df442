// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

namespace orvel::data {

/// An error reported by a database server or client library. `what()` and message() carry the
/// server's own text, which windows show to the clerk as it is.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, const QString &sqlState = {}, const QString &detail = {});

    QString message() const { return m_message; }
    /// Five-character SQLSTATE ("23505" unique violation, "08001" cannot connect ...), or empty.
    QString sqlState() const { return m_sqlState; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_sqlState;
    QString m_detail;
};

} // namespace orvel::data
