// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace orvel::framework {

/// The one place where the program's handlers run. An exception thrown by a handler (a database
/// error, a conversion error, anything) must never end the program: it is caught here and handed
/// to the "unhandled error" sink, which the main window replaces with one that writes the session
/// log. The default sink only writes a warning to the debug output.
class ErrorHandler
{
public:
    /// Receives the name of the object whose handler failed and the error's own text.
    using Sink = std::function<void(const QString &objectName, const QString &message)>;
    /// Receives the object itself (null when there is none) and the error's own text, for a sink
    /// that reports more than the name (the session log names the object's class).
    using SourceSink = std::function<void(const QObject *source, const QString &message)>;

    /// Replaces the sink; an empty function restores the default one.
    static void setSink(Sink sink);
    static void setSourceSink(SourceSink sink);
    /// Hands an error to the sink (for code that catches errors itself).
    static void report(const QObject *source, const QString &message);
    /// Runs a handler; an exception it throws goes to the sink. Returns false when it threw.
    static bool run(const QObject *source, const std::function<void()> &handler);
    /// The object name reported for a source: its objectName, else its class name.
    static QString nameOf(const QObject *source);
};

/// Connects a signal to a handler that runs through ErrorHandler::run with the sender as the
/// object reported when it fails (buttons' clicks, dataset notifications).
template<typename Sender, typename Signal, typename Handler>
auto connectGuarded(Sender *sender, Signal signal, const QObject *context, Handler handler)
{
    return QObject::connect(sender, signal, context,
                            [sender, handler]() { ErrorHandler::run(sender, handler); });
}

} // namespace orvel::framework
