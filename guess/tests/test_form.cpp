// The window of the number-guessing game driven through its controls: states, keys, messages.
#include "guess/tests/guess_window.h"

#include "platform/number_text.h"
#include "platform/testing/scaled_layout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <set>

using namespace guess::testing;
using platform::BoxKind;
using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// The whole message of a win with a secret of 7 in one attempt; the tests fix the secret by an
// interval of 7..7.
const char* const winBySeven = "Вы выиграли!!!\r\nКолличество попыток:1.\rЧисло:7.";

// A text shorter than start compares unequal here, so it yields false.
bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size check comes first, because text.size() - end.size() would wrap around for a shorter
    // text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void writeFile(const std::string& content)
{
    // Writes into the fixture's own folder, which is the current directory while a window lives;
    // binary mode keeps the bytes as given.
    std::ofstream(pictureFile, std::ios::binary) << content;
}

std::string gamePicture()
{
    // Reads the whole built picture into a string; the truncated-JPEG row keeps only its first
    // half.
    std::ifstream picture(pathFromUtf8(GUESS_PICTURE), std::ios::binary);
    return {std::istreambuf_iterator<char>(picture), std::istreambuf_iterator<char>()};
}

// A 1 x 1 PNG picture, one red pixel.
const unsigned char tinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
    0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92,
    0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// The pixels of `shown` that do not show `picture`, drawn one pixel on each of them from the
// top-left corner: beyond the picture, a pixel is bare; within it, each channel must lie within
// the range of the picture's pixels up to two away, as a browser mixes them that resamples a
// canvas at a ratio that is no whole number, so that a pixel of the window's face fails unless
// the picture around it holds that colour too.
int pixelsNotShowing(const platform::Picture& picture, const platform::Picture& shown)
{
    // Allows three levels of rounding on either side of the range the neighbourhood spans.
    constexpr int tolerance = 3;
    // A reach of 2 makes a neighbourhood of 5 × 5 source pixels around each shown one.
    constexpr int mixingReach = 2;
    int missed = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            // A shown pixel beyond the picture counts once as missed, since nothing could have
            // been drawn there.
            if (x >= picture.width || y >= picture.height) {
                ++missed;
                continue;
            }
            // The break after the first failing channel keeps each pixel from being counted more
            // than once.
            for (int channel = 0; channel < 3; ++channel) {
                int low = 255;
                int high = 0;
                // The neighbourhood is clipped at the picture's edges, so at the corner (0, 0) it
                // spans only 3 × 3 pixels.
                for (int near = std::max(y - mixingReach, 0);
                     near <= std::min(y + mixingReach, picture.height - 1); ++near)
                    for (int beside = std::max(x - mixingReach, 0);
                         beside <= std::min(x + mixingReach, picture.width - 1); ++beside) {
                        const int value =
                            picture.rgb[(std::size_t(near) * picture.width + beside) * 3 + channel];
                        low = std::min(low, value);
                        high = std::max(high, value);
                    }
                const int value = shown.rgb[(std::size_t(y) * shown.width + x) * 3 + channel];
                // For example, if the neighbours' red values range from 100 to 140, a shown red of
                // 97 passes and one of 96 fails.
                if (value < low - tolerance || value > high + tolerance) {
                    ++missed;
                    break;
                }
            }
        }
    return missed;
}

// A picture that the build painted with its tool beforehand, under the game's name.
void paintedPicture(const std::string& name)
{
    // Copied under the game's picture name, so that the window loads it as its own picture at
    // start-up.
    fs::copy_file(pathFromUtf8(PAINTED_PICTURES "/" + name), pictureFile);
}

} // namespace

TEST_SUITE_BEGIN("guess form");

TEST_CASE("the window at start")
{
    // The default fixture copies the game picture into the folder, so no error box is expected.
    GuessWindow window;
    CHECK(window.boxes.boxes().empty());
    CHECK(window.form->caption() == "Тайномер");
    CHECK(window.form->bounds().size() == Size{248, 215});
    // The interval and player panels, the "Задать интервал" button and GX stay hidden until a kind
    // of game is chosen.
    for (const char* hidden : {"GroupBox1", "Zad", "GroupBox2", "GX"}) {
        INFO(hidden);
        CHECK_FALSE(window.control(hidden).visible());
    }
    // With no game running, nothing can be accepted.
    CHECK_FALSE(window.action("Action4").enabled());
    CHECK(window.focused() == "Form1");
    const auto& image = window.driver->find<platform::Image>("Image1");
    // The non-empty check comes first, so a failed load shows up as its own failure before the
    // exact size is compared.
    CHECK(image.pictureSize() != Size{0, 0});
    CHECK(image.pictureSize() == Size{248, 190});
    CHECK(window.field("ot").text() == "1");
    CHECK(window.field("otdo").text() == "1000");
}

TEST_CASE("the menu")
{
    GuessWindow window;
    const platform::Menu& bar =
        window.driver->find<platform::MenuBar>("ActionMainMenuBar1").menu();
    const auto& top = bar.items();
    // Exactly three entries: the game menu, the accept action as a bare item with no submenu, and
    // help.
    REQUIRE(top.size() == 3);
    CHECK(top[0].caption == "Игра");
    CHECK(top[1].action == &window.action("Action4"));
    CHECK(top[1].action->caption() == "Принять вариант");
    CHECK(top[1].submenu == nullptr);
    CHECK(top[2].caption == "Справка");

    REQUIRE(top[0].submenu);
    const auto& game = top[0].submenu->items();
    REQUIRE(game.size() == 2);
    CHECK(game[0].caption == "Новая игра");
    CHECK(game[1].caption == "Выход");
    CHECK(game[1].action == &window.action("Action1"));
    REQUIRE(game[0].submenu);
    const auto& kinds = game[0].submenu->items();
    // At least two entries are required, so further items after the two kinds are allowed.
    REQUIRE(kinds.size() >= 2);
    CHECK(kinds[0].caption == "С компьютером");
    CHECK(kinds[1].caption == "С человеком");
    REQUIRE(top[2].submenu);
    const auto& help = top[2].submenu->items();
    REQUIRE(help.size() >= 2);
    CHECK(help[0].caption == "О программе");
    CHECK(help[1].caption == "Автор");
}

