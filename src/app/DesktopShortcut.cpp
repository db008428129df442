// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopShortcut.h"

#include "DesktopShortcutPlatform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

namespace orvel::app {

QString DesktopShortcut::desktopFolder()
{
    // A non-empty ORVEL_DESKTOP_DIR wins; an empty one falls through to Qt's desktop location,
    // which can itself come back empty.
    const QString forced = qEnvironmentVariable("ORVEL_DESKTOP_DIR");
    if (!forced.isEmpty())
        return forced;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString DesktopShortcut::fileName(const QString &name)
{
    return name + QString::fromLatin1(platform::shortcutExtension());
}

QString DesktopShortcut::write(const QString &folder, const QString &name, const QString &target,
                               const QString &workingDir)
{
    // An empty folder, as when desktopFolder() found none, is refused before any directory is
    // made.
    if (folder.isEmpty())
        throw std::runtime_error("pasta da área de trabalho desconhecida");
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName(name));
    // An existing shortcut is removed first so the platform writer always starts from a new file;
    // if it cannot be removed, the call stops here instead of writing over it.
    if (QFile::exists(path) && !QFile::remove(path))
        throw std::runtime_error(
            QString(QStringLiteral("não foi possível substituir ") + path).toStdString());
    platform::writeShortcut(path, name, target, workingDir);
    return path;
}

} // namespace orvel::app
