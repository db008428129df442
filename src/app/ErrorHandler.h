// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QObject;

namespace orvel::app {

/// The application-wide error handler: every error that no window catches ends here. It writes
/// "Ocorreu um erro na aplicação. Objeto causador: <class> erro: <text>" to the session log and
/// shows nothing; the program goes on.
class ErrorHandler
{
public:
    /// Logs an error raised while `source` handled an event.
    static void report(const QObject *source, const QString &error);
    static void report(const QString &className, const QString &error);
    /// Logs the exception being handled; call only inside a catch block.
    static void reportCurrent(const QObject *source);
    /// Runs `action`, sending anything it throws to the handler. True when it ran through.
    static bool guard(const QObject *source, const std::function<void()> &action);

    /// The class name without namespaces ("orvel::app::TFormPrincipal" gives "TFormPrincipal").
    static QString className(const QObject *source);
    /// The text of an exception on one line ("erro desconhecido" for a foreign one).
    static QString errorText(const std::exception_ptr &error);
    /// The text of the exception being handled; call only inside a catch block.
    static QString currentErrorText();
};

} // namespace orvel::app
