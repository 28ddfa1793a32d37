// The entry of the window tests on finer screens: like windowTestMain, with
// the screen's scale from --scale=FACTOR, set here before the application
// exists. One executable thus runs at several scales: the environment of
// discovered cases is one per executable.
#include "Accessibility.h"
#include "Look.h"

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QByteArray scale = "1";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0) {
            scale = argv[i] + 8;
        }
    }
    // Only this factor scales: the screen itself stays pinned at 96 dpi.
    qputenv("QT_SCALE_FACTOR", scale);
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ACCESSIBILITY", "0");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    zvonkopad::setUpLook(app);
    zvonkopad::installAccessibility();
    return RUN_ALL_TESTS();
}
