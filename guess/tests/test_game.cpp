// The rules of the number-guessing game, without a window: set-up, narrowing, turns, messages.
#include "platform/failure.h"
#include "guess/game.h"

#include <doctest/doctest.h>

#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace guess;

namespace {

// These are the 32-bit limits; the bounds one past them only fit because LowerBound and UpperBound
// are 64-bit.
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// Each re-seed takes the next number, so a game is fixed by its first seed.
platform::Random countingRandom(std::uint32_t firstSeed)
{
    // The generator captures the seed by value and is mutable, so each call returns the current
    // seed and then steps it; firstSeed 1 yields 1, 2, 3 and so on.
    return platform::Random([seed = firstSeed]() mutable { return seed++; });
}

// Builds a mid-game state directly, without startGame, so the secret and bounds are known.
// Attempts starts at 1, as startGame also sets it.
GameState gameAgainstComputer(std::int32_t secret, std::int64_t lower, std::int64_t upper)
{
    GameState state;
    state.VsComputer = true;
    state.SecretNumber = secret;
    state.LowerBound = lower;
    state.UpperBound = upper;
    state.Attempts = 1;
    return state;
}

GameState gameOfTwo(std::int32_t secret)
{
    // The two-player game uses the same open bounds 0 and 1001, which its turns are then expected
    // to leave untouched.
    GameState state = gameAgainstComputer(secret, 0, 1001);
    state.VsComputer = false;
    return state;
}

// Plays a two-player turn for whoever is to move; the other field keeps `other`.
TurnResult playTwo(GameState& state, std::int32_t guess, std::int32_t other,
                   platform::Random& random)
{
    // The second field is passed only on the second side's move, which matches when
    // secondFieldTakesPart lets the form read it.
    if (state.ToMove == Side::First)
        return acceptTurn(state, guess, std::nullopt, random);
    return acceptTurn(state, other, guess, random);
}

} // namespace

TEST_CASE("a start sets the bounds around the interval")
{
    struct Case {
        std::string_view name;
        std::int32_t lower;
        std::int32_t upper;
    };
    const Case cases[] = {
        {"first values", 1, 1000},
        {"equal ends", 7, 7},
        {"around zero", -5, 5},
        {"negative", -300, -200},
        {"32-bit limits", int32Min, int32Max},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        auto random = countingRandom(1);
        GameState state;
        // These are stale values from a finished game that startGame must reset.
        state.Attempts = 9;
        state.ToMove = Side::Second;
        startGame(state, c.lower, c.upper, random);
        CHECK((state.SecretNumber >= c.lower && state.SecretNumber <= c.upper));
        // The bounds lie one outside the interval, widened before adding, so the 32-bit limits
        // give -2147483649 and 2147483648 without overflow.
        CHECK(state.LowerBound == std::int64_t{c.lower} - 1);
        CHECK(state.UpperBound == std::int64_t{c.upper} + 1);
        CHECK(state.Attempts == 1);
        CHECK(state.ToMove == Side::First);
    }
}

TEST_CASE("a start refuses a reversed interval and keeps the game")
{
    auto random = countingRandom(1);
    GameState state = gameAgainstComputer(42, 10, 90);
    // A refused start throws platform::Failure with the LowerAboveUpper text and must leave the
    // secret and bounds of the earlier game as they were.
    try {
        startGame(state, 10, 9, random);
        // This line is reached only if startGame did not throw.
        FAIL_CHECK("a reversed interval was accepted");
    } catch (const platform::Failure& failure) {
        CHECK(std::string(failure.what()) == "Число «от» больше числа «до»");
    }
    CHECK(state.SecretNumber == 42);
    CHECK(state.LowerBound == 10);
    CHECK(state.UpperBound == 90);
}

TEST_CASE("either end can be the secret number")
{
    std::set<std::int32_t> secrets;
    // Seeds 0 to 39 give 40 draws over {1, 2}, and both ends must turn up, so neither end of the
    // interval is ever skipped.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        auto random = countingRandom(seed);
        GameState state;
        startGame(state, 1, 2, random);
        secrets.insert(state.SecretNumber);
    }
    CHECK(secrets == std::set<std::int32_t>{1, 2});
}

