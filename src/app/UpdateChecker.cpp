// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdateChecker.h"

#include "ConnectionSettings.h"
#include "DateText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

namespace orvel::app {

namespace {

// Asks the update server for its control file and classifies the answer. check sends one GET and
// waits for it in a local event loop bounded by a timer. No HTTP status means Unreachable and any
// status but 200 means NotFound; otherwise the parsed UpdateControlFile decides between Invalid
// and a version comparison. The static helpers share one download-folder setting, read by log and
// by the update wizard's staging folder.
QString &folderSetting()
{
    // A function-local static, created on first use and shared by every caller in the process; it
    // starts as the current folder.
    static QString folder = QStringLiteral(".");
    return folder;
}

} // namespace

UpdateChecker::UpdateChecker(const QUrl &controlFile, QObject *parent)
    : QObject(parent)
    , m_controlFile(controlFile)
    , m_network(new QNetworkAccessManager(this))
{
}

QString UpdateChecker::defaultAddress()
{
    return QStringLiteral("http://localhost/site/orvelatualiza/orvel.inf");
}

QUrl UpdateChecker::configuredAddress()
{
    // The environment variable wins even when set to an empty value, which gives an empty address
    // and so a check that stops as not configured.
    if (qEnvironmentVariableIsSet("ORVEL_UPDATE_URL"))
        return QUrl(qEnvironmentVariable("ORVEL_UPDATE_URL"));
    const auto store = data::ConnectionSettings::openStore();
    return QUrl(store->value(QStringLiteral("EnderecoAtualizacao"), defaultAddress()).toString());
}

QVersionNumber UpdateChecker::runningVersion()
{
    return QVersionNumber::fromString(QCoreApplication::applicationVersion());
}

QString UpdateChecker::downloadFolder()
{
    return folderSetting();
}

void UpdateChecker::setDownloadFolder(const QString &folder)
{
    folderSetting() = folder;
}

void UpdateChecker::log(const QString &message)
{
    QFile file(QDir(downloadFolder()).filePath(QStringLiteral("WUPDATE.LOG")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return; // the update's own log is a convenience; the program goes on without it
    file.write((data::DateText::formatDateTime(QDateTime::currentDateTime()) + QStringLiteral(" - ") + message
                + u'\n')
                   .toUtf8());
}

QUrl UpdateChecker::fileUrl(const QString &name) const
{
    // Percent-encoding everything but slashes keeps a "#", "?" or ":" in a name from being read as
    // a fragment, query or scheme. Resolving against the control file replaces its last path
    // segment, so "orvel" lands in the same server folder as orvel.inf.
    return m_controlFile.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name, "/"))));
}

UpdateChecker::Result UpdateChecker::check(int timeoutMs)
{
    Result result;
    // An invalid or empty address returns the default Unreachable status with this text, without
    // any request or log line.
    if (!m_controlFile.isValid() || m_controlFile.isEmpty()) {
        result.error = QStringLiteral("endereço de atualização não configurado");
        return result;
    }
    log(QStringLiteral("verificando ") + m_controlFile.toString());
    QNetworkRequest request(m_controlFile);
    request.setHeader(QNetworkRequest::UserAgentHeader, clientName());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = m_network->get(request);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timer bounds the whole request, while the transfer timeout only covers time without
    // data. An abort finishes the reply with an error and no HTTP status, which counts as
    // Unreachable below.
    connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    timer.start(timeoutMs);
    // A reply that has already finished is not waited on, since its finished signal could no
    // longer quit the loop.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Example: a refused connection has an error and status 0, so Unreachable; a 404 also sets an
    // error but carries its status, so it becomes NotFound with "HTTP 404".
    if (reply->error() != QNetworkReply::NoError && httpStatus == 0) {
        result.status = Status::Unreachable;
        result.error = reply->errorString();
    } else if (httpStatus != 200) {
        result.status = Status::NotFound;
        result.error = QStringLiteral("HTTP %1").arg(httpStatus);
    } else {
        result.control = UpdateControlFile::parse(reply->readAll());
        if (!result.control.valid) {
            result.status = Status::Invalid;
            result.error = result.control.error.isEmpty() ? QStringLiteral("arquivo de controle inválido")
                                                          : result.control.error;
        } else {
            // With the control file at 2.6.0 and the program at 2.5.3 this is NewVersion; an equal
            // or lower version is NoNewVersion.
            result.status =
                result.control.version > runningVersion() ? Status::NewVersion : Status::NoNewVersion;
        }
    }
    reply->deleteLater();
    log(result.status == Status::NewVersion     ? QStringLiteral("nova versão ") + result.control.versionText
        : result.status == Status::NoNewVersion ? QStringLiteral("nenhuma versão nova")
                                                : QStringLiteral("sem atualização: ") + result.error);
    return result;
}

} // namespace orvel::app
