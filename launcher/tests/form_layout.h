// Where the controls of the menu's and the games' forms lie, read from the forms themselves.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

namespace endtoend {

// Positions are in the client area of the form's window.
struct MenuLayout {
    QSize client;
    QRect puzzleCaption;
    QRect guessCaption;
    QRect otherCaption;
    QColor captionColour;
    // The colour of a caption under the pointer.
    QColor litCaptionColour;
};

struct GameLayout {
    QSize client;
    QRect menuBar;
    // The first entry of the bar, "Игра", as the back end lays the bar out.
    QRect firstMenuEntry;
};

struct GuessLayout : GameLayout {
    // Where the picture shows.
    QRect imageArea;
    // "Задать интервал".
    QRect setIntervalButton;
    // The players' fields, shown once a game is under way, and the first player's guess.
    QRect playersPanel;
    QRect guessField;
};

struct FormLayouts {
    MenuLayout menu;
    GuessLayout guess;
    GameLayout puzzle;
};

// Made on first use, from forms built in the test process and never shown: what the test
// clicks and looks at follows the forms wherever they are laid out anew. Needs the
// application object.
const FormLayouts& formLayouts();

} // namespace endtoend
