// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValueCheckBox.h"

namespace orvel::framework {

ValueCheckBox::ValueCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
}

ValueCheckBox::ValueCheckBox(const QString &name, const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    setObjectName(name);
}

// Stores the pair only: the check state is left as it was, so value() may now report the new texts
// for the old state.
void ValueCheckBox::setValues(const QString &checkedValue, const QString &uncheckedValue)
{
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
}

void ValueCheckBox::setValue(const QString &text)
{
    // Any other text, empty or unknown included, unchecks the box; with the default texts "TRUE"
    // checks it and "yes" unchecks it.
    setChecked(text.compare(m_checked, Qt::CaseInsensitive) == 0);
}

} // namespace orvel::framework
