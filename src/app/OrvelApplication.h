// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace orvel::app {

/// The program's application object. Every event passes through notify(), so an exception thrown
/// by any event handler or slot ends in the error handler instead of ending the program.
class OrvelApplication : public QApplication
{
public:
    OrvelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    /// Application-wide settings: name and version, dates "dd/mm/yyyy", icon theme.
    static void configure();
};

} // namespace orvel::app
