// The texts the browser's end-to-end test expects, as JSON, from the programs' own texts and
// rules: with no arguments the fixed ones; given "end first|second ATTEMPTS NUMBER", the box
// that ends a game against the computer.
#include "guess/game.h"
#include "guess/texts.h"
#include "launcher/texts.h"
#include "platform/dialogs.h"
#include "platform/system_error.h"
#include "puzzle/texts.h"

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string quoted(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            json += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else
            json += c;
    }
    return json + "\"";
}

using Fields = std::initializer_list<std::pair<const char*, std::string>>;

// A JSON object of the fields, each value given as JSON.
std::string object(Fields fields)
{
    std::string json;
    for (const auto& [name, value] : fields)
        json += (json.empty() ? "{" : ",") + quoted(name) + ":" + value;
    return json + "}";
}

std::string array(const std::vector<std::string>& values)
{
    std::string json;
    for (const std::string& value : values)
        json += (json.empty() ? "[" : ",") + value;
    return json + "]";
}

// [row - 1][column - 1]: what a tile standing there tells, apart from the empty cell or beside it.
std::string tilePlaces()
{
    std::vector<std::string> rows;
    for (int row = 1; row <= 4; ++row) {
        std::vector<std::string> places;
        for (int column = 1; column <= 4; ++column)
            places.push_back(object({{"apart", quoted(puzzle::texts::tilePlace(row, column, false))},
                                     {"beside", quoted(puzzle::texts::tilePlace(row, column, true))}}));
        rows.push_back(array(places));
    }
    return array(rows);
}

std::string fixedTexts()
{
    namespace guessText = guess::texts;
    namespace puzzleText = puzzle::texts;
    namespace menuText = launcher::texts;
    return object({
        {"menu", object({{"captions", array({quoted(menuText::PuzzleCaption),
                                             quoted(menuText::GuessCaption),
                                             quoted(menuText::OtherCaption)})},
                         // It sets no title of its own: its boxes bear its program file's.
                         {"boxTitle", quoted(platform::titleOfProgramFile("launcher"))}})},
        // What the system says of a file that is not there.
        {"noSuchFile", quoted(platform::describeSystemError(ENOENT))},
        {"guess", object({{"title", quoted(guessText::ApplicationTitle)},
                          {"game", quoted(guessText::MenuGame)},
                          {"newGame", quoted(guessText::MenuNewGame)},
                          {"vsComputer", quoted(guessText::MenuVsComputer)},
                          {"acceptGuess", quoted(guessText::MenuAcceptGuess)},
                          {"setInterval", quoted(guessText::SetInterval)},
                          // The labels that name the fields.
                          {"labels", object({{"From", quoted(guessText::From)},
                                             {"To", quoted(guessText::To)},
                                             {"Player", quoted(guessText::Player)},
                                             {"Computer", quoted(guessText::Computer)}})},
                          {"greater", quoted(guessText::Greater)},
                          {"less", quoted(guessText::Less)}})},
        {"puzzle", object({{"title", quoted(puzzleText::ApplicationTitle)},
                           {"game", quoted(puzzleText::MenuGame)},
                           {"newGame", quoted(puzzleText::MenuNewGame)},
                           {"exit", quoted(puzzleText::MenuExit)},
                           {"tilePlaces", tilePlaces()}})},
    });
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 1) {
        std::puts(fixedTexts().c_str());
        return 0;
    }
    if (argc != 5 || std::string_view(argv[1]) != "end") {
        std::fprintf(stderr, "usage: browser_texts [end first|second ATTEMPTS NUMBER]\n");
        return 2;
    }
    const guess::Side winner = std::string_view(argv[2]) == "first" ? guess::Side::First
                                                                     : guess::Side::Second;
    const guess::GameEnd end{winner, std::stoi(argv[3]), std::stoi(argv[4])};
    std::puts(quoted(guess::endOfGameMessage(end, true)).c_str());
    return 0;
}
