// The puzzle's window as the page draws it: each of a slide's five steps in a frame of its own.
#include "platform/testing/driver.h"
#include "platform/testing/printing.h"
#include "platform/web/testing/test_driver.h"
#include "puzzle/unit15.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <vector>

TEST_CASE("Each of a slide's five steps is drawn in a frame of its own")
{
    platform::Random random{[] { return 5u; }};
    puzzle::TMainForm form(random);
    platform::testing::Driver driver(form);
    const platform::Timer& timer = driver.find<platform::Timer>("Timer");
    // The winning arrangement with the empty cell at 6 (tile 6 in cell 16); the tiles of
    // cells 5, 7, 10 and 2 slide into it.
    puzzle::Board board = puzzle::solvedBoard();
    std::swap(board[6], board[16]);
    const struct {
        const char* tile;
        platform::Point step;
    } slides[] = {
        {"Button4", {10, 0}},
        {"Button6", {-10, 0}},
        {"Button9", {0, -10}},
        {"Button1", {0, 10}},
    };
    for (const auto& slide : slides) {
        CAPTURE(slide.tile);
        form.dealBoard(board);
        const platform::Button& tile = driver.find<platform::Button>(slide.tile);
        const platform::Point start = tile.bounds().topLeft();
        driver.click(slide.tile);
        REQUIRE(timer.enabled());
        platform::testing::watchFrames(tile);
        REQUIRE(driver.waitUntil([&] { return !timer.enabled(); }, 2000));
        std::vector<platform::Point> drawn = platform::testing::framesWatched();
        // A step shown for more than one frame counts once.
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        std::vector<platform::Point> steps;
        for (int i = 1; i <= 5; ++i)
            steps.push_back({start.x + slide.step.x * i, start.y + slide.step.y * i});
        CHECK(drawn == steps);
    }
}