// The system's own words for a picture that cannot be opened.
#ifdef _WIN32
constexpr const char* noPicture = "File not found";
// The reason for a directory in place of the picture differs by platform, like the reason for a
// missing file.
constexpr const char* directoryInstead = "Access denied";
#else
constexpr const char* noPicture = "No such file or directory";
constexpr const char* directoryInstead = "Is a directory";
#endif

TEST_CASE("without its picture the window starts after one error box")
{
    // The preparation does nothing, so the folder holds no picture when the window starts.
    GuessWindow window([] {});
    REQUIRE(window.boxes.boxes().size() == 1);
    const platform::ShownBox& box = window.boxes.boxes()[0];
    CHECK(box.kind == BoxKind::Error);
    CHECK(box.caption == "Тайномер");
    // The box names the full path of the file in the fixture's folder and then the system's
    // reason.
    CHECK(box.text
          == "Cannot open file \"" + utf8Of(fs::current_path() / pictureFile) + "\". "
                 + noPicture + ".");
    // After a failed load the image holds no picture at all.
    CHECK(window.driver->find<platform::Image>("Image1").pictureSize() == Size{0, 0});

    // The failed load must not stop a game: an interval of 7..7 fixes the secret, so a guess of 7
    // wins at once.
    window.startGame("Action2", "7", "7");
    window.guess("tx1", "7");
    REQUIRE(window.boxes.boxes().size() == 2);
    CHECK(startsWith(window.boxes.boxes()[1].text, "Вы выиграли!!!"));
}

// Each picture file gives at most one error box, and then the game plays as usual.
TEST_CASE("a bad picture, then a working game")
{
    enum class Error { CannotOpen, Decoder };
    struct Row {
        const char* name;
        std::function<void()> prepare;
        Error error;
        // The reason after the file's name, when the file cannot be opened.
        const char* reason;
        // Rows whose file a decoder may still read; if it does, no box is shown and the picture
        // must appear at full size.
        bool pictureMayShow;
    };
    const Row rows[] = {
        {"no picture", [] {}, Error::CannotOpen, noPicture, false},
        {"empty file", [] { writeFile(""); }, Error::Decoder, "", false},
        {"truncated JPEG",
         [] {
             // REQUIRE inside the preparation stops the test when the built picture cannot be
             // read, since half of nothing would test nothing.
             const std::string whole = gamePicture();
             REQUIRE(!whole.empty());
             writeFile(whole.substr(0, whole.size() / 2));
         },
         Error::Decoder, "", true},
        {"PNG under the name",
         [] { writeFile(std::string(std::begin(tinyPng), std::end(tinyPng))); },
         Error::Decoder, "", false},
        {"a directory", [] { fs::create_directory(pictureFile); }, Error::CannotOpen,
         directoryInstead, false},
        {"20000 x 20000", [] { paintedPicture("20000x20000.jpg"); }, Error::Decoder, "", true},
        // May decode now that the decoder has more memory; if not, it is a decoder error.
        {"6000 x 6000 progressive", [] { paintedPicture("6000x6000-progressive.jpg"); },
         Error::Decoder, "", true},
    };
    // Each row gets a fresh window in a folder of its own, so no file is left over from the
    // previous row.
    for (const Row& row : rows) {
        INFO(row.name);
        GuessWindow window(row.prepare);
        const Size shown = window.driver->find<platform::Image>("Image1").pictureSize();
        // A window without a box is allowed only for rows that may decode, and then the picture
        // must show at its stored size.
        if (window.boxes.boxes().empty()) {
            CHECK_MESSAGE(row.pictureMayShow, "no error box");
            CHECK(shown == Size{248, 190});
        } else {
            // At most one box for each file, as the comment on the test states.
            REQUIRE(window.boxes.boxes().size() == 1);
            CHECK(window.boxes.boxes()[0].kind == BoxKind::Error);
            const std::string text = window.boxes.boxes()[0].text;
            CAPTURE(text);
            if (row.error == Error::CannotOpen) {
                CHECK(startsWith(text, "Cannot open file \""));
                CHECK(endsWith(text, "Числа.jpg\". " + std::string(row.reason) + "."));
            } else {
                // Decoder failures are told only by a number, in exactly this form.
                CHECK(std::regex_match(text, std::regex("JPEG error #[0-9]+\\.")));
            }
            CHECK(shown == Size{0, 0});
        }

        // Clearing the recorded boxes leaves the win message as the only text to compare.
        window.boxes.clear();
        window.startGame("Action2", "7", "7");
        window.guess("tx1", "7");
        CHECK(window.texts() == std::vector<std::string>{winBySeven});
    }
}

TEST_CASE("choosing a kind of game shows the interval entry")
{
    struct Row {
        const char* name;
        const char* kind;
        bool fromGame;
    };
    const Row rows[] = {
        {"computer, from start", "Action2", false},
        {"human, from start", "Action3", false},
        {"computer, from a game", "Action2", true},
        {"human, from a game", "Action3", true},
    };
    for (const Row& row : rows) {
        INFO(row.name);
        GuessWindow window;
        // A game on 3..30 comes first, so the fields then hold those values in place of the
        // defaults.
        if (row.fromGame)
            window.startGame("Action2", "3", "30");
        // Choosing a kind during a game brings back interval entry, the same as choosing one from
        // the start.
        window.driver->choose(row.kind);
        CHECK(window.control("GroupBox1").visible());
        CHECK(window.field("ot").enabled());
        CHECK(window.field("otdo").enabled());
        CHECK(window.control("Zad").visible());
        CHECK_FALSE(window.control("GroupBox2").visible());
        CHECK_FALSE(window.control("GX").visible());
        CHECK_FALSE(window.control("x").visible());
        CHECK_FALSE(window.action("Action4").enabled());
        CHECK(window.focused() == "ot");
        // After a game the fields keep the interval last entered, rather than going back to the
        // defaults.
        CHECK(window.field("ot").text() == (row.fromGame ? "3" : "1"));
        CHECK(window.field("otdo").text() == (row.fromGame ? "30" : "1000"));
        CHECK(window.boxes.boxes().empty());
    }
}

