// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataEdit.h"

namespace orvel::framework {

DataEdit::DataEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

DataEdit::DataEdit(const QString &name, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(name);
}

QString DataEdit::cleaned(const QString &text)
{
    // Pairs of blanks are replaced once, left to right: four blanks become two, as clerks' texts
    // have always been stored.
    QString result = text.trimmed();
    result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result;
}

} // namespace orvel::framework
