// The rules of the number-guessing game, without a window: set-up, narrowing, turns, messages.
#include "failure.h"
#include "game.h"

#include <QtTest>

#include <limits>
#include <set>

using namespace guess;

namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// Each re-seed takes the next number, so a game is fixed by its first seed.
platform::Random countingRandom(std::uint32_t firstSeed)
{
    return platform::Random([seed = firstSeed]() mutable { return seed++; });
}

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
    GameState state = gameAgainstComputer(secret, 0, 1001);
    state.VsComputer = false;
    return state;
}

// Plays a two-player turn for whoever is to move; the other field keeps `other`.
TurnResult playTwo(GameState& state, std::int32_t guess, std::int32_t other,
                   platform::Random& random)
{
    if (state.ToMove == Side::First)
        return acceptTurn(state, guess, std::nullopt, random);
    return acceptTurn(state, other, guess, random);
}

} // namespace

Q_DECLARE_METATYPE(std::int64_t)

class TestGuessGame : public QObject {
    Q_OBJECT
private slots:
    void startSetsBoundsAroundInterval_data();
    void startSetsBoundsAroundInterval();
    void startRefusesReversedInterval();
    void eitherEndCanBeSecret();
    void narrowing_data();
    void narrowing();
    void computerNeverRepeatsAndFinds_data();
    void computerNeverRepeatsAndFinds();
    void oneNumberIntervalComputerWins();
    void hitAtOnceAgainstComputer();
    void attemptsCountUserMisses();
    void twoPlayersTakeTurns();
    void twoPlayerAttempts_data();
    void twoPlayerAttempts();
    void messages_data();
    void messages();
};

void TestGuessGame::startSetsBoundsAroundInterval_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::newRow("first values") << 1 << 1000;
    QTest::newRow("equal ends") << 7 << 7;
    QTest::newRow("around zero") << -5 << 5;
    QTest::newRow("negative") << -300 << -200;
    QTest::newRow("32-bit limits") << int32Min << int32Max;
}

void TestGuessGame::startSetsBoundsAroundInterval()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    auto random = countingRandom(1);
    GameState state;
    state.Attempts = 9;
    state.ToMove = Side::Second;
    startGame(state, lower, upper, random);
    QVERIFY(state.SecretNumber >= lower && state.SecretNumber <= upper);
    QCOMPARE(state.LowerBound, std::int64_t{lower} - 1);
    QCOMPARE(state.UpperBound, std::int64_t{upper} + 1);
    QCOMPARE(state.Attempts, 1);
    QCOMPARE(state.ToMove, Side::First);
}

void TestGuessGame::startRefusesReversedInterval()
{
    auto random = countingRandom(1);
    GameState state = gameAgainstComputer(42, 10, 90);
    try {
        startGame(state, 10, 9, random);
        QFAIL("a reversed interval was accepted");
    } catch (const platform::Failure& failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), "Число «от» больше числа «до»");
    }
    QCOMPARE(state.SecretNumber, 42);
    QCOMPARE(state.LowerBound, std::int64_t{10});
    QCOMPARE(state.UpperBound, std::int64_t{90});
}

void TestGuessGame::eitherEndCanBeSecret()
{
    std::set<std::int32_t> secrets;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        auto random = countingRandom(seed);
        GameState state;
        startGame(state, 1, 2, random);
        secrets.insert(state.SecretNumber);
    }
    QCOMPARE(secrets, (std::set<std::int32_t>{1, 2}));
}

void TestGuessGame::narrowing_data()
{
    QTest::addColumn<int>("userGuess");
    QTest::addColumn<int>("previousComputerGuess");
    QTest::addColumn<std::int64_t>("lower");
    QTest::addColumn<std::int64_t>("upper");
    // Secret 500, bounds 0 and 1001 before the turn.
    QTest::newRow("the set-up zeros narrow nothing") << 0 << 0 << std::int64_t(0) << std::int64_t(1001);
    QTest::newRow("both sides move") << 600 << 400 << std::int64_t(400) << std::int64_t(600);
    QTest::newRow("user above interval") << 5000 << 0 << std::int64_t(0) << std::int64_t(1001);
    QTest::newRow("user below interval") << -5 << 0 << std::int64_t(0) << std::int64_t(1001);
    QTest::newRow("computer's guess narrows after the user's") << 700 << 650 << std::int64_t(0) << std::int64_t(650);
    QTest::newRow("a wider miss does not widen") << 650 << 700 << std::int64_t(0) << std::int64_t(650);
    QTest::newRow("neighbours of the secret") << 499 << 501 << std::int64_t(499) << std::int64_t(501);
}