TEST_CASE("Enter in \"от\" goes on to \"до\", Enter in \"до\" starts the game")
{
    GuessWindow window;
    window.driver->choose("Action2");
    // Enter in "от" only moves the focus on; the game must not start yet.
    window.enter();
    CHECK(window.focused() == "otdo");
    CHECK_FALSE(window.control("GroupBox2").visible());
    window.driver->click("ot");
    window.driver->type("a");
    // "1a" shows that the click placed the caret after the text and did not clear it.
    CHECK(window.field("ot").text() == "1a");
    CHECK(window.focused() == "ot");

    window.type("ot", "1");
    window.driver->click("otdo");
    // Drains the focus moves made so far, so the later check sees only those made by Enter.
    window.driver->takeFocusMoves();
    window.enter();
    CHECK(window.control("GroupBox2").visible());
    CHECK(window.focused() == "tx1");
    // The field "до" goes out of use as the game starts, but the focus goes straight on to the
    // player's field: screen readers are not told that the window took it meanwhile.
    CHECK(window.driver->takeFocusMoves() == std::vector<std::string>{"Игрок:"});
}

// Keys other than Enter stay in the field that has the focus.
TEST_CASE("keys go where the focus is")
{
    GuessWindow window;
    window.driver->choose("Action2");
    window.driver->type("25");
    // Choosing a kind puts the focus into "от" with the caret after its "1", so typing appends to
    // it.
    CHECK(window.focused() == "ot");
    CHECK(window.field("ot").text() == "125");
    CHECK(window.field("otdo").text() == "1000");
}

TEST_CASE("a click on \"Задать интервал\" starts the game with the focus on the form")
{
    GuessWindow window;
    window.driver->choose("Action3");
    // A click on the button starts the game just as Enter in "до" does, but the focus stays on the
    // form.
    window.driver->click("Zad");
    CHECK(window.control("GroupBox2").visible());
    CHECK_FALSE(window.control("Zad").visible());
    CHECK(window.focused() == "Form1");

    SUBCASE("coming back to the window puts the focus into the first player's field")
    {
        // Coming back to the window moves the focus into the first player's field.
        window.driver->activateAwayAndBack();
        CHECK(window.focused() == "tx1");
    }
    // A focused "Задать интервал" is pressed by Enter as well as by Space.
    SUBCASE("Enter presses it")
    {
        // Each subcase runs the test case again from its start, so the game is already started by
        // the click; choosing again returns to interval entry, and two Tabs go from "от" through
        // "до" to the button.
        window.driver->choose("Action3");
        window.driver->press(Key::Tab);
        window.driver->press(Key::Tab);
        REQUIRE(window.focused() == "Zad");
        window.driver->press(Key::Enter);
        CHECK(window.control("GroupBox2").visible());
    }
    SUBCASE("Space presses it")
    {
        window.driver->choose("Action3");
        window.driver->press(Key::Tab);
        window.driver->press(Key::Tab);
        REQUIRE(window.focused() == "Zad");
        window.driver->press(Key::Space);
        CHECK(window.control("GroupBox2").visible());
    }
}

TEST_CASE("the window during a game against the computer")
{
    GuessWindow window;
    // A negative interval shows in the greyed "от" field exactly as it was typed.
    window.startGame("Action2", "-5", "5");
    CHECK(window.control("GroupBox1").visible());
    CHECK_FALSE(window.field("ot").enabled());
    CHECK_FALSE(window.field("otdo").enabled());
    CHECK(window.field("ot").text() == "-5");
    CHECK_FALSE(window.control("Zad").visible());
    CHECK(window.control("GroupBox2").visible());
    CHECK(window.control("GX").visible());
    CHECK(window.control("x").visible());
    // GX lies at x 251, to the right of the form's width of 248, outside the window's visible
    // area.
    CHECK(window.control("GX").bounds().topLeft() == Point{251, 132});
    CHECK(window.caption("x") == "X");
    CHECK(window.control("x").bounds() == Rect{3, -1, 31, 55});
    CHECK(window.action("Action4").enabled());
    CHECK(window.caption("pl1") == "Игрок:");
    CHECK(window.caption("pl2") == "Компьютер:");
    // Both players' fields start at "0" and both marks start empty.
    CHECK(window.field("tx1").text() == "0");
    CHECK(window.field("tx2").text() == "0");
    CHECK(window.caption("pl1z") == "");
    CHECK(window.caption("pl2z") == "");
    CHECK(window.control("pl1").enabled());
    CHECK(window.field("tx1").enabled());
    // Against the computer its field and caption stay disabled; only the computer fills them.
    CHECK_FALSE(window.control("pl2").enabled());
    CHECK_FALSE(window.field("tx2").enabled());
}

