// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateTimePicker.h"

#include "DateText.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QWidgetAction>

namespace orvel::framework {

using data::DateText::formatDate;
using data::DateText::formatDateTime;
using data::DateText::parseDateTime;

DateTimePicker::DateTimePicker(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
{
    // The edit takes all spare width (stretch 1) and the button keeps its natural size beside it;
    // with no margins, the picker lines up with plain line edits.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    m_edit->setObjectName(QStringLiteral("qt_picker_edit"));
    m_edit->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    // Ten characters fit a date alone; setShowTime raises the limit to 19 for date and time.
    m_edit->setMaxLength(10);
    m_button->setObjectName(QStringLiteral("qt_picker_button"));
    m_button->setIcon(
        QIcon::fromTheme(QStringLiteral("x-office-calendar"), style()->standardIcon(QStyle::SP_ArrowDown)));
    m_button->setToolTip(QStringLiteral("Escolher a data no calendário"));
    // With no focus on the button and the edit as the focus proxy, Tab lands straight in the text,
    // and focusing the picker focuses the edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    connect(m_button, &QToolButton::clicked, this, &DateTimePicker::showCalendar);
    // Text is reformatted only when the clerk leaves the field or presses Enter, not on each
    // keystroke, so partial input is never rewritten while it is being typed.
    connect(m_edit, &QLineEdit::editingFinished, this, &DateTimePicker::normalise);
    // changed fires on every text change, including those made by setText, setDateTime and
    // normalise.
    connect(m_edit, &QLineEdit::textChanged, this, &DateTimePicker::changed);
    // The width allows the longest form, date with time, plus room for the button and the spacing.
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 60);
}

DateTimePicker::DateTimePicker(const QString &name, QWidget *parent)
    : DateTimePicker(parent)
{
    setObjectName(name);
}

void DateTimePicker::setShowTime(bool showTime)
{
    m_showTime = showTime;
    // Lowering the limit to 10 cuts a longer existing text to its first 10 characters before
    // normalise reads it again; 19 and 10 are the lengths of the two shown forms.
    m_edit->setMaxLength(showTime ? 19 : 10);
    m_edit->setPlaceholderText(showTime ? QStringLiteral("dd/mm/aaaa hh:mm:ss")
                                        : QStringLiteral("dd/mm/aaaa"));
    normalise();
}

bool DateTimePicker::isEmpty() const
{
    return m_edit->text().trimmed().isEmpty();
}

void DateTimePicker::clear()
{
    m_edit->clear();
}

QString DateTimePicker::text() const
{
    return m_edit->text().trimmed();
}

void DateTimePicker::setText(const QString &text)
{
    m_edit->setText(text);
    normalise();
}

QDateTime DateTimePicker::dateTime() const
{
    const auto value = parseDateTime(text());
    return value ? *value : QDateTime();
}

void DateTimePicker::setDateTime(const QDateTime &value)
{
    if (!value.isValid() || value.date() == QDate(1899, 12, 30)) {
        clear();
        return;
    }
    // Date-only mode writes just the date, so any time in the value is dropped from the text.
    m_edit->setText(m_showTime ? formatDateTime(value) : formatDate(value.date()));
}

void DateTimePicker::setDate(const QDate &date)
{
    // A valid date is shown with midnight as its time; an invalid date becomes an invalid
    // QDateTime and clears the field.
    setDateTime(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime());
}

void DateTimePicker::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
}

void DateTimePicker::normalise()
{
    // A readable text is shown in the program's form; anything else stays as typed, so that
    // saving reports it instead of silently dropping it.
    if (isEmpty())
        return;
    const auto value = parseDateTime(text());
    if (value) {
        const QString shown = m_showTime ? formatDateTime(*value) : formatDate(value->date());
        // Writing only when the text differs avoids an extra changed signal when the text is
        // already in the program's form.
        if (shown != m_edit->text())
            m_edit->setText(shown);
    }
}

void DateTimePicker::showCalendar()
{
    // The menu lives on the stack and exec() blocks, so the lambdas below may capture menu and
    // current by reference: they only run while exec() is still running.
    QMenu menu(this);
    auto *calendar = new QCalendarWidget(&menu);
    calendar->setGridVisible(true);
    const QDateTime current = dateTime();
    if (current.isValid())
        calendar->setSelectedDate(current.date());
    auto *action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    // activated covers Enter and double-click, and clicked a single click; either keeps the time
    // already in the field, or midnight when the field held no readable value.
    connect(calendar, &QCalendarWidget::activated, &menu, [&](const QDate &date) {
        setDateTime(QDateTime(date, current.isValid() ? current.time() : QTime(0, 0)));
        menu.close();
    });
    connect(calendar, &QCalendarWidget::clicked, &menu, [&](const QDate &date) {
        setDateTime(QDateTime(date, current.isValid() ? current.time() : QTime(0, 0)));
        menu.close();
    });
    // The calendar drops down under the left edge of the text.
    menu.exec(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
    // Focus goes back to the text so the clerk can go on typing or tabbing after picking a date.
    m_edit->setFocus();
}

} // namespace orvel::framework