void TestGuessGame::narrowing()
{
    QFETCH(int, userGuess);
    QFETCH(int, previousComputerGuess);
    QFETCH(std::int64_t, lower);
    QFETCH(std::int64_t, upper);
    auto random = countingRandom(3);
    GameState state = gameAgainstComputer(500, 0, 1001);
    const TurnResult turn = acceptTurn(state, userGuess, previousComputerGuess, random);
    QCOMPARE(state.LowerBound, lower);
    QCOMPARE(state.UpperBound, upper);
    QVERIFY(turn.computerGuess);
    QVERIFY(*turn.computerGuess > lower && *turn.computerGuess < upper);
}

void TestGuessGame::computerNeverRepeatsAndFinds_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<uint>("seed");
    QTest::newRow("small interval") << 1 << 20 << 5u;
    QTest::newRow("first values") << 1 << 1000 << 11u;
    QTest::newRow("around zero") << -50 << 50 << 17u;
    QTest::newRow("32-bit limits") << int32Min << int32Max << 23u;
}

// The user names the lower end every turn (its neighbour when that is the secret), so the
// computer's own misses must narrow its range until it names the secret.
void TestGuessGame::computerNeverRepeatsAndFinds()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(uint, seed);
    auto random = countingRandom(seed);
    GameState state;
    state.VsComputer = true;
    startGame(state, lower, upper, random);

    std::set<std::int32_t> named;
    std::int32_t computerGuess = 0;
    std::int32_t userGuess = lower;
    for (int turn = 1; turn <= 200; ++turn) {
        if (userGuess == state.SecretNumber)
            ++userGuess;
        const TurnResult result = acceptTurn(state, userGuess, computerGuess, random);
        named.insert(userGuess);
        QVERIFY(result.computerGuess);
        computerGuess = *result.computerGuess;
        QVERIFY2(!named.contains(computerGuess), "the computer named a number twice");
        named.insert(computerGuess);
        QVERIFY(state.LowerBound < state.SecretNumber && state.SecretNumber < state.UpperBound);
        if (result.end) {
            QCOMPARE(result.end->winner, Side::Second);
            QCOMPARE(computerGuess, state.SecretNumber);
            QCOMPARE(result.end->attempts, turn);
            return;
        }
        userGuess = lower;
    }
    QFAIL("the computer did not find the number in 200 turns");
}

void TestGuessGame::oneNumberIntervalComputerWins()
{
    auto random = countingRandom(1);
    GameState state;
    state.VsComputer = true;
    startGame(state, 5, 5, random);
    const TurnResult turn = acceptTurn(state, 3, 0, random);
    QCOMPARE(turn.firstMark, Mark::Less);
    QCOMPARE(turn.computerGuess, 5);
    QVERIFY(!turn.secondMark);
    QVERIFY(turn.end);
    QCOMPARE(QString::fromStdString(endOfGameMessage(*turn.end, true)),
             "Вы проиграли!!!\r\nЧисло:5.");
}

void TestGuessGame::hitAtOnceAgainstComputer()
{
    auto random = countingRandom(1);
    GameState state = gameAgainstComputer(77, 0, 1001);
    const TurnResult turn = acceptTurn(state, 77, 0, random);
    QVERIFY(!turn.firstMark);
    QVERIFY(!turn.computerGuess);
    QCOMPARE(turn.end->winner, Side::First);
    QCOMPARE(turn.end->attempts, 1);
    QCOMPARE(state.Attempts, 1);
    QCOMPARE(state.LowerBound, std::int64_t(0));
}

