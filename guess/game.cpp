// The rules of the number-guessing game.
#include "guess/game.h"

#include "platform/failure.h"
#include "guess/texts.h"

#include <cassert>

namespace guess {
namespace {

// Gives no mark for a hit, so an empty optional is how acceptTurn tells a winning guess from a
// miss.
std::optional<Mark> judge(std::int32_t guess, std::int32_t secretNumber)
{
    if (guess > secretNumber)
        return Mark::Greater;
    if (guess < secretNumber)
        return Mark::Less;
    return std::nullopt;
}

// A miss strictly between the bounds moves the bound on its side of the secret number to it,
// so the computer never names a number that was named already.
void narrow(GameState& state, std::int32_t miss)
{
    // The comparisons are strict, so a bound only moves inward and a value equal to the secret
    // moves neither bound; the second field's set-up 0 therefore leaves the bounds alone when the
    // secret is 0.
    if (miss > state.SecretNumber && miss < state.UpperBound)
        state.UpperBound = miss;
    if (miss < state.SecretNumber && miss > state.LowerBound)
        state.LowerBound = miss;
}

// Draws strictly inside the bounds. For example, with interval 1..1000 and a miss of 700 above a
// secret of 600, the bounds become 0 and 700, so the draw comes from 1..699 and can never repeat
// 700.
std::int32_t drawComputerGuess(GameState& state, platform::Random& random)
{
    // The secret number lies strictly between the bounds, so the range is never empty.
    random.randomize();
    return static_cast<std::int32_t>(random.between(state.LowerBound + 1, state.UpperBound - 1));
}

Side opponent(Side side)
{
    return side == Side::First ? Side::Second : Side::First;
}

} // namespace

void startGame(GameState& state, std::int32_t lower, std::int32_t upper, platform::Random& random)
{
    // The generator is re-seeded before the check, but nothing in the state is written until the
    // interval has passed it.
    random.randomize();
    if (lower > upper)
        throw platform::Failure(texts::LowerAboveUpper);
    state.SecretNumber = static_cast<std::int32_t>(random.between(lower, upper));
    // The bounds lie one outside the interval, so for 5..5 they are 4 and 6 and the computer can
    // only draw 5; the 64-bit fields still hold upper + 1 when upper is the largest 32-bit value.
    state.UpperBound = std::int64_t{upper} + 1;
    state.LowerBound = std::int64_t{lower} - 1;
    state.Attempts = 1;
    state.ToMove = Side::First;
}

bool secondFieldTakesPart(const GameState& state)
{
    return state.VsComputer || state.ToMove == Side::Second;
}

TurnResult acceptTurn(GameState& state, std::int32_t firstGuess,
                      std::optional<std::int32_t> secondGuess, platform::Random& random)
{
    assert(secondGuess.has_value() == secondFieldTakesPart(state));
    TurnResult result;
    result.firstMark = judge(firstGuess, state.SecretNumber);

    // A hit in the first field ends the turn at once, with no narrowing, no computer draw and no
    // change to Attempts.
    if (!result.firstMark) {
        result.end = GameEnd{Side::First, state.Attempts, state.SecretNumber};
    } else {
        // Both misses narrow the bounds before the new draw, the player's and the computer's
        // previous guess from the second field, so the draw can repeat neither.
        if (state.VsComputer) {
            narrow(state, firstGuess);
            narrow(state, *secondGuess);
            secondGuess = drawComputerGuess(state, random);
            result.computerGuess = secondGuess;
        }
        // With two players, secondGuess is empty on the first player's turn, so Attempts rises
        // once a round; the GameEnd above is built before the increment, so it reports the count
        // from before it.
        if (secondGuess) {
            result.secondMark = judge(*secondGuess, state.SecretNumber);
            if (!result.secondMark)
                result.end = GameEnd{Side::Second, state.Attempts, state.SecretNumber};
            ++state.Attempts;
        }
    }

    // Against the computer ToMove stays First, so secondFieldTakesPart holds for every turn.
    if (!state.VsComputer)
        state.ToMove = opponent(state.ToMove);
    return result;
}

std::string endOfGameMessage(const GameEnd& end, bool vsComputer)
{
    // The computer's win gives no attempts line, only the headline and the number.
    if (end.winner == Side::Second && vsComputer)
        return std::string(texts::YouLost) + "\r\n" + texts::numberLine(end.secretNumber);

    const char* headline = end.winner == Side::First
                               ? (vsComputer ? texts::YouWon : texts::FirstPlayerWon)
                               : texts::SecondPlayerWon;
    return std::string(headline) + "\r\n" + texts::attemptsLine(end.attempts) + "\r"
           + texts::numberLine(end.secretNumber);
}

} // namespace guess
