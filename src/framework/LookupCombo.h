// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QueryModel.h"

#include <QComboBox>
#include <QPointer>

#include "Query.h"

namespace orvel::framework {

/// A combo box over a dataset: its value is a key column's text, while the list shows one or
/// more display columns. It can be empty (no key), filters its list as the clerk types, and drops
/// its list down when entered from the keyboard. The key survives the dataset being closed and
/// reopened: it is shown again as soon as the rows are back.
class LookupCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit LookupCombo(QWidget *parent = nullptr);
    explicit LookupCombo(const QString &name, QWidget *parent = nullptr);

    /// The dataset listed, the key column and the display columns (the first is the one shown
    /// in the box; with several the list shows them all with their headings).
    void setLookup(data::Query *query, const QString &keyField, const QList<GridColumn> &display);
    void setLookup(data::Query *query, const QString &keyField, const QString &displayField);
    data::Query *lookupQuery() const { return m_query; }
    QString keyField() const { return m_keyField; }

    /// The key's text, empty when nothing is chosen.
    QString value() const { return m_value; }
    void setValue(const QString &key);
    void clearValue() { setValue(QString()); }
    /// The key of a listed row (0-based), empty when out of range.
    QString keyAt(int row) const;
    /// A display column's text of the chosen row (empty when none is chosen or it is not listed).
    QString displayText(const QString &field = {}) const;

    void setDropDownOnEntry(bool on) { m_dropDownOnEntry = on; }
    bool dropDownOnEntry() const { return m_dropDownOnEntry; }
    void setReadOnly(bool readOnly);

Q_SIGNALS:
    /// The clerk (or code) chose another key.
    void valueChanged(const QString &key);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void resolve();
    void onIndexChanged(int index);
    void onEditingFinished();

    QueryModel *m_model = nullptr;
    QPointer<data::Query> m_query;
    QString m_keyField;
    QString m_value;
    bool m_updating = false;
    bool m_dropDownOnEntry = true;
    bool m_readOnly = false;
};

} // namespace orvel::framework