void TestGuessGame::attemptsCountUserMisses()
{
    auto random = countingRandom(1);
    // The bounds leave the computer only numbers it cannot hit before the user does.
    GameState state = gameAgainstComputer(10, 8, 1001);
    std::int32_t computerGuess = 0;
    for (std::int32_t miss : {900, 800}) {
        const TurnResult turn = acceptTurn(state, miss, computerGuess, random);
        QCOMPARE(turn.firstMark, Mark::Greater);
        QVERIFY(!turn.end);
        computerGuess = *turn.computerGuess;
    }
    QCOMPARE(state.Attempts, 3);
    const TurnResult hit = acceptTurn(state, 10, computerGuess, random);
    QCOMPARE(hit.end->attempts, 3);
}

void TestGuessGame::twoPlayersTakeTurns()
{
    auto random = countingRandom(1);
    GameState state = gameOfTwo(50);
    QVERIFY(!secondFieldTakesPart(state));
    TurnResult turn = acceptTurn(state, 10, std::nullopt, random);
    QCOMPARE(turn.firstMark, Mark::Less);
    QVERIFY(!turn.secondMark && !turn.computerGuess && !turn.end);
    QCOMPARE(state.ToMove, Side::Second);
    QCOMPARE(state.Attempts, 1);
    QVERIFY(secondFieldTakesPart(state));

    turn = acceptTurn(state, 10, 90, random);
    QCOMPARE(turn.firstMark, Mark::Less);
    QCOMPARE(turn.secondMark, Mark::Greater);
    QCOMPARE(state.ToMove, Side::First);
    QCOMPARE(state.Attempts, 2);
    // Two players never move the computer's bounds.
    QCOMPARE(state.LowerBound, std::int64_t(0));
    QCOMPARE(state.UpperBound, std::int64_t(1001));
}

void TestGuessGame::twoPlayerAttempts_data()
{
    QTest::addColumn<QList<int>>("guesses");
    QTest::addColumn<int>("winner");
    QTest::addColumn<int>("attempts");
    // Secret 50; guesses alternate, the first player's first.
    QTest::newRow("first player, third guess") << QList<int>{1, 2, 3, 4, 50} << 0 << 3;
    QTest::newRow("second player, second guess") << QList<int>{1, 2, 3, 50} << 1 << 2;
    QTest::newRow("first player, first guess") << QList<int>{50} << 0 << 1;
}

void TestGuessGame::twoPlayerAttempts()
{
    QFETCH(QList<int>, guesses);
    QFETCH(int, winner);
    QFETCH(int, attempts);
    auto random = countingRandom(1);
    GameState state = gameOfTwo(50);
    std::int32_t lastOfFirst = 0;
    std::optional<GameEnd> end;
    for (int guess : guesses) {
        QVERIFY(!end);
        const bool firstMoves = state.ToMove == Side::First;
        end = playTwo(state, guess, lastOfFirst, random).end;
        if (firstMoves)
            lastOfFirst = guess;
    }
    QVERIFY(end);
    QCOMPARE(int(end->winner), winner);
    QCOMPARE(end->attempts, attempts);
}

void TestGuessGame::messages_data()
{
    QTest::addColumn<int>("winner");
    QTest::addColumn<bool>("vsComputer");
    QTest::addColumn<QString>("message");
    QTest::newRow("user wins") << 0 << true
                               << "Вы выиграли!!!\r\nКолличество попыток:4.\rЧисло:-17.";
    QTest::newRow("first player wins") << 0 << false
                                       << "Первый игрок выиграл!!!\r\nКолличество попыток:4.\rЧисло:-17.";
    QTest::newRow("computer wins") << 1 << true << "Вы проиграли!!!\r\nЧисло:-17.";
    QTest::newRow("second player wins") << 1 << false
                                        << "Второй игрок выиграл!!!\r\nКолличество попыток:4.\rЧисло:-17.";
}

void TestGuessGame::messages()
{
    QFETCH(int, winner);
    QFETCH(bool, vsComputer);
    QFETCH(QString, message);
    const GameEnd end{Side(winner), 4, -17};
    QCOMPARE(QString::fromStdString(endOfGameMessage(end, vsComputer)), message);
}

QTEST_APPLESS_MAIN(TestGuessGame)
#include "test_game.moc"
