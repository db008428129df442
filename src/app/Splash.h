// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace orvel::app {

/// The splash window: borderless, centred, one picture; shown from start-up until just before
/// the message loop.
class TFormSplash : public QWidget
{
    Q_OBJECT

public:
    explicit TFormSplash(QWidget *parent = nullptr);

    /// Shows the window and paints it at once (no event loop is running yet).
    void showNow();
    /// Paints it again (after the logon form has gone).
    void repaintNow();
};

} // namespace orvel::app
