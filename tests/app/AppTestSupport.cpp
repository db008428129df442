// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppTestSupport.h"

#include "SessionLog.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

namespace orvel::test {

QString scratchDir()
{
    // The function-local static creates the folder on the first call and QTemporaryDir removes it
    // with its contents at exit; every caller gets the same path.
    static QTemporaryDir dir;
    return dir.path();
}

void writeSettings(const QMap<QString, QString> &values)
{
    // Removing the file first leaves exactly the given keys, none from an earlier test; sync
    // writes them before the program reads the file through ORVEL_SETTINGS.
    const QString path = QDir(scratchDir()).filePath(QStringLiteral("Perivo.ini"));
    QFile::remove(path);
    QSettings s(path, QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        s.setValue(it.key(), it.value());
    s.sync();
    qputenv("ORVEL_SETTINGS", path.toUtf8());
}

QMap<QString, QString> readSettings()
{
    QSettings s(qEnvironmentVariable("ORVEL_SETTINGS"), QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString &key : s.allKeys())
        values[key] = s.value(key).toString();
    return values;
}

QStringList logLines()
{
    QFile f(data::SessionLog::path());
    // A log not yet written, or cleared, reads as no lines.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList logMessages()
{
    QStringList messages;
    for (const QString &line : logLines()) {
        // Keeps the text after the first " - ", e.g. "a - b - c" gives "b - c"; a line without the
        // separator is kept whole.
        const int sep = line.indexOf(QStringLiteral(" - "));
        messages << (sep >= 0 ? line.mid(sep + 3) : line);
    }
    return messages;
}

void clearLog()
{
    QFile::remove(data::SessionLog::path());
}

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port, which url() reads back.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LocalHttpServer::answer(QTcpSocket *socket)
{
    // A request may arrive over several reads, so the bytes so far stay on the socket's "request"
    // property and nothing is answered before the blank line ending the headers; a silent server
    // keeps reading but never answers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const int end = int(request.indexOf("\r\n\r\n"));
    if (end < 0 || m_silent)
        return;
    const QList<QByteArray> lines = request.left(end).split('\n');
    // The path is the second word of the request line, percent-decoded before lookup in the served
    // table.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QString path = QUrl::fromPercentEncoding(first.value(1));
    m_requests << path;
    for (const QByteArray &line : lines) {
        // Header names match in any case; 11 is the length of "user-agent:", so the rest is the
        // agent text.
        if (line.toLower().startsWith("user-agent:"))
            m_agents << QString::fromLatin1(line.mid(11).trimmed());
    }
    QByteArray response;
    if (m_files.contains(path)) {
        const QByteArray body = m_files.value(path);
        response = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                   + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    } else {
        const QByteArray body = "nao encontrado";
        response = "HTTP/1.1 404 Not Found\r\nContent-Length: " + QByteArray::number(body.size())
                   + "\r\nConnection: close\r\n\r\n" + body;
    }
    socket->write(response);
    socket->disconnectFromHost();
}

} // namespace orvel::test
