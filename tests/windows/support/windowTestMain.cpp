// The entry of the in-process window tests: one QApplication with the game's
// look, on the pinned offscreen screen that the test's environment names.
#include "Accessibility.h"
#include "Look.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases happens at build time, where there may be no screen.
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    zvonkopad::setUpLook(app);
    zvonkopad::installAccessibility();
    return RUN_ALL_TESTS();
}
