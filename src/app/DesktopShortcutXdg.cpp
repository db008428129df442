// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop shortcuts on freedesktop systems: a launcher (.desktop entry), executable so that file
// managers trust it.
#include "DesktopShortcutPlatform.h"

#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace orvel::app::platform {

namespace {

// Exec= quoting of freedesktop desktop entries.
QString quoteExec(const QString &arg)
{
    // Backslash is escaped first so the backslashes added for quote, backtick and dollar are not
    // doubled again; the result is wrapped in double quotes, so a$b becomes "a\$b".
    QString s = arg;
    s.replace(u'\\', QStringLiteral("\\\\"));
    s.replace(u'"', QStringLiteral("\\\""));
    s.replace(u'`', QStringLiteral("\\`"));
    s.replace(u'$', QStringLiteral("\\$"));
    return u'"' + s + u'"';
}

} // namespace

const char *shortcutExtension()
{
    return ".desktop";
}

void writeShortcut(const QString &path, const QString &name, const QString &target, const QString &workingDir)
{
    QFile file(path);
    // Truncate empties any file still at the path, and Text mode writes plain line endings.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error(file.errorString().toStdString());
    QTextStream out(&file);
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Version=1.0\n"
        << "Name=" << name << '\n'
        << "Comment=Protocolo e acompanhamento de processos e documentos\n"
        << "Exec=" << quoteExec(target) << '\n'
        << "Path=" << workingDir << '\n'
        << "Icon=accessories-text-editor\n"
        << "Terminal=false\n"
        << "Categories=Office;\n";
    out.flush();
    // Write errors may only show after the flush, so the stream status is checked before the file
    // is closed.
    if (out.status() != QTextStream::Ok)
        throw std::runtime_error(file.errorString().toStdString());
    file.close();
    // Adds the owner execute bit to the current mode; the shortcut counts as written whether or
    // not setPermissions succeeds.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace orvel::app::platform