// The captions, in the fonts the window asks for, end before the fields they name begin.
TEST_CASE("captions fit before their fields")
{
    struct Pair {
        const char* caption;
        const char* field;
    };
    // Each caption must use Tahoma, have a width, and end at or before the left edge of its field.
    const auto checkFit = [](GuessWindow& window, std::initializer_list<Pair> pairs) {
        for (const Pair& pair : pairs) {
            const platform::Label& label = window.label(pair.caption);
            const Rect captionBounds = label.bounds();
            const Rect fieldBounds = window.control(pair.field).bounds();
            CAPTURE(label.caption());
            CAPTURE(captionBounds);
            CAPTURE(fieldBounds);
            CHECK(label.font().family == "Tahoma");
            CHECK(captionBounds.width > 0);
            CHECK(captionBounds.left + captionBounds.width <= fieldBounds.left);
        }
    };
    GuessWindow window;
    // Each subcase runs with a fresh window, since the test case is run once for each subcase.
    SUBCASE("two players")
    {
        window.startGame("Action3", "1", "9");
        checkFit(window, {{"pl1", "tx1"}, {"pl2", "tx2"}, {"Label1", "ot"}, {"Label2", "otdo"}});
    }
    SUBCASE("against the computer")
    {
        window.startGame("Action2", "1", "9");
        checkFit(window, {{"pl1", "tx1"}, {"pl2", "tx2"}, {"Label1", "ot"}, {"Label2", "otdo"}});
    }
}

// Run again by the tests at each scale of the screen. What the form's handlers place later,
// `GX` among it, follows the scale as well.
TEST_CASE("scaled: the window at start and during a game")
{
    using platform::testing::checkShownAtScale;
    GuessWindow window;
    platform::testing::Driver& driver = *window.driver;
    // The client bounds are kept to check later that GX lies beyond them.
    const platform::Rect client = driver.shownBounds(*window.form);
    CHECK(driver.menuBarInOneRow());
    // The picture fills the image area, one pixel on each of the screen's, up to four times the
    // stored size.
    const Rect area = driver.shownBounds(window.control("Image1"));
    const double devicePixels = driver.devicePixelRatio();
    const Size decoded = window.driver->find<platform::Image>("Image1").pictureSize();
    // The decoded size is the area times the device pixel ratio, rounded up: an area of 248 × 190
    // at a ratio of 1.5 asks for 372 × 285.
    CHECK(decoded == Size{int(std::ceil(area.width * devicePixels)),
                          int(std::ceil(area.height * devicePixels))});
    // And the screen shows what the image was given in each of the area's pixels: none is
    // left bare. A device pixel that the area only partly covers may be left out.
    const platform::Picture shown = driver.shownPixels(window.control("Image1"));
    CAPTURE(shown.width);
    CAPTURE(shown.height);
    // Truncation minus one allows for a device pixel that is only partly covered: 248 × 1.25 =
    // 310, so 309 is enough.
    CHECK(shown.width >= int(area.width * devicePixels) - 1);
    CHECK(shown.height >= int(area.height * devicePixels) - 1);
    // The reference is the game picture loaded again at the decoded size, compared pixel by pixel
    // with what the screen shows.
    CHECK(pixelsNotShowing(platform::loadPicture(GUESS_PICTURE, decoded.width, decoded.height),
                           shown)
          == 0);
    checkShownAtScale(driver);

    // Both kinds are checked in turn on the same window; the second start replaces the first game.
    for (const std::string kind : {"Action2", "Action3"}) {
        CAPTURE(kind);
        window.startGame(kind.c_str(), "1", "9");
        checkShownAtScale(driver);
        // GX must lie at or beyond the client area's width at every scale, as it does unscaled.
        CHECK(driver.shownBounds(window.control("GX")).left >= client.width);
        for (const auto& captioned : {std::pair{"pl1", "tx1"}, {"pl2", "tx2"},
                                      {"Label1", "ot"}, {"Label2", "otdo"}}) {
            // Named apart: clang 14 captures no structured binding in CAPTURE's lambda.
            const char* const caption = captioned.first;
            const char* const field = captioned.second;
            const Rect captionBounds = driver.shownBounds(window.label(caption));
            CAPTURE(window.caption(caption));
            CHECK(captionBounds.left + captionBounds.width
                  <= driver.shownBounds(window.control(field)).left);
        }
    }
}

TEST_CASE("a bad interval changes nothing")
{
    struct Row {
        const char* name;
        const char* from;
        const char* to;
        const char* error;
    };
    // When both fields are wrong, the box names the upper one, so "до" is read first; the quotes
    // around each text are doubled.
    const Row rows[] = {
        {"upper not a number", "1", "abc", "''abc'' is not a valid integer value."},
        {"lower not a number", "x", "10", "''x'' is not a valid integer value."},
        {"both wrong, upper quoted", "a", "b", "''b'' is not a valid integer value."},
        {"empty field", "1", "", "'''' is not a valid integer value."},
        {"trailing blank", "5 ", "9", "''5 '' is not a valid integer value."},
        {"lower above upper", "10", "9", "Число «от» больше числа «до»."},
    };
    for (const Row& row : rows) {
        INFO(row.name);
        GuessWindow window;
        window.startGame("Action2", row.from, row.to);
        // Exactly one box, and it is an error.
        CHECK(window.texts() == std::vector<std::string>{row.error});
        REQUIRE_FALSE(window.boxes.boxes().empty());
        CHECK(window.boxes.boxes()[0].kind == BoxKind::Error);
        CHECK(window.control("Zad").visible());
        CHECK_FALSE(window.control("GroupBox2").visible());
        CHECK(window.field("otdo").enabled());
        CHECK_FALSE(window.action("Action4").enabled());
        // A rejected interval leaves both fields as they were typed and the focus on "до".
        CHECK(window.field("ot").text() == row.from);
        CHECK(window.field("otdo").text() == row.to);
        CHECK(window.focused() == "otdo");
    }
}

