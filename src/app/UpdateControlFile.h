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
///     Arquivo1=orvel           (names relative to the control file's folder; they replace the
///     Arquivo2=LEIAME.txt       files of the same name in the program's folder)
///     [Novidades]
///     free text, shown as "O que há de novo"
///
/// Keys and section names are read ignoring case. A file without the signature "WebUpdate" or
/// without a version is not a control file.
struct UpdateControlFile
{
    bool valid = false;
    QVersionNumber version;
    QString versionText;
    QDate date;
    QTime time;
    QStringList files;
    QString whatsNew;

    static UpdateControlFile parse(const QByteArray &content);
    static QString signature() { return QStringLiteral("WebUpdate"); }
};

} // namespace orvel::app
