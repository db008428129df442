// SPDX-License-Identifier: GPL-3.0-or-later
#include "Params.h"

#include <algorithm>

namespace orvel::data {

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    // Items go through set, so a name repeated in the list, even in a different case, keeps one
    // entry with the last value.
    for (const auto &[name, value] : values)
        set(name, value);
}

const Params::Item *Params::find(const QString &name) const
{
    for (const Item &item : m_items) {
        // Names match ignoring case, so "Id" and "ID" find the same item.
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

void Params::set(const QString &name, const QVariant &value)
{
    if (const Item *item = find(name)) {
        // The cast is sound because find only returns pointers into m_items, which is not const
        // here; the stored spelling stays that of the first set.
        const_cast<Item *>(item)->value = value;
        return;
    }
    m_items.push_back({name, value});
}

void Params::unset(const QString &name)
{
    m_items.erase(
        std::remove_if(m_items.begin(), m_items.end(),
                       [&](const Item &item) { return item.name.compare(name, Qt::CaseInsensitive) == 0; }),
        m_items.end());
}

bool Params::isSet(const QString &name) const
{
    return find(name) != nullptr;
}

QVariant Params::value(const QString &name) const
{
    const Item *item = find(name);
    return item ? item->value : QVariant();
}

} // namespace orvel::data