TEST_CASE("the user hits at once")
{
    GuessWindow window;
    // A leading blank in "от" is accepted, while a trailing one is rejected in the bad-interval
    // test.
    window.startGame("Action2", " 7", "7");
    bool panelsHiddenDuringBox = false;
    // Runs while the box is shown, to prove that the panels and the accept action were turned off
    // before the message appeared.
    window.boxes.onShow = [&](const platform::ShownBox&) {
        panelsHiddenDuringBox = !window.control("GroupBox1").visible()
                                && !window.control("GroupBox2").visible()
                                && !window.control("GX").visible()
                                && !window.action("Action4").enabled();
    };
    window.guess("tx1", "7");
    CHECK(panelsHiddenDuringBox);
    CHECK(window.texts() == std::vector<std::string>{winBySeven});
    REQUIRE_FALSE(window.boxes.boxes().empty());
    CHECK(window.boxes.boxes()[0].kind == BoxKind::Message);
    // Once the game is over, the red cross's caption shows the secret number.
    CHECK(window.caption("x") == "7");
    CHECK(window.focused() == "Form1");
    CHECK_FALSE(window.action("Action4").enabled());

    // After the game the interval is shown again as soon as a kind is chosen.
    window.driver->choose("Action3");
    // " 7", with its blank, is still in "от" when the next kind is chosen.
    CHECK(window.field("ot").text() == " 7");
}

TEST_CASE("the computer wins an interval of one number")
{
    GuessWindow window;
    // With 5..5 the bounds are 4 and 6, so the computer's only possible draw is 5 and it wins
    // right after the player's miss.
    window.startGame("Action2", "5", "5");
    window.guess("tx1", "3");
    CHECK(window.field("tx2").text() == "5");
    // A loss by the player has no attempts line.
    CHECK(window.texts() == std::vector<std::string>{"Вы проиграли!!!\r\nЧисло:5."});
    CHECK(window.caption("pl1z") == "меньше");
    CHECK_FALSE(window.control("GroupBox2").visible());
}

TEST_CASE("the first turn against the computer")
{
    GuessWindow window;
    window.startGame("Action2", "1", "1000");
    // Enter right after the start submits the "0" in tx1, which is less than any secret in
    // 1..1000; hence "меньше" in green.
    window.enter();
    CHECK(window.caption("pl1z") == "меньше");
    CHECK(window.label("pl1z").fontColour() == Colour{0, 128, 0});
    const int computerGuess = platform::parseInteger(window.field("tx2").text());
    CHECK(computerGuess >= 1);
    CHECK(computerGuess <= 1000);
    const std::string computerHint = window.caption("pl2z");
    CHECK((computerHint == "больше" || computerHint == "меньше"));
    CHECK(window.label("pl2z").fontColour()
          == (computerHint == "больше" ? Colour{255, 0, 0} : Colour{0, 128, 0}));

    // A guess outside the interval is still judged; above every secret it reads "больше" in red.
    window.guess("tx1", "5000");
    CHECK(window.caption("pl1z") == "больше");
    CHECK(window.label("pl1z").fontColour() == Colour{255, 0, 0});
    CHECK(window.focused() == "tx1");
    CHECK_FALSE(window.field("tx2").enabled());
}

// The second field still holds the "0" of set-up when the secret is 0: the computer's bounds
// must stay strictly around the secret.
TEST_CASE("the computer's bounds narrow around a secret of 0")
{
    struct Row {
        const char* name;
        const char* guess;
    };
    const Row rows[] = {
        {"a guess outside the interval", "7"},
        {"a guess just above the secret", "1"},
    };
    for (const Row& row : rows) {
        INFO(row.name);
        // The first seed 2024 draws 0 from -1..1.
        GuessWindow window(copyGamePicture, 2024);
        window.startGame("Action2", "-1", "1");
        // REQUIRE guards the premise: the test only means something when the secret is 0.
        REQUIRE(window.form->gameState().SecretNumber == 0);
        REQUIRE(window.field("tx2").text() == "0");
        // With 7 the bounds stay -2 and 2, and with 1 the upper bound becomes 1; either way the 0
        // in the second field, equal to the secret, must move neither bound.
        window.guess("tx1", row.guess);
        const guess::GameState& game = window.form->gameState();
        CAPTURE(game.LowerBound);
        CAPTURE(game.UpperBound);
        CHECK(game.LowerBound < 0);
        CHECK(0 < game.UpperBound);
    }
}

TEST_CASE("a bad guess changes nothing")
{
    GuessWindow window;
    window.startGame("Action2", "1", "1000");
    // A rejected guess shows its error box and changes nothing else: no mark, no computer guess,
    // the typed text kept, and accepting still possible.
    window.guess("tx1", "12x");
    CHECK(window.texts() == std::vector<std::string>{"''12x'' is not a valid integer value."});
    CHECK(window.caption("pl1z") == "");
    CHECK(window.field("tx2").text() == "0");
    CHECK(window.field("tx1").text() == "12x");
    CHECK(window.focused() == "tx1");
    CHECK(window.action("Action4").enabled());
}

TEST_CASE("two players pass the turn with the focus")
{
    GuessWindow window;
    // With 50..50 the secret is surely 50, so every other number is a known miss.
    window.startGame("Action3", "50", "50");
    CHECK(window.caption("pl1") == "Первый игрок:");
    CHECK(window.caption("pl2") == "Второй игрок:");

    window.guess("tx1", "10");
    CHECK(window.caption("pl1z") == "меньше");
    // After a move, the player's caption and field are disabled and the focus passes to the other
    // field.
    CHECK_FALSE(window.control("pl1").enabled());
    CHECK_FALSE(window.field("tx1").enabled());
    CHECK(window.control("pl2").enabled());
    CHECK(window.field("tx2").enabled());
    CHECK(window.focused() == "tx2");

    window.guess("tx2", "90");
    CHECK(window.caption("pl2z") == "больше");
    CHECK(window.label("pl2z").fontColour() == Colour{255, 0, 0});
    CHECK(window.control("pl1").enabled());
    CHECK(window.field("tx1").enabled());
    CHECK(window.focused() == "tx1");

    // The second player's hint stays as it was while the first player moves.
    window.guess("tx1", "20");
    CHECK(window.caption("pl2z") == "больше");
    CHECK(window.label("pl2z").fontColour() == Colour{255, 0, 0});

    // The menu entry accepts the second player's turn just as Enter does.
    window.type("tx2", "80");
    // The accept action is chosen from the menu after typing into the field, without pressing
    // Enter.
    window.driver->choose("Action4");
    CHECK(window.caption("pl2z") == "больше");
    CHECK(window.focused() == "tx1");
    CHECK(window.boxes.boxes().empty());
}

