// GoogleTest main for widget tests: one QApplication for the whole program, on the offscreen
// platform unless the caller chose another.
#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kelvar::test::UseTestHome(KELVAR_TEST_HOME);
    // The window's settings (the slot chosen last among them) are read at every start: each test
    // program keeps its own, so that tests running side by side do not start from each other's.
    const QTemporaryDir config(QDir::tempPath() + QStringLiteral("/kelvar-test-config-XXXXXX"));
    if (config.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KELVAR_SOURCE_DIR"))
        qputenv("KELVAR_SOURCE_DIR", KELVAR_DEFAULT_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("KELVAR_BINARY_DIR"))
        qputenv("KELVAR_BINARY_DIR", KELVAR_DEFAULT_BINARY_DIR);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
