// The rules of the number-guessing game: setting up a game, judging a turn, the computer's play.
#pragma once

#include "platform/random.h"

#include <cstdint>
#include <optional>
#include <string>

namespace guess {

enum class Side { First, Second };

// The hint beside a field that missed: its guess was greater or less than the secret number.
enum class Mark { Greater, Less };

struct GameState {
    std::int32_t SecretNumber = 0;
    // The computer's exclusive bounds. They lie one beyond the ends of the interval, so they
    // need more than 32 bits when an end is at the limit of the 32-bit range.
    std::int64_t LowerBound = 0;
    std::int64_t UpperBound = 0;
    std::int32_t Attempts = 0;
    bool VsComputer = false;
    Side ToMove = Side::First;
};

struct GameEnd {
    Side winner;
    std::int32_t attempts;
    std::int32_t secretNumber;
};

// What one accepted turn changed; the form shows exactly these.
struct TurnResult {
    std::optional<Mark> firstMark;
    std::optional<std::int32_t> computerGuess;
    std::optional<Mark> secondMark;
    std::optional<GameEnd> end;
};

// Draws the secret number from lower..upper and starts a game, the first side to move.
// Throws platform::Failure when lower lies above upper; the state is then unchanged.
void startGame(GameState& state, std::int32_t lower, std::int32_t upper, platform::Random& random);

// Whether the turn reads the second field: always against the computer (it holds the
// computer's previous guess), and with two players on the second player's turn.
bool secondFieldTakesPart(const GameState& state);

// Accepts one turn. secondGuess is the number in the second field, given exactly when
// secondFieldTakesPart() holds.
TurnResult acceptTurn(GameState& state, std::int32_t firstGuess,
                      std::optional<std::int32_t> secondGuess, platform::Random& random);

// The message box text that announces the end of a game.
std::string endOfGameMessage(const GameEnd& end, bool vsComputer);

} // namespace guess
