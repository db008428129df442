// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orvel::framework {

/// A date (or date and time) field that can be empty: a typed "dd/mm/yyyy" text with a calendar
/// to pick from. Empty means no value, which a statement receives as NULL.
class DateTimePicker : public QWidget
{
    Q_OBJECT

public:
    explicit DateTimePicker(QWidget *parent = nullptr);
    explicit DateTimePicker(const QString &name, QWidget *parent = nullptr);

    /// Shows the time of day too ("dd/mm/yyyy hh:nn:ss").
    void setShowTime(bool showTime);
    bool showTime() const { return m_showTime; }

    bool isEmpty() const;
    void clear();
    /// The typed text ("" when empty).
    QString text() const;
    void setText(const QString &text);
    /// The value, invalid when empty or not a date.
    QDateTime dateTime() const;
    /// Shows the value; an invalid value or the empty date 30/12/1899 empties the field.
    void setDateTime(const QDateTime &value);
    void setDate(const QDate &date);

    void setReadOnly(bool readOnly);
    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *calendarButton() const { return m_button; }

Q_SIGNALS:
    void changed();

private:
    void showCalendar();
    void normalise();

    QLineEdit *m_edit;
    QToolButton *m_button;
    bool m_showTime = false;
};

} // namespace orvel::framework
