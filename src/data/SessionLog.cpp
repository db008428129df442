// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionLog.h"

#include "DateText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

namespace orvel::data {

namespace {

struct LogState
{
    QMutex mutex;
    QString path;
    SessionLog::FailureHandler failure;
};

// A function-local static, so the state is built on first use and shared by every caller; all
// access to path and handler goes through its mutex.
LogState &state()
{
    static LogState s;
    return s;
}

} // namespace

QString SessionLog::path()
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    // An empty stored path means none was set. Without a QCoreApplication the executable's folder
    // cannot be asked for, so the current directory is used instead.
    if (!s.path.isEmpty())
        return s.path;
    const QString dir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("Log.txt"));
}

void SessionLog::setPath(const QString &path)
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    s.path = path;
}

void SessionLog::setFailureHandler(FailureHandler handler)
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    s.failure = std::move(handler);
}

void SessionLog::write(const QString &message)
{
    const QString line =
        DateText::formatDateTime(QDateTime::currentDateTime()) + QStringLiteral(" - ") + message + u'\n';
    QFile file(path());
    // The line counts as written only when every byte is written and the flush succeeds; a failed
    // open skips both.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    if (ok) {
        const QByteArray bytes = line.toUtf8();
        ok = file.write(bytes) == bytes.size() && file.flush();
        file.close();
    }
    if (!ok) {
        // The handler is copied under the lock and called after the lock is released, so a handler
        // that itself calls setFailureHandler or write does not block on the same mutex.
        FailureHandler handler;
        {
            LogState &s = state();
            QMutexLocker lock(&s.mutex);
            handler = s.failure;
        }
        if (handler)
            handler(QStringLiteral("Não foi possível gravar no arquivo de log"), QStringLiteral("Erro"));
    }
}

} // namespace orvel::data
