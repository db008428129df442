// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorHandler.h"

#include "DatabaseError.h"

#include <QDebug>
#include <QObject>

#include <exception>

namespace orvel::framework {

namespace {

ErrorHandler::SourceSink &currentSink()
{
    // A function-local static is built on first use, so it exists whenever any caller first
    // reaches it; an empty function selects the default sink.
    static ErrorHandler::SourceSink sink;
    return sink;
}

void defaultSink(const QString &objectName, const QString &message)
{
    qWarning().noquote() << "Ocorreu um erro na aplicação. Objeto causador: " + objectName + " - " + message;
}

} // namespace

void ErrorHandler::setSink(Sink sink)
{
    if (!sink) {
        currentSink() = {};
        return;
    }
    // The name-only sink is wrapped so that report has a single form to call; the name is worked
    // out at each report, so a later rename is seen.
    currentSink() = [sink = std::move(sink)](const QObject *source, const QString &message) {
        sink(nameOf(source), message);
    };
}

void ErrorHandler::setSourceSink(SourceSink sink)
{
    // An empty function here also restores the default, since report tests the stored function
    // before calling it.
    currentSink() = std::move(sink);
}

QString ErrorHandler::nameOf(const QObject *source)
{
    if (!source)
        return {};
    if (!source->objectName().isEmpty())
        return source->objectName();
    return QString::fromLatin1(source->metaObject()->className());
}

void ErrorHandler::report(const QObject *source, const QString &message)
{
    if (currentSink())
        currentSink()(source, message);
    else
        defaultSink(nameOf(source), message);
}

bool ErrorHandler::run(const QObject *source, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const data::DatabaseError &e) {
        report(source, e.message());
    } catch (const std::exception &e) {
        report(source, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Any other thrown value still reaches the sink, so no exception leaves run.
        report(source, QStringLiteral("erro desconhecido"));
    }
    return false;
}

} // namespace orvel::framework
