// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvel::app {

/// The desktop shortcut that starts the program: "orvel 2.5.lnk" (a shell link) on Windows, a
/// freedesktop launcher "orvel 2.5.desktop" elsewhere. Any existing one is replaced.
class DesktopShortcut
{
public:
    /// The user's desktop folder (ORVEL_DESKTOP_DIR overrides it).
    static QString desktopFolder();
    /// Writes the shortcut in `folder` to `target`, started in `workingDir`; returns its path.
    /// Throws std::runtime_error when it cannot be written.
    static QString write(const QString &folder, const QString &name, const QString &target,
                         const QString &workingDir);
    /// The file name the shortcut gets for `name` ("orvel 2.5" + ".lnk" / ".desktop").
    static QString fileName(const QString &name);
};

} // namespace orvel::app
