// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Platform code behind DesktopShortcut: one implementation file per platform is compiled.
namespace orvel::app::platform {

const char *shortcutExtension();
/// Writes a new shortcut file at `path`; throws std::runtime_error on failure.
void writeShortcut(const QString &path, const QString &name, const QString &target,
                   const QString &workingDir);

} // namespace orvel::app::platform