TEST_CASE("misses narrow the computer's bounds")
{
    // A guess narrows only when it lies strictly inside the bounds. For example, the user's 700
    // sets the upper bound to 700 and the computer's 650 then to 650; in the reverse order 700
    // falls outside 650 and changes nothing.
    struct Case {
        std::string_view name;
        std::int32_t userGuess;
        std::int32_t previousComputerGuess;
        std::int64_t lower;
        std::int64_t upper;
    };
    // Secret 500, bounds 0 and 1001 before the turn.
    const Case cases[] = {
        {"the set-up zeros narrow nothing", 0, 0, 0, 1001},
        {"both sides move", 600, 400, 400, 600},
        {"user above interval", 5000, 0, 0, 1001},
        {"user below interval", -5, 0, 0, 1001},
        {"computer's guess narrows after the user's", 700, 650, 0, 650},
        {"a wider miss does not widen", 650, 700, 0, 650},
        {"neighbours of the secret", 499, 501, 499, 501},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        auto random = countingRandom(3);
        GameState state = gameAgainstComputer(500, 0, 1001);
        const TurnResult turn = acceptTurn(state, c.userGuess, c.previousComputerGuess, random);
        CHECK(state.LowerBound == c.lower);
        CHECK(state.UpperBound == c.upper);
        REQUIRE(turn.computerGuess);
        // The new computer guess lies strictly between the narrowed bounds, so it never names an
        // end already ruled out.
        CHECK((*turn.computerGuess > c.lower && *turn.computerGuess < c.upper));
    }
}

// The user names the lower end every turn (its neighbour when that is the secret), so the
// computer's own misses must narrow its range until it names the secret.
TEST_CASE("the computer never repeats a number and finds the secret")
{
    struct Case {
        std::string_view name;
        std::int32_t lower;
        std::int32_t upper;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"small interval", 1, 20, 5},
        {"first values", 1, 1000, 11},
        {"around zero", -50, 50, 17},
        {"32-bit limits", int32Min, int32Max, 23},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        auto random = countingRandom(c.seed);
        GameState state;
        state.VsComputer = true;
        startGame(state, c.lower, c.upper, random);

        std::set<std::int32_t> named;
        std::int32_t computerGuess = 0;
        // The user keeps naming the lower end and never hits, so only the computer's own misses
        // can find the secret.
        std::int32_t userGuess = c.lower;
        bool found = false;
        // The 200-turn cap turns a search that never ends into a failed check instead of a hang.
        for (int turn = 1; turn <= 200 && !found; ++turn) {
            CAPTURE(turn);
            // When the secret is the lower end, the user names lower + 1 instead, so the user
            // cannot win.
            if (userGuess == state.SecretNumber)
                ++userGuess;
            const TurnResult result = acceptTurn(state, userGuess, computerGuess, random);
            named.insert(userGuess);
            REQUIRE(result.computerGuess);
            computerGuess = *result.computerGuess;
            REQUIRE_MESSAGE(!named.contains(computerGuess), "the computer named a number twice");
            named.insert(computerGuess);
            // After every turn the secret stays strictly between the bounds, so narrowing never
            // shuts it out.
            REQUIRE((state.LowerBound < state.SecretNumber && state.SecretNumber < state.UpperBound));
            if (result.end) {
                CHECK(result.end->winner == Side::Second);
                CHECK(computerGuess == state.SecretNumber);
                // The user misses on every turn, so the computer's win on turn n reports n
                // attempts.
                CHECK(result.end->attempts == turn);
                found = true;
            }
            userGuess = c.lower;
        }
        CHECK_MESSAGE(found, "the computer did not find the number in 200 turns");
    }
}

TEST_CASE("in an interval of one number the computer wins")
{
    auto random = countingRandom(1);
    GameState state;
    state.VsComputer = true;
    startGame(state, 5, 5, random);
    // Interval 5..5 gives bounds 4 and 6, so 5 is the only number the computer can name. The
    // user's 3 is marked Less, the computer wins at once, and no second mark appears.
    const TurnResult turn = acceptTurn(state, 3, 0, random);
    CHECK(turn.firstMark == Mark::Less);
    CHECK(turn.computerGuess == 5);
    CHECK(!turn.secondMark);
    REQUIRE(turn.end);
    CHECK(endOfGameMessage(*turn.end, true) == "Вы проиграли!!!\r\nЧисло:5.");
}

TEST_CASE("a hit at once against the computer")
{
    auto random = countingRandom(1);
    GameState state = gameAgainstComputer(77, 0, 1001);
    // A hit by the user ends the turn before the computer plays: no mark, no computer guess, and
    // the bounds and Attempts stay unchanged.
    const TurnResult turn = acceptTurn(state, 77, 0, random);
    CHECK(!turn.firstMark);
    CHECK(!turn.computerGuess);
    REQUIRE(turn.end);
    CHECK(turn.end->winner == Side::First);
    CHECK(turn.end->attempts == 1);
    CHECK(state.Attempts == 1);
    CHECK(state.LowerBound == 0);
}

