// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace orvel::framework {

/// The record-editing windows' one-line data field. Its object name is the column and parameter
/// it edits; unlike a plain QLineEdit (which the windows leave alone) it is filled from the main
/// query, cleared by "Novo" and bound into statements.
class DataEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DataEdit(QWidget *parent = nullptr);
    explicit DataEdit(const QString &name, QWidget *parent = nullptr);

    /// The text as a statement takes it: trimmed, and every two blanks made one.
    static QString cleaned(const QString &text);
};

} // namespace orvel::framework
