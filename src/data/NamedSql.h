// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace orvel::data {

/// A statement written with named parameters (":name"), rewritten for the server with positional
/// placeholders ($1, $2 ...). Names are matched ignoring case; the same name used twice becomes the
/// same placeholder. "::" casts, quoted literals and identifiers, dollar-quoted bodies and comments
/// are never taken for parameters.
class NamedSql
{
public:
    NamedSql() = default;
    explicit NamedSql(const QString &sql);

    const QString &original() const { return m_original; }
    /// The statement with $n placeholders.
    const QString &positional() const { return m_positional; }
    /// Parameter names in order of first appearance, as first spelled in the text.
    const QStringList &names() const { return m_names; }
    /// Index of a name in names() ignoring case, or -1.
    int indexOf(const QString &name) const;
    /// True when the text holds nothing but blanks and comments (runs as a no-op).
    bool isEmpty() const { return m_empty; }

private:
    QString m_original;
    QString m_positional;
    QStringList m_names;
    bool m_empty = true;
};

} // namespace orvel::data
