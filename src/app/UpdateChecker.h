// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UpdateControlFile.h"

#include <QObject>
#include <QUrl>
#include <QVersionNumber>

class QNetworkAccessManager;

namespace orvel::app {

/// Asks the update server whether a newer version of the program is published: fetches the
/// control file over HTTP (client name "TWebUpdate") and compares its version with the running
/// program's. Writes what it does to WUPDATE.LOG in the download folder.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    enum class Status {
        NewVersion,   ///< the server announces a newer version
        NoNewVersion, ///< same or older version
        Unreachable,  ///< no answer, refused, or too slow
        NotFound,     ///< the server has no control file there
        Invalid,      ///< the file is not a control file
    };
    struct Result
    {
        Status status = Status::Unreachable;
        UpdateControlFile control;
        QString error;
        bool newVersion() const { return status == Status::NewVersion; }
    };

    explicit UpdateChecker(const QUrl &controlFile, QObject *parent = nullptr);

    /// Fetches and compares, waiting at most timeoutMs (user input is held meanwhile).
    Result check(int timeoutMs = 2000);

    QUrl controlFile() const { return m_controlFile; }
    /// The address of a file named in the control file.
    QUrl fileUrl(const QString &name) const;
    QNetworkAccessManager *network() const { return m_network; }

    /// The configured control-file address: the environment variable ORVEL_UPDATE_URL, else the
    /// value "EnderecoAtualizacao" of the workstation settings, else the default on this machine's
    /// web server. An empty address turns the check off.
    static QUrl configuredAddress();
    static QString defaultAddress();
    /// The running program's version.
    static QVersionNumber runningVersion();
    static QString clientName() { return QStringLiteral("TWebUpdate"); }

    /// Folder the update downloads to and logs in ("." = the current folder).
    static QString downloadFolder();
    static void setDownloadFolder(const QString &folder);
    /// Appends a line to WUPDATE.LOG.
    static void log(const QString &message);

private:
    QUrl m_controlFile;
    QNetworkAccessManager *m_network;
};

} // namespace orvel::app
