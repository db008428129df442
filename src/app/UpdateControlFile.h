// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVersionNumber>

namespace orvel::app {

/// The control file the update server publishes beside the program's files (orvel.inf). It is a
/// UTF-8 text in sections:
///
///     [Atualizacao]
///     Assinatura=WebUpdate
///     Versao=2.6.0
///     Data=15/03/2025          (dd/mm/yyyy)
///     Hora=10:30               (hh:nn)
///     [Arquivos]
///     Arquivo1=orvel           (plain names of files beside the control file; they replace the
///     Arquivo2=LEIAME.txt       files of the same name in the program's folder)
///     [Novidades]
///     free text, shown as "O que há de novo"
///
/// Keys and section names are read ignoring case. A file without the signature "WebUpdate" or
/// without a version is not a control file. Neither is one that names a file by a path (a folder,
/// "..", an absolute path): an update only ever writes into the program's own folder.
struct UpdateControlFile
{
    bool valid = false;
    QString error; ///< why a file that looks like a control file was refused (for the user)
    QVersionNumber version;
    QString versionText;
    QDate date;
    QTime time;
    QStringList files;
    QString whatsNew;

    static UpdateControlFile parse(const QByteArray &content);
    /// True for a plain file name: not empty, not "." or "..", no folder separator, no drive.
    static bool isPlainFileName(const QString &name);
    /// The message that refuses a file name which is not plain.
    static QString refusedNameMessage(const QString &name);
    static QString signature() { return QStringLiteral("WebUpdate"); }
};

} // namespace orvel::app
