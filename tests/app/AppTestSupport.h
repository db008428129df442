// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>

namespace orvel::test {

/// A folder of the test run (removed at exit): settings file, session log, desktop.
QString scratchDir();
/// Writes the workstation settings file the program reads (ORVEL_SETTINGS) with these values.
void writeSettings(const QMap<QString, QString> &values);
QMap<QString, QString> readSettings();
/// Lines of the session log; clearLog() empties it.
QStringList logLines();
/// The messages of the log lines (after "date time - ").
QStringList logMessages();
void clearLog();

/// A small HTTP server on 127.0.0.1 for the update check: answers GET paths from a table;
/// an unknown path gets 404. silent() makes it accept connections and never answer.
class LocalHttpServer : public QTcpServer
{
public:
    LocalHttpServer();
    void serve(const QString &path, const QByteArray &body) { m_files[path] = body; }
    void setSilent(bool silent) { m_silent = silent; }
    QString url(const QString &path) const;
    QStringList requests() const { return m_requests; }
    QStringList userAgents() const { return m_agents; }

private:
    void answer(class QTcpSocket *socket);
    QMap<QString, QByteArray> m_files;
    QStringList m_requests;
    QStringList m_agents;
    bool m_silent = false;
};

} // namespace orvel::test