TEST_CASE("either of two players wins")
{
    struct Row {
        const char* name;
        std::vector<std::string> guesses;
        const char* message;
    };
    // In the first row tx1 gets 1, 3 and 50; the second player's turns with 2 and 4 raise the
    // attempts from 1 to 3 before the hit.
    const Row rows[] = {
        {"first player, third guess", {"1", "2", "3", "4", "50"},
         "Первый игрок выиграл!!!\r\nКолличество попыток:3.\rЧисло:50."},
        {"second player, second guess", {"1", "2", "3", "50"},
         "Второй игрок выиграл!!!\r\nКолличество попыток:2.\rЧисло:50."},
    };
    for (const Row& row : rows) {
        INFO(row.name);
        GuessWindow window;
        window.startGame("Action3", "50", "50");
        for (std::size_t i = 0; i < row.guesses.size(); ++i)
            window.guess(i % 2 == 0 ? "tx1" : "tx2", row.guesses[i]);
        CHECK(window.texts() == std::vector<std::string>{row.message});
        CHECK_FALSE(window.control("GroupBox2").visible());
        CHECK(window.focused() == "Form1");
    }
}

TEST_CASE("the second player's bad guess keeps the turn")
{
    GuessWindow window;
    window.startGame("Action3", "50", "50");
    window.guess("tx1", "10");
    // An empty second guess is rejected, so the turn stays with the second player.
    window.guess("tx2", "");
    CHECK(window.texts() == std::vector<std::string>{"'''' is not a valid integer value."});
    CHECK(window.caption("pl1z") == "меньше");
    CHECK(window.caption("pl2z") == "");
    CHECK(window.field("tx2").enabled());
    CHECK_FALSE(window.field("tx1").enabled());
    CHECK(window.focused() == "tx2");

    window.guess("tx2", "50");
    REQUIRE_FALSE(window.texts().empty());
    // The rejected guess counted no attempt, so the second player's hit still reports one.
    CHECK(window.texts().back() == "Второй игрок выиграл!!!\r\nКолличество попыток:1.\rЧисло:50.");
}

TEST_CASE("a new kind of game during a game ends it silently")
{
    GuessWindow window;
    window.startGame("Action2", "40", "60");
    // A miss below the interval, so that the game has a mark and a computer guess to clear.
    window.guess("tx1", "0");
    window.driver->choose("Action3");
    CHECK_FALSE(window.control("GroupBox2").visible());
    CHECK(window.boxes.boxes().empty());
    // The button starts the new two-player game on the kept interval of 40..60, with the fields
    // and marks reset.
    window.driver->click("Zad");
    CHECK(window.caption("pl1") == "Первый игрок:");
    CHECK(window.field("tx2").text() == "0");
    CHECK(window.caption("pl1z") == "");
    CHECK(window.field("ot").text() == "40");
    CHECK(window.field("otdo").text() == "60");
}

TEST_CASE("the order of tab stops")
{
    GuessWindow window;
    window.driver->choose("Action2");
    window.driver->press(Key::Tab);
    // The tab order goes from "от" to "до" and then to the button, and wraps back to "от".
    CHECK(window.focused() == "otdo");
    window.driver->press(Key::Tab);
    CHECK(window.focused() == "Zad");
    window.driver->press(Key::Tab);
    CHECK(window.focused() == "ot");

    window.startGame("Action3", "1", "9");
    window.guess("tx1", "1");
    // Only the field of the player to move takes the focus.
    window.driver->press(Key::Tab);
    CHECK(window.focused() == "tx2");
}

TEST_CASE("the rules and the author")
{
    GuessWindow window;
    // Action5 shows the rules and Action6 the author, each in its own message box.
    window.driver->choose("Action5");
    window.driver->choose("Action6");
    const std::vector<std::string> texts = window.texts();
    REQUIRE(texts.size() == 2);
    const std::string& rules = texts[0];
    // The rules begin with twelve blanks and hold exactly one line break, which separates the last
    // sentence.
    CHECK(startsWith(rules, std::string(12, ' ') + "Загадано число"));
    CHECK(std::count(rules.begin(), rules.end(), '\r') == 1);
    const std::size_t lineBreak = rules.find('\r');
    CHECK(rules.substr(lineBreak + 1) == "Вы выиграете, когда угадаете число.");
    CHECK(endsWith(rules.substr(0, lineBreak), "вам,что ваше число больше или меньше загаданного."));
    CHECK(texts[1] == "Выполнил: Ворнелов.");
    for (const auto& box : window.boxes.boxes()) {
        CHECK(box.kind == BoxKind::Message);
        CHECK(box.caption == "Тайномер");
    }
}

