// SPDX-License-Identifier: GPL-3.0-or-later
#include "Splash.h"

#include "Artwork.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace orvel::app {

// A borderless splash window holding one picture. It is sized to the picture and centred on the
// primary screen's free area. showNow and repaintNow paint it at once by processing pending events
// themselves, because start-up runs before any event loop.
TFormSplash::TFormSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormSplash"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(Artwork::splash());
    layout->addWidget(picture);
    adjustSize();
    // With no primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormSplash::showNow()
{
    show();
    raise();
    repaintNow();
}

void TFormSplash::repaintNow()
{
    repaint();
    // User input is left queued, so clicks made during start-up are not handled while the splash
    // repaints.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orvel::app
