// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

namespace orvel::framework {

/// A framed group of radio buttons, each standing for a stored value.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(QWidget *parent = nullptr);
    RadioGroup(const QString &name, const QString &title, QWidget *parent = nullptr);

    /// Adds an item; its button is named after the group and the item's position.
    void addItem(const QString &caption, const QString &value);
    /// Items laid out in this many columns (1 by default).
    void setColumns(int columns);
    int count() const { return int(m_values.size()); }

    /// Index of the selected item, -1 when none.
    int itemIndex() const;
    void setItemIndex(int index);
    /// The selected item's value, empty when none is selected.
    QString value() const;
    /// Selects the item with this value; none is selected when no item has it.
    void setValue(const QString &value);

Q_SIGNALS:
    void changed();

private:
    void relayout();

    QButtonGroup *m_group;
    QGridLayout *m_layout;
    QStringList m_values;
    int m_columns = 1;
};

} // namespace orvel::framework
