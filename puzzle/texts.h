// Every text that the sliding puzzle shows, in one place.
#pragma once

#include <string>

namespace puzzle::texts {

inline constexpr char ApplicationTitle[] = "Zazavado";

inline constexpr char MenuGame[] = "Игра";
inline constexpr char MenuNewGame[] = "Новая игра";
inline constexpr char MenuExit[] = "Выход";
inline constexpr char MenuHelp[] = "Справка";
inline constexpr char MenuAbout[] = "О программе";
inline constexpr char MenuAuthor[] = "Автор";

inline constexpr char NewGameButton[] = "Новая игра";

// Lines are broken by a carriage return alone.
inline constexpr char Rules[] =
    "Правила\r"
    "Цель игры состоит в том, чтобы выстроить все числа по порядку.\r"
    "Цифры выбираются произвольно в начале новой игры.\r"
    "\r"
    "Управление\r"
    "Нажмите на ячейку, чтобы сместить ее в рядом стоящую пустую клетку.";
inline constexpr char Author[] = "Выполнил: Ворнелов.\r"
                                 "Лицей \"Теснодар\", 2011 год.";

inline constexpr char YouWon[] = "Вы выиграли!";

// Spoken by screen readers only: a deal, with the place of the empty cell, which shows
// nothing of its own.
inline std::string dealt(int row, int column)
{
    return "Новая раскладка, пустая клетка: ряд " + std::to_string(row) + ", столбец "
           + std::to_string(column);
}

// Spoken by screen readers only: the tiles vanish after a win.
inline constexpr char TilesGone[] = "Плитки убраны";

// Spoken by screen readers only: where a tile stands.
inline std::string tilePlace(int row, int column, bool besideEmpty)
{
    return "ряд " + std::to_string(row) + ", столбец " + std::to_string(column)
           + (besideEmpty ? ", рядом с пустой клеткой" : "");
}

} // namespace puzzle::texts
