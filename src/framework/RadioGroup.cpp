// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace orvel::framework {

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    // idToggled fires for both the button losing the check and the one gaining it; only the
    // gaining side emits, so one change gives one changed().
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            Q_EMIT changed();
    });
}

RadioGroup::RadioGroup(const QString &name, const QString &title, QWidget *parent)
    : RadioGroup(parent)
{
    setObjectName(name);
    setTitle(title);
}

void RadioGroup::addItem(const QString &caption, const QString &value)
{
    auto *button = new QRadioButton(caption, this);
    // A button's id is its position in m_values, which keeps id, index and value aligned; its name
    // is the group's name, "_item" and that index.
    button->setObjectName(objectName() + QStringLiteral("_item") + QString::number(m_values.size()));
    m_group->addButton(button, int(m_values.size()));
    m_values.append(value);
    relayout();
}

void RadioGroup::setColumns(int columns)
{
    // A column count below 1 is raised to 1.
    m_columns = qMax(1, columns);
    relayout();
}

void RadioGroup::relayout()
{
    const auto buttons = m_group->buttons();
    // Items fill down the columns: 5 items in 2 columns give rows = 3, so items 0 to 2 go in
    // column 0 and items 3 and 4 in column 1.
    const int rows = (int(buttons.size()) + m_columns - 1) / m_columns;
    for (QAbstractButton *b : buttons) {
        const int i = m_group->id(b);
        m_layout->removeWidget(b);
        m_layout->addWidget(b, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
    }
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An index with no button, such as -1, clears the selection, and no changed() is emitted for
    // it.
    if (QAbstractButton *b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    // No item: an exclusive group only lets go of its button when exclusivity is off.
    if (QAbstractButton *checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QString RadioGroup::value() const
{
    const int i = itemIndex();
    // checkedId() is -1 when nothing is checked, which gives an empty value.
    return i >= 0 && i < m_values.size() ? m_values.at(i) : QString();
}

void RadioGroup::setValue(const QString &value)
{
    // An unknown value gives -1 and clears the selection; with duplicate values, the first is
    // chosen.
    setItemIndex(int(m_values.indexOf(value)));
}

} // namespace orvel::framework
