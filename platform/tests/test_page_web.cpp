// What only the page has to keep to the desktop's ways: a field keeps the keyboard through the
// menu bar's keys, as a Windows field does; screen readers stay in their focus mode in a form,
// hear a box once and after what came before it, and each announcement alone.
#include "platform/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/tests/sample_form.h"
#include "platform/web/testing/test_driver.h"

#include "platform/timer.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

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

// A handler's last announcement before the box it opens reaches readers as the box's opening,
// not after it: the box would be spoken over a polite region. No live region keeps a text
// through the box, which readers would read again as the box goes.
TEST_CASE("screen readers keep their focus mode in a form and hear a box once, after what came before it")
{
    namespace page = platform::testing;
    using platform::testing::ReaderRole;
    SampleForm form;
    form.caption_->OnClick = [&] { form.announce("Игрок: 1 меньше"); };
    form.button->OnClick = [&] {
        form.announce("Игрок: 2 больше");
        platform::ShowMessage("Вы проиграли!!!");
    };
    Driver driver(form);
    CHECK(driver.readerView(form).role == ReaderRole::Window);
    CHECK(driver.readerView(form).name == form.caption());
    driver.click("Caption");
    CHECK(driver.takeAnnouncements() == std::vector<std::string>{"Игрок: 1 меньше"});

    int boxesSeen = 0;
    platform::Timer inBox(form, "InBox", 1);
    inBox.OnTimer = [&] {
        if (!page::boxOpen())
            return;
        inBox.setEnabled(false);
        ++boxesSeen;
        const page::BoxToReaders box = page::boxToReaders();
        CHECK(box.role == "dialog");
        CHECK(box.name == platform::applicationTitle());
        CHECK(box.description == "");
        CHECK(box.alertRole == "alert");
        CHECK(box.alertName == platform::applicationTitle());
        CHECK(box.text == "Игрок: 2 больше. Вы проиграли!!!");
        CHECK_FALSE(box.captionOffered);
        CHECK_FALSE(box.closeOffered);
        CHECK(box.okFocused);
        CHECK(page::boxModalToReaders());
        page::clickBoxOk();
    };
    inBox.setEnabled(true);
    driver.click("Press");
    CHECK(boxesSeen == 1);
    CHECK_FALSE(page::boxOpen());
    CHECK(driver.takeAnnouncements().empty());
    CHECK(page::liveRegionsHold().empty());
}

TEST_CASE("screen readers hear each announcement alone, from a live region")
{
    SampleForm form;
    std::string said;
    form.button->OnClick = [&] { form.announce(said); };
    Driver driver(form);
    for (const char* text : {"один", "два", "два"}) {
        CAPTURE(text);
        said = text;
        driver.click("Press");
        CHECK(driver.takeAnnouncements() == std::vector<std::string>{text});
    }
}
