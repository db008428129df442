// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace orvel::data {

/// Values of named statement parameters, looked up ignoring case. A parameter that was never set
/// (or was unset) is sent as NULL; a null QVariant is NULL too.
class Params
{
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> values);

    void set(const QString &name, const QVariant &value);
    void unset(const QString &name);
    void clear() { m_items.clear(); }
    bool isSet(const QString &name) const;
    /// The value, or an invalid QVariant when unset.
    QVariant value(const QString &name) const;
    bool isEmpty() const { return m_items.empty(); }

private:
    struct Item
    {
        QString name;
        QVariant value;
    };
    const Item *find(const QString &name) const;
    std::vector<Item> m_items;
};

} // namespace orvel::data
