// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClickableImage.h"

#include <QMouseEvent>

namespace orvel::app {

// Shows the picture at its own pixel size, so the label is exactly as large as the image and the
// hand cursor covers only the picture.
ClickableImage::ClickableImage(const QPixmap &picture, QWidget *parent)
    : QLabel(parent)
{
    setPixmap(picture);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(picture.size());
}

void ClickableImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Emits only when the left button is released inside the picture, so a press that is dragged
    // off and released outside is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace orvel::app
