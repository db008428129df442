// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace orvel::framework {

namespace {

// The replacement service set by setInstance; null means the built-in widget service is used.
Dialogs *g_instance = nullptr;

QMessageBox::Icon boxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Error: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Dialogs &Dialogs::instance()
{
    // Built on first use and kept for the program's life; it is returned whenever no replacement
    // is installed, so clearing the replacement needs no other step.
    static WidgetDialogs real;
    return g_instance ? *g_instance : real;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_instance = dialogs;
}

QString Dialogs::applicationTitle()
{
    const QString name = QCoreApplication::applicationName();
    // A fixed title stands in when the application sets no name.
    return name.isEmpty() ? QStringLiteral("Orvel 2.5") : name;
}

void WidgetDialogs::message(const QString &text, const QString &caption, Icon icon)
{
    // Only message fills an empty caption with the program's title; confirm and ask pass the
    // caption as given.
    QMessageBox box(boxIcon(icon), caption.isEmpty() ? applicationTitle() : caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool WidgetDialogs::confirm(const QString &text, const QString &caption, Icon icon, bool defaultYes)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    // Escape presses No, and anything other than the Yes button counts as No.
    box.setDefaultButton(defaultYes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

Dialogs::Answer WidgetDialogs::ask(const QString &text, const QString &caption, Icon icon)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    // Any outcome other than Yes or No, Escape included, answers Cancel.
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

std::optional<QString> WidgetDialogs::input(const QString &caption, const QString &prompt,
                                            const QString &value, bool password)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancel or Escape gives nullopt; an accepted empty text is returned as an empty string, not
    // as nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

int WidgetDialogs::execModal(QDialog *window)
{
    return window->exec();
}

ScriptedDialogs::ScriptedDialogs()
{
    // Installing itself here means a test only has to create one of these for every dialog call to
    // reach it.
    Dialogs::setInstance(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // The built-in service is in use again once the test's object goes out of scope.
    Dialogs::setInstance(nullptr);
}

void ScriptedDialogs::message(const QString &text, const QString &caption, Icon icon)
{
    // Messages need no answer, so no queue is consumed.
    m_shown.push_back({Shown::Kind::Message, text, caption, icon, false});
}

bool ScriptedDialogs::confirm(const QString &text, const QString &caption, Icon icon, bool defaultYes)
{
    m_shown.push_back({Shown::Kind::Confirm, text, caption, icon, defaultYes});
    if (m_confirms.empty())
        return false;
    // Answers are consumed in order, one for each confirm call.
    const bool answer = m_confirms.front();
    m_confirms.pop_front();
    return answer;
}

Dialogs::Answer ScriptedDialogs::ask(const QString &text, const QString &caption, Icon icon)
{
    // Recorded with defaultYes true, matching the Yes default button of the real ask.
    m_shown.push_back({Shown::Kind::Ask, text, caption, icon, true});
    if (m_asks.empty())
        return Answer::Cancel;
    const Answer answer = m_asks.front();
    m_asks.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::input(const QString &caption, const QString &prompt,
                                              const QString &value, bool password)
{
    Q_UNUSED(value);
    Q_UNUSED(password);
    // The prompt is recorded as the text; the preset value and the password flag are not recorded.
    m_shown.push_back({Shown::Kind::Input, prompt, caption, Icon::None, false});
    if (m_inputs.empty())
        return std::nullopt;
    const auto [ok, text] = m_inputs.front();
    m_inputs.pop_front();
    if (!ok)
        return std::nullopt;
    return text;
}

int ScriptedDialogs::execModal(QDialog *window)
{
    const QString className = QString::fromLatin1(window->metaObject()->className());
    // The window is recorded before the handler lookup, so shown() lists it even when it is closed
    // at once.
    m_shown.push_back({Shown::Kind::Modal, className, window->windowTitle(), Icon::None, false});
    // Strip a namespace so handlers may use the plain class name.
    QString plain = className;
    // For a class name such as ns::Form the last colon is at index 3 and the plain name becomes
    // Form; a name without a namespace stays unchanged.
    const int colon = plain.lastIndexOf(u':');
    if (colon >= 0)
        plain = plain.mid(colon + 1);
    // The full name is tried first, so a handler registered under it wins over one registered
    // under the plain name.
    auto it = m_modal.find(className);
    if (it == m_modal.end())
        it = m_modal.find(plain);
    if (it == m_modal.end())
        return QDialog::Rejected;
    // Show without a nested event loop, as the window would appear to the user.
    window->setModal(false);
    window->show();
    // processEvents lets the window lay itself out and handle its pending show events before the
    // handler reads or clicks its controls.
    QApplication::processEvents();
    const int result = it->second(window);
    window->hide();
    // Setting the result lets code that reads window->result() after the call see the same value
    // exec() would have left.
    window->setResult(result);
    return result;
}

std::vector<QString> ScriptedDialogs::messages() const
{
    std::vector<QString> texts;
    for (const Shown &s : m_shown) {
        if (s.kind == Shown::Kind::Message)
            texts.push_back(s.text);
    }
    return texts;
}

QString ScriptedDialogs::lastMessage() const
{
    const auto texts = messages();
    // Gives an empty QString when no message box was shown.
    return texts.empty() ? QString() : texts.back();
}

} // namespace orvel::framework
