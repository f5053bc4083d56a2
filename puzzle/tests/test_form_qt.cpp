// The puzzle's window as Qt sees it: a fixed size, a timer paced by the screen, no window left.
#include "platform/testing/driver.h"
#include "platform/qt/test_driver.h"
#include "puzzle/unit15.h"

#include <doctest/doctest.h>

#include <QApplication>
#include <QWidget>
#include <QScreen>

#include <cmath>

TEST_CASE("The puzzle's window on Qt")
{
    {
        platform::Random random{[] { return 5u; }};
        puzzle::TMainForm form(random);
        platform::testing::Driver driver(form);
        const QWidget* window = platform::testing::widgetOf(form);

        SUBCASE("cannot be resized")
        {
            CHECK(window->minimumSize() == window->maximumSize());
            CHECK(window->size() == QSize(206, 234));
        }
        SUBCASE("its timer, asked for 1 ms, ticks once a frame")
        {
            // Asked for more than a frame, it would tick more seldom.
            const qreal rate = QGuiApplication::primaryScreen()->refreshRate();
            REQUIRE(rate > 0);
            CHECK(driver.find<platform::Timer>("Timer").deliveredIntervalMs()
                  == int(std::ceil(1000 / rate)));
        }
    }
    // The form frees its window and everything in it.
    CHECK(QApplication::topLevelWidgets().isEmpty());
}