TEST_CASE("attempts count the user's misses")
{
    auto random = countingRandom(1);
    // The bounds leave the computer only numbers it cannot hit before the user does.
    GameState state = gameAgainstComputer(10, 8, 1001);
    std::int32_t computerGuess = 0;
    for (std::int32_t miss : {900, 800}) {
        CAPTURE(miss);
        const TurnResult turn = acceptTurn(state, miss, computerGuess, random);
        CHECK(turn.firstMark == Mark::Greater);
        REQUIRE(!turn.end);
        REQUIRE(turn.computerGuess);
        computerGuess = *turn.computerGuess;
    }
    // Starting from 1, the two misses make 3, and the winning hit reports that 3 without adding to
    // it.
    CHECK(state.Attempts == 3);
    const TurnResult hit = acceptTurn(state, 10, computerGuess, random);
    REQUIRE(hit.end);
    CHECK(hit.end->attempts == 3);
}

TEST_CASE("two players take turns")
{
    auto random = countingRandom(1);
    GameState state = gameOfTwo(50);
    // Before the first player's move the second field is not read.
    CHECK(!secondFieldTakesPart(state));
    TurnResult turn = acceptTurn(state, 10, std::nullopt, random);
    CHECK(turn.firstMark == Mark::Less);
    CHECK((!turn.secondMark && !turn.computerGuess && !turn.end));
    CHECK(state.ToMove == Side::Second);
    // Attempts rises only after the second player moves, so a full round counts as one attempt.
    CHECK(state.Attempts == 1);
    REQUIRE(secondFieldTakesPart(state));

    turn = acceptTurn(state, 10, 90, random);
    CHECK(turn.firstMark == Mark::Less);
    CHECK(turn.secondMark == Mark::Greater);
    CHECK(state.ToMove == Side::First);
    CHECK(state.Attempts == 2);
    // Two players never move the computer's bounds.
    CHECK(state.LowerBound == 0);
    CHECK(state.UpperBound == 1001);
}

TEST_CASE("attempts of a game of two")
{
    struct Case {
        std::string_view name;
        std::vector<std::int32_t> guesses;
        Side winner;
        std::int32_t attempts;
    };
    // Secret 50; guesses alternate, the first player's first.
    const Case cases[] = {
        {"first player, third guess", {1, 2, 3, 4, 50}, Side::First, 3},
        {"second player, second guess", {1, 2, 3, 50}, Side::Second, 2},
        {"first player, first guess", {50}, Side::First, 1},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        auto random = countingRandom(1);
        GameState state = gameOfTwo(50);
        // This holds the first player's last guess, which stays in the first field while the
        // second player moves.
        std::int32_t lastOfFirst = 0;
        std::optional<GameEnd> end;
        for (std::int32_t guess : c.guesses) {
            // No guess may follow a finished game; a case that ends early fails here.
            REQUIRE(!end);
            const bool firstMoves = state.ToMove == Side::First;
            end = playTwo(state, guess, lastOfFirst, random).end;
            if (firstMoves)
                lastOfFirst = guess;
        }
        REQUIRE(end);
        CHECK(end->winner == c.winner);
        // Attempts counts rounds. In 1, 2, 3, 4, 50 the first player hits with its third guess,
        // giving 3; in 1, 2, 3, 50 the second player hits with its second guess, giving 2.
        CHECK(end->attempts == c.attempts);
    }
}

TEST_CASE("end-of-game messages")
{
    struct Case {
        std::string_view name;
        Side winner;
        bool vsComputer;
        std::string_view message;
    };
    const Case cases[] = {
        {"user wins", Side::First, true, "Вы выиграли!!!\r\nКолличество попыток:4.\rЧисло:-17."},
        {"first player wins", Side::First, false,
         "Первый игрок выиграл!!!\r\nКолличество попыток:4.\rЧисло:-17."},
        {"computer wins", Side::Second, true, "Вы проиграли!!!\r\nЧисло:-17."},
        {"second player wins", Side::Second, false,
         "Второй игрок выиграл!!!\r\nКолличество попыток:4.\rЧисло:-17."},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        // The end is built as winner, 4 attempts and secret -17, so only the text is checked. A
        // computer win leaves out the attempts line.
        const GameEnd end{c.winner, 4, -17};
        CHECK(endOfGameMessage(end, c.vsComputer) == c.message);
    }
}
