// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>

namespace orvel::framework {

/// A check box that stands for two stored texts: the checked value and the unchecked value
/// ("True"/"False" unless told otherwise). It shows as checked when the column's text equals the
/// checked value.
class ValueCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit ValueCheckBox(QWidget *parent = nullptr);
    ValueCheckBox(const QString &name, const QString &text, QWidget *parent = nullptr);

    void setValues(const QString &checkedValue, const QString &uncheckedValue);
    QString checkedValue() const { return m_checked; }
    QString uncheckedValue() const { return m_unchecked; }

    /// The checked or the unchecked value.
    QString value() const { return isChecked() ? m_checked : m_unchecked; }
    /// Checks the box when the text equals the checked value (ignoring case).
    void setValue(const QString &text);

private:
    QString m_checked = QStringLiteral("True");
    QString m_unchecked = QStringLiteral("False");
};

} // namespace orvel::framework
