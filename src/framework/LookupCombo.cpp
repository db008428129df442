// SPDX-License-Identifier: GPL-3.0-or-later
#include "LookupCombo.h"

#include "Query.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

namespace orvel::framework {

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Typed text is only used to find an existing row; NoInsert keeps it from being added to the
    // list.
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    // The clerk's picks update the key through the index change; editingFinished handles text
    // typed without picking.
    connect(this, &QComboBox::currentIndexChanged, this, &LookupCombo::onIndexChanged);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &LookupCombo::onEditingFinished);
}

LookupCombo::LookupCombo(const QString &name, QWidget *parent)
    : LookupCombo(parent)
{
    setObjectName(name);
}

void LookupCombo::setLookup(data::Query *query, const QString &keyField, const QString &displayField)
{
    // A single display field becomes a one-column list that shows that field.
    setLookup(query, keyField, QList<GridColumn>{{displayField, 0, displayField, false}});
}

void LookupCombo::setLookup(data::Query *query, const QString &keyField, const QList<GridColumn> &display)
{
    m_query = query;
    m_keyField = keyField;
    auto *model = new QueryModel(query, this);
    model->setColumns(display);
    // The combo keeps its key through the reset that reopening the list causes.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_updating = true; });
    // A table popup is used only when there are several columns; a single column keeps the combo's
    // own list.
    if (display.size() > 1) {
        auto *view = new QTableView(this);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        view->setShowGrid(false);
        view->setWordWrap(false);
        setView(view);
    }
    setModel(model);
    setModelColumn(0); // the combo deletes a model of its own that it replaces
    m_model = model;
    // After the reset the flag is cleared, and resolve selects the row of the kept key among the
    // new rows.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_updating = false;
        resolve();
        if (auto *table = qobject_cast<QTableView *>(view())) {
            table->resizeColumnsToContents();
            int width = 0;
            for (int c = 0; c < m_model->columnCount(); ++c)
                width += table->columnWidth(c);
            // The popup is as wide as its columns plus 30 pixels, but no wider than 900: columns
            // of 200, 150 and 100 give 480, and columns adding up to 1000 give 900.
            table->setMinimumWidth(qMin(width + 30, 900));
        }
    });

    // The combo's own handling of the reset may run after the handler above and empty the
    // text: the dataset's notification comes after both and shows the key again.
    if (query) {
        connect(query, &data::Query::afterOpen, this, &LookupCombo::resolve);
        connect(query, &data::Query::afterClose, this, &LookupCombo::resolve);
    }

    // Suggestions match anywhere in the first displayed column, ignoring case, and appear in a
    // popup as the clerk types.
    auto *completer = new QCompleter(model, this);
    completer->setCompletionColumn(0);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer);
    // Shows the key already held, if any, in the new list.
    resolve();
}

QString LookupCombo::keyAt(int row) const
{
    // Rows are counted in the dataset, so the model's rows and the dataset's rows must match one
    // to one; an index of -1 gives an empty key.
    if (!m_query || row < 0 || row >= m_query->rowCount())
        return {};
    const int field = m_query->fieldIndex(m_keyField);
    if (field < 0)
        return {};
    // Keys are compared as display text, so keys of any type compare as strings.
    return data::displayText(m_query->valueAt(row, field));
}

QString LookupCombo::displayText(const QString &field) const
{
    if (!m_query || !m_model)
        return {};
    const int row = currentIndex();
    // Nothing is returned while no row is current or no key is held; an empty field name means the
    // first displayed column, and a field that is not shown gives an empty string.
    if (row < 0 || m_value.isEmpty())
        return {};
    const int column = field.isEmpty() ? 0 : m_model->columnOf(field);
    if (column < 0)
        return {};
    return m_model->index(row, column).data().toString();
}

void LookupCombo::setValue(const QString &key)
{
    const bool changed = key != m_value;
    m_value = key;
    // resolve runs before the signal, so listeners find the combo already showing the key's row; a
    // key that is not in the list leaves no row selected but is still kept as the value.
    resolve();
    if (changed)
        Q_EMIT valueChanged(m_value);
}

void LookupCombo::resolve()
{
    // The rollback sets the flag for this call and restores its earlier value on return, so the
    // index change below does not reach onIndexChanged, and a nested call leaves the flag as its
    // caller had it.
    QScopedValueRollback guard(m_updating, true);
    int row = -1;
    if (!m_value.isEmpty() && m_query) {
        const int n = m_query->rowCount();
        // The first row whose key matches wins, so duplicate keys select the earliest of them.
        for (int r = 0; r < n; ++r) {
            if (keyAt(r) == m_value) {
                row = r;
                break;
            }
        }
    }
    setCurrentIndex(row);
    // The edit text is set as well, so text typed earlier does not stay behind when no row
    // matches.
    setEditText(row < 0 ? QString() : itemText(row));
}

void LookupCombo::onIndexChanged(int index)
{
    if (m_updating)
        return;
    // A pick of row -1 clears the key, since keyAt gives an empty string for it.
    const QString key = keyAt(index);
    if (key != m_value) {
        m_value = key;
        Q_EMIT valueChanged(m_value);
    }
}

void LookupCombo::onEditingFinished()
{
    if (m_updating || !m_model)
        return;
    const QString typed = currentText().trimmed();
    // Clearing the text clears the value.
    if (typed.isEmpty()) {
        setValue(QString());
        return;
    }
    const QString shown =
        currentIndex() >= 0 ? m_model->index(currentIndex(), 0).data().toString() : QString();
    // Text that still names the current row, in any case, changes nothing.
    if (currentIndex() >= 0 && typed.compare(shown, Qt::CaseInsensitive) == 0)
        return;
    // The typed text picks the first row showing it exactly, else the first that begins with it;
    // text that matches nothing gives way to the value chosen before.
    int found = -1;
    // With the rows Porto Novo and Porto, typing porto is found by this exact pass at row 1 even
    // though row 0 begins with it; typing port finds no exact row, and the second pass takes row
    // 0.
    for (int r = 0; r < m_model->rowCount() && found < 0; ++r) {
        if (m_model->index(r, 0).data().toString().compare(typed, Qt::CaseInsensitive) == 0)
            found = r;
    }
    for (int r = 0; r < m_model->rowCount() && found < 0; ++r) {
        if (m_model->index(r, 0).data().toString().startsWith(typed, Qt::CaseInsensitive))
            found = r;
    }
    if (found >= 0)
        setValue(keyAt(found));
    else
        resolve();
}

void LookupCombo::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Only the text becomes read-only; the flag also stops the list from opening when the field is
    // entered.
    lineEdit()->setReadOnly(readOnly);
}

void LookupCombo::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // The list opens on entry only for keyboard focus and other programmatic reasons, not for
    // mouse clicks, and only when there are rows to show.
    if (m_dropDownOnEntry && !m_readOnly && isEnabled() && m_model && m_model->rowCount() > 0
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::OtherFocusReason)) {
        // After the focus change has settled, as the list takes the keyboard.
        QTimer::singleShot(0, this, [this] {
            // Focus may have moved again before the timer fires; the timer's context object also
            // keeps it from running after the combo is destroyed.
            if (hasFocus())
                showPopup();
        });
    }
}

} // namespace orvel::framework
