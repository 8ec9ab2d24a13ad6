#include <QApplication>

#include <gmock/gmock.h>

#include "support/files.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Qt's file dialog remembers its state, and must not do so in the user's settings.
    const kavrel::test::TemporaryFolder home;
    qputenv("XDG_CONFIG_HOME", home.SystemPath().c_str());
    qputenv("XDG_RUNTIME_DIR", home.SystemPath().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
