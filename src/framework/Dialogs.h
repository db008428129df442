// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace orvel::framework {

/// Every message box, confirmation, input box and modal window of the program goes through this
/// service, so that tests can answer them without a human and without blocking.
class Dialogs
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;

    /// A box with an OK button.
    virtual void message(const QString &text, const QString &caption = {}, Icon icon = Icon::None) = 0;
    /// A Yes/No question; true for Yes. "No" is the default button unless defaultYes.
    virtual bool confirm(const QString &text, const QString &caption, Icon icon = Icon::Question,
                         bool defaultYes = false) = 0;
    /// A Yes/No/Cancel question ("Yes" the default button; Escape answers Cancel). A service
    /// without one asks confirm() and never answers Cancel.
    virtual Answer ask(const QString &text, const QString &caption, Icon icon = Icon::Question)
    {
        return confirm(text, caption, icon, true) ? Answer::Yes : Answer::No;
    }
    /// A one-line input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString &caption, const QString &prompt,
                                         const QString &value = {}, bool password = false) = 0;
    /// Shows a window modally and returns its result code (QDialog::Accepted / Rejected ...).
    virtual int execModal(QDialog *window) = 0;

    /// The service in use (by default the real one with message boxes).
    static Dialogs &instance();
    /// Replaces the service; pass nullptr to go back to the real one. Not owned.
    static void setInstance(Dialogs *dialogs);

    /// The program's title, used in captions such as title + ": Confirmação".
    static QString applicationTitle();
    static QString confirmationCaption() { return applicationTitle() + QStringLiteral(": Confirmação"); }
};

/// The real service: Qt message boxes with Portuguese buttons, QInputDialog, QDialog::exec.
class WidgetDialogs : public Dialogs
{
public:
    void message(const QString &text, const QString &caption, Icon icon) override;
    bool confirm(const QString &text, const QString &caption, Icon icon, bool defaultYes) override;
    Answer ask(const QString &text, const QString &caption, Icon icon) override;
    std::optional<QString> input(const QString &caption, const QString &prompt, const QString &value,
                                 bool password) override;
    int execModal(QDialog *window) override;
};

/// A service for tests: records everything shown and answers from queues. Unanswered
/// confirmations are answered "No", unanswered Yes/No/Cancel questions "Cancel", unanswered
/// inputs are cancelled, and a modal window whose
/// class has no handler is closed at once with Rejected.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        enum class Kind { Message, Confirm, Input, Modal, Ask } kind;
        QString text;    ///< message text, prompt, or the window's class name
        QString caption; ///< caption, or the window's title
        Icon icon = Icon::None;
        bool defaultYes = false;
    };

    ScriptedDialogs();           ///< installs itself as the instance
    ~ScriptedDialogs() override; ///< restores the real service

    void message(const QString &text, const QString &caption, Icon icon) override;
    bool confirm(const QString &text, const QString &caption, Icon icon, bool defaultYes) override;
    Answer ask(const QString &text, const QString &caption, Icon icon) override;
    std::optional<QString> input(const QString &caption, const QString &prompt, const QString &value,
                                 bool password) override;
    int execModal(QDialog *window) override;

    void answerConfirm(bool yes) { m_confirms.push_back(yes); }
    /// Queues the answer of the next Yes/No/Cancel question.
    void answerAsk(Answer answer) { m_asks.push_back(answer); }
    /// Queues the answer of the next input box; nullopt answers Cancel.
    void answerInput(const std::optional<QString> &value)
    {
        m_inputs.push_back({value.has_value(), value.value_or(QString())});
    }
    /// Called with the window when a window of that class (metaObject()->className()) is shown
    /// modally; returns the result code. The window is live: the handler may drive its controls.
    void onModal(const QString &className, std::function<int(QDialog *)> handler)
    {
        m_modal[className] = std::move(handler);
    }

    const std::vector<Shown> &shown() const { return m_shown; }
    /// Texts of the message boxes shown, in order.
    std::vector<QString> messages() const;
    QString lastMessage() const;
    void clear() { m_shown.clear(); }

private:
    std::vector<Shown> m_shown;
    std::deque<bool> m_confirms;
    std::deque<Answer> m_asks;
    std::deque<std::pair<bool, QString>> m_inputs; // (answered OK, text)
    std::map<QString, std::function<int(QDialog *)>> m_modal;
};

} // namespace orvel::framework
