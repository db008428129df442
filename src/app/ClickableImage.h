// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace orvel::app {

/// A picture that acts as a button (the logon's enter and exit pictures).
class ClickableImage : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableImage(const QPixmap &picture, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace orvel::app