TEST_CASE("screen readers are told each control's role, name and state")
{
    using platform::testing::ReaderRole;
    using platform::testing::ReaderView;
    GuessWindow window;
    const auto view = [&](const char* name) { return window.driver->readerView(name); };
    CHECK(window.driver->readerView(*window.form).name == "Тайномер");
    CHECK(window.driver->readerView(*window.form).role == ReaderRole::Window);
    // Before a kind is chosen, none of the hidden controls is offered to a screen reader.
    for (const char* hidden : {"GroupBox1", "ot", "Zad", "GroupBox2", "tx1", "x"}) {
        INFO(hidden);
        CHECK_FALSE(view(hidden).offered);
    }

    window.driver->choose("Action2");
    CHECK(view("GroupBox1").role == ReaderRole::Panel);
    CHECK(view("GroupBox1").name == "Интервал");
    CHECK(view("ot").role == ReaderRole::Field);
    CHECK(view("ot").name == "от");
    CHECK(view("otdo").name == "до");
    // Read whole, with the caret at the end as typing leaves it.
    CHECK(view("otdo").value == "1000");
    CHECK(view("Zad").role == ReaderRole::Button);
    CHECK(view("Zad").name == "Задать интервал");
    CHECK(view("Zad").offered);

    window.type("otdo", "9");
    window.enter();
    CHECK(view("GroupBox2").role == ReaderRole::Panel);
    CHECK(view("GroupBox2").name == "Игроки");
    CHECK(view("GroupBox2").offered);
    // During a game the player's field is named by its caption and read with its value.
    CHECK(view("tx1").name == "Игрок:");
    CHECK(view("tx1").value == "0");
    // The interval shows greyed the whole game; each player's field tells it.
    CHECK(view("tx1").description == "от 1 до 9");
    CHECK(view("tx2").description == "от 1 до 9");
    // Its caption has no click handler: no screen reader may offer to click it.
    CHECK_FALSE(view("pl1").clickable);
    CHECK(view("tx2").name == "Компьютер:");
    CHECK(view("tx1").available);
    CHECK_FALSE(view("tx2").available);
    CHECK_FALSE(view("ot").available);
    CHECK_FALSE(view("Zad").offered);
    // The red cross lies beyond the window's edge: nobody sees it, so no screen reader
    // offers it.
    CHECK(window.control("x").showing());
    // The cross is showing, but it lies beyond the window, so neither it nor GX is offered.
    CHECK_FALSE(view("GX").offered);
    CHECK_FALSE(view("x").offered);

    window.driver->choose("Action3");
    // A new two-player game renames both fields and tells the new interval in each field's
    // description.
    window.startGame("Action3", "-5", "5");
    CHECK(view("tx1").name == "Первый игрок:");
    CHECK(view("tx2").name == "Второй игрок:");
    CHECK(view("tx1").description == "от -5 до 5");
    CHECK(view("tx2").description == "от -5 до 5");
}

TEST_CASE("screen readers hear each mark with the guess it marks")
{
    SUBCASE("against the computer, the player's mark and the computer's answer with its own")
    {
        GuessWindow window;
        window.startGame("Action2", "1", "1000");
        // Starting a game announces nothing; marks are announced only once a guess is judged.
        CHECK(window.driver->takeAnnouncements().empty());
        window.guess("tx1", "5000");
        const std::string computerGuess = window.field("tx2").text();
        const std::string computerMark = window.caption("pl2z");
        // The field must have changed from its set-up "0", so the announcement carries the
        // computer's new number.
        REQUIRE(computerGuess != "0");
        // Both marks come in one announcement, the player's first and then the computer's, joined
        // by ". ".
        CHECK(window.driver->takeAnnouncements()
              == std::vector<std::string>{"Игрок: 5000 больше. Компьютер: " + computerGuess + " "
                                          + computerMark});
    }
    SUBCASE("between two players, each mark as its player moves")
    {
        GuessWindow window;
        window.startGame("Action3", "50", "50");
        window.guess("tx1", "10");
        CHECK(window.driver->takeAnnouncements()
              == std::vector<std::string>{"Первый игрок: 10 меньше"});
        window.guess("tx2", "90");
        CHECK(window.driver->takeAnnouncements()
              == std::vector<std::string>{"Второй игрок: 90 больше"});
    }
    SUBCASE("the same guess again: only what changed")
    {
        GuessWindow window;
        window.startGame("Action3", "50", "50");
        window.guess("tx1", "10");
        window.guess("tx2", "90");
        window.driver->takeAnnouncements();
        // The same guess with the same mark changes nothing on screen, so nothing is announced.
        window.guess("tx1", "10");
        CHECK(window.driver->takeAnnouncements().empty());
        window.guess("tx2", "80");
        CHECK(window.driver->takeAnnouncements()
              == std::vector<std::string>{"Второй игрок: 80 больше"});
    }
    SUBCASE("a bad guess shows no mark and announces none")
    {
        GuessWindow window;
        window.startGame("Action2", "1", "1000");
        // A rejected guess sets no mark, so nothing is spoken.
        window.guess("tx1", "12x");
        CHECK(window.driver->takeAnnouncements().empty());
    }
}

namespace {

// Start and over show the same window, so they are one state here.
enum class WindowState { StartOrOver, IntervalEntry, Game };

// The window's state, told from what it shows, exactly as the state table gives it; none
// when it matches no row.
std::optional<WindowState> shownState(const GuessWindow& window)
{
    // Each check asks whether the control itself is visible, not whether its panel shows it.
    const auto hidden = [&](const char* name) { return !window.control(name).visible(); };
    const auto enabled = [&](const char* name) { return window.control(name).enabled(); };
    const bool accepting = window.action("Action4").enabled();
    // At the start and after a game, the panels, the button and GX are all hidden and nothing can
    // be accepted; the fields are not checked, since their panel is hidden.
    if (hidden("GroupBox1") && hidden("Zad") && hidden("GroupBox2") && hidden("GX") && !accepting)
        return WindowState::StartOrOver;
    if (!hidden("GroupBox1") && enabled("ot") && enabled("otdo") && !hidden("Zad")
        && hidden("GroupBox2") && hidden("GX") && !accepting)
        return WindowState::IntervalEntry;
    // During a game the interval is greyed, the button is gone, and the player panel, GX and the
    // cross all show.
    if (!hidden("GroupBox1") && !enabled("ot") && !enabled("otdo") && hidden("Zad")
        && !hidden("GroupBox2") && !hidden("GX") && !hidden("x") && accepting)
        return WindowState::Game;
    // Any other mix of shown and enabled controls matches no row.
    return std::nullopt;
}

std::string randomText(std::mt19937& draw)
{
    static const std::vector<std::string> odd{"",   "abc",        " 5",          "5 ",
                                              "$10", "-0",        "0x",          "2147483647",
                                              "-2147483648", "x7", "+3",         "--1"};
    // The kind of text is picked by draw() % 3: an odd text, a number in -1000..999, or a small
    // number.
    switch (draw() % 3) {
    // The odd texts include empty, signed, blank-padded and non-numeric forms and the two ends of
    // the 32-bit range.
    case 0: return odd[draw() % odd.size()];
    case 1: return std::to_string(int(draw() % 2000) - 1000);
    // Numbers in -20..20, which fall inside the small intervals the other actions type often
    // enough to hit.
    default: return std::to_string(int(draw() % 41) - 20);
    }
}

} // namespace

