// SPDX-License-Identifier: GPL-3.0-or-later
// Entry of the shell's tests: the program's own application object (so that the error handler
// sees every event), and a scratch folder for settings, session log and desktop.
#include "AppTestSupport.h"
#include "OrvelApplication.h"
#include "SessionLog.h"

#include <QDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    orvel::app::OrvelApplication app(argc, argv);
    orvel::app::OrvelApplication::configure();
    const QString scratch = orvel::test::scratchDir();
    orvel::data::SessionLog::setPath(QDir(scratch).filePath(QStringLiteral("Log.txt")));
    qputenv("ORVEL_DESKTOP_DIR", QDir(scratch).filePath(QStringLiteral("Desktop")).toUtf8());
    qputenv("ORVEL_UPDATE_URL", ""); // no update check unless a test starts a server
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
