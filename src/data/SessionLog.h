// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace orvel::data {

/// The session log: "Log.txt" in the program's folder, one line per event made of the date and
/// time ("dd/mm/yyyy hh:nn:ss"), " - " and the message. The file is opened, appended to and closed
/// on every line (several instances may share it) and never truncated. When it cannot be written
/// the failure handler is called with the text "Não foi possível gravar no arquivo de log" and the
/// caption "Erro", and the call returns normally.
class SessionLog
{
public:
    using FailureHandler = std::function<void(const QString &text, const QString &caption)>;

    /// Appends one line to the session log.
    static void write(const QString &message);

    /// The file the log writes to (default: Log.txt beside the executable).
    static QString path();
    static void setPath(const QString &path);
    /// Who tells the user that the log could not be written (the program installs a message box).
    static void setFailureHandler(FailureHandler handler);
};

/// Shorthand used throughout the program.
inline void Log(const QString &message)
{
    SessionLog::write(message);
}

} // namespace orvel::data