// Thousands of random actions, by menu, mouse and keys, in both kinds of game; after each,
// the window is in one of its four states, the secret lies strictly between the computer's
// bounds, and the computer has named no number twice.
TEST_CASE("random play keeps the invariants")
{
    struct Field {
        const char* name;
        const char* panel;
    };
    const Field fields[] = {
        {"ot", "GroupBox1"}, {"otdo", "GroupBox1"}, {"tx1", "GroupBox2"}, {"tx2", "GroupBox2"}};

    // Each seed plays in a subcase of its own, which CTest runs apart (tests/CMakeLists.txt).
    for (unsigned seed : {1u, 2u, 3u, 20261216u}) SUBCASE("seed " + doctest::toString(seed)) {
        CAPTURE(seed);
        GuessWindow window;
        std::mt19937 draw(seed);
        std::set<int> named;
        std::string lastPlayerMark;
        // The fresh window is at its start, which is the state the first step compares against.
        WindowState previous = WindowState::StartOrOver;
        // A field takes keys only while it and its panel are shown and it is enabled.
        const auto usable = [&](const Field& field) {
            return window.control(field.panel).visible() && window.control(field.name).visible()
                   && window.control(field.name).enabled();
        };

        // Each step performs one random action and then checks the window's state and the game's
        // invariants.
        for (int step = 0; step < 4000; ++step) {
            CAPTURE(step);
            // The attempts count before the action tells afterwards whether a turn against the
            // computer was counted.
            const int attemptsBefore = window.form->gameState().Attempts;
            // Drains earlier announcements, so that only this step's are compared.
            window.driver->takeAnnouncements();
            // The field is drawn on every step, even when the action ignores it, so each seed
            // always replays the same run.
            const Field& field = fields[draw() % 4];
            switch (draw() % 8) {
            case 0: window.driver->choose(draw() % 2 ? "Action2" : "Action3"); break;
            case 1:
                if (usable(field))
                    window.type(field.name, randomText(draw));
                break;
            case 2:
                if (usable(field)) {
                    window.driver->click(field.name);
                    window.enter();
                }
                break;
            case 3:
                if (window.control("Zad").visible())
                    window.driver->click("Zad");
                break;
            case 4: window.driver->choose("Action4"); break;
            case 5: window.driver->press(Key::Tab); break;
            case 6: window.enter(); break;
            // The remaining case types a number in -30..30 and presses Enter, which often makes a
            // whole turn.
            default:
                if (usable(field)) {
                    window.type(field.name, std::to_string(int(draw() % 61) - 30));
                    window.enter();
                }
            }

            const std::optional<WindowState> state = shownState(window);
            REQUIRE_MESSAGE(state, "the window matches no state");
            const guess::GameState& game = window.form->gameState();
            if (*state == WindowState::Game) {
                // The secret must lie strictly between the computer's bounds, or its draw could
                // come from an empty or wrong range.
                REQUIRE_MESSAGE((game.LowerBound < game.SecretNumber
                                 && game.SecretNumber < game.UpperBound),
                                "the secret left the bounds");
                // On entering a game, the numbers named and the last mark belong to the old game
                // and are cleared.
                if (previous != WindowState::Game) {
                    named.clear();
                    lastPlayerMark.clear();
                }
            }
            // A turn against the computer that the user missed counts an attempt and brings
            // the computer's next guess.
            const bool computerGuessed = previous == WindowState::Game && game.VsComputer
                                         && game.Attempts == attemptsBefore + 1;
            if (computerGuessed) {
                // The marks that appeared are spoken, each with the guess it marks: the
                // player's unless both the guess and the mark are as they were at the last
                // turn, and the computer's, as it names a new number, unless that one hit.
                const std::string playerMark =
                    "Игрок: " + window.field("tx1").text() + " " + window.caption("pl1z");
                std::vector<std::string> parts;
                if (playerMark != lastPlayerMark)
                    parts.push_back(playerMark);
                // The computer's part is expected only while the game goes on; a hit by it ends
                // the game, and then its guess is not announced.
                if (*state == WindowState::Game)
                    parts.push_back("Компьютер: " + window.field("tx2").text() + " "
                                    + window.caption("pl2z"));
                lastPlayerMark = playerMark;
                std::vector<std::string> spoken;
                for (const std::string& part : parts)
                    spoken = {spoken.empty() ? part : spoken.front() + ". " + part};
                CHECK(window.driver->takeAnnouncements() == spoken);
                // The player's missed guess counts as named too, because narrowing keeps the
                // computer from drawing it.
                named.insert(platform::parseInteger(window.field("tx1").text()));
                const int computerGuess = platform::parseInteger(window.field("tx2").text());
                // Every number the computer draws must be new within this game.
                REQUIRE_MESSAGE(!named.contains(computerGuess),
                                "the computer named a number twice");
                named.insert(computerGuess);
            }
            // The state is kept so that the next step can tell when a game starts and whether this
            // step's turn happened during one.
            previous = *state;
        }
    }
}

// Closes the suite opened before the first test case.
TEST_SUITE_END();
