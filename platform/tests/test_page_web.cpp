// What only the page has to keep to the desktop's ways: a field keeps the keyboard through the
// menu bar's keys, as a Windows field does.
#include "platform/testing/driver.h"
#include "platform/tests/sample_form.h"
#include "platform/web/testing/test_driver.h"

#include <doctest/doctest.h>

using platform::testing::Driver;
using platform::testing::Key;
using platform::testing::SampleForm;

TEST_CASE("a field keeps the keyboard through the menu bar's keys")
{
    namespace page = platform::testing;
    SampleForm form;
    Driver driver(form);
    REQUIRE(driver.focusedName() == "Field");
    driver.type("1");

    // F10 takes the bar at its first entry, an item with no submenu; Enter chooses it.
    page::pressChord({"F10"});
    CHECK(page::menuFocused());
    driver.press(Key::Enter);
    CHECK(form.onBarRuns == 1);
    CHECK(driver.focusedName() == "Field");
    driver.type("5");

    // Alt+Shift switches the keyboard's layout and leaves the bar alone.
    form.field->setFocus();
    page::pressChord({"Alt", "Shift"});
    CHECK_FALSE(page::menuFocused());
    driver.type("7");
    driver.press(Key::Enter);
    CHECK(form.field->text() == "157");
    CHECK(form.typed == U"157\r");
    CHECK(form.onBarRuns == 1);
    CHECK_FALSE(page::menuOpen());
}
