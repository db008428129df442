// SPDX-License-Identifier: GPL-3.0-or-later
// Lock keys under X11: the keyboard's named indicators. Other Linux sessions (Wayland, offscreen)
// cannot tell.
#include "KeyboardStatePlatform.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>

namespace orvel::app::platform {

std::optional<bool> lockState(LockKey key)
{
#if QT_CONFIG(xcb)
    // Without a QGuiApplication, or outside an X11 session, there is no display to ask, so the
    // answer is unknown.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return std::nullopt;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return std::nullopt;
    Display *display = x11->display();
    // With only_if_exists set to True, a name the server has never interned gives 0 instead of a
    // new atom, and that counts as unknown.
    const Atom name = XInternAtom(display, key == LockKey::Caps ? "Caps Lock" : "Num Lock", True);
    if (name == 0)
        return std::nullopt;
    Bool on = False;
    // Fails when the keyboard has no indicator by that name; on success only the on flag is read.
    if (!XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on == True;
#else
    Q_UNUSED(key);
    return std::nullopt;
#endif
}

} // namespace orvel::app::platform
