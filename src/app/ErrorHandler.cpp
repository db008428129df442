// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorHandler.h"

#include "DatabaseError.h"
#include "SessionLog.h"

#include <QObject>

namespace orvel::app {

QString ErrorHandler::className(const QObject *source)
{
    if (!source)
        return QStringLiteral("Application");
    QString name = QString::fromLatin1(source->metaObject()->className());
    // Keeps the text after the last colon, so "orvel::app::TFormLogon" gives "TFormLogon"; a name
    // with no colon is returned whole.
    const int colon = name.lastIndexOf(u':');
    return colon >= 0 ? name.mid(colon + 1) : name;
}

QString ErrorHandler::errorText(const std::exception_ptr &error)
{
    QString text;
    try {
        // Rethrowing is the only way to look inside an exception_ptr; DatabaseError is tried first
        // so its own message() is used rather than what().
        std::rethrow_exception(error);
    } catch (const data::DatabaseError &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("erro desconhecido");
    }
    // The session log keeps one line per event; client libraries report on several lines.
    return text.simplified();
}

QString ErrorHandler::currentErrorText()
{
    // std::current_exception is empty outside a catch block, and rethrowing an empty pointer is
    // undefined behaviour, hence the catch-only rule.
    return errorText(std::current_exception());
}

void ErrorHandler::report(const QString &name, const QString &error)
{
    data::Log(QStringLiteral("Ocorreu um erro na aplicação. Objeto causador: ") + name
              + QStringLiteral(" erro: ") + error);
}

void ErrorHandler::report(const QObject *source, const QString &error)
{
    report(className(source), error);
}

void ErrorHandler::reportCurrent(const QObject *source)
{
    report(source, currentErrorText());
}

bool ErrorHandler::guard(const QObject *source, const std::function<void()> &action)
{
    try {
        // Everything is caught, including exceptions not derived from std::exception, so nothing
        // thrown by action leaves guard; the false return is the only sign of it.
        action();
        return true;
    } catch (...) {
        reportCurrent(source);
        return false;
    }
}

} // namespace orvel::app
