// Every text that the number-guessing game shows, in one place.
#pragma once

#include <cstdint>
#include <string>

namespace guess::texts {

inline constexpr char ApplicationTitle[] = "Тайномер";

inline constexpr char MenuGame[] = "Игра";
inline constexpr char MenuNewGame[] = "Новая игра";
inline constexpr char MenuVsComputer[] = "С компьютером";
inline constexpr char MenuVsHuman[] = "С человеком";
inline constexpr char MenuExit[] = "Выход";
inline constexpr char MenuAcceptGuess[] = "Принять вариант";
inline constexpr char MenuHelp[] = "Справка";
inline constexpr char MenuAbout[] = "О программе";
inline constexpr char MenuAuthor[] = "Автор";

inline constexpr char IntervalBox[] = "Интервал";
inline constexpr char From[] = "от";
inline constexpr char To[] = "до";
inline constexpr char DefaultFrom[] = "1";
inline constexpr char DefaultTo[] = "1000";
inline constexpr char SetInterval[] = "Задать интервал";
inline constexpr char StartGuess[] = "0";
inline constexpr char Cross[] = "X";

// Spoken by screen readers only: the name of the players' panel, which shows no caption.
inline constexpr char PlayersBox[] = "Игроки";

// Spoken by screen readers only: the game's interval, which shows greyed above the players'
// fields for the whole game, as its fields show it.
inline std::string interval(const std::string& from, const std::string& to)
{
    return std::string(From) + " " + from + " " + To + " " + to;
}

inline constexpr char Player[] = "Игрок:";
inline constexpr char Computer[] = "Компьютер:";
inline constexpr char FirstPlayer[] = "Первый игрок:";
inline constexpr char SecondPlayer[] = "Второй игрок:";

inline constexpr char Greater[] = "больше";
inline constexpr char Less[] = "меньше";

inline constexpr char Rules[] =
    "            "
    "Загадано число в заданном промежутке, вам необходимо узнать его.Для этого вы выдвигаете "
    "свою версию, и компьютер сообщает вам,что ваше число больше или меньше загаданного."
    "\r"
    "Вы выиграете, когда угадаете число.";
inline constexpr char Author[] = "Выполнил: Ворнелов.";

inline constexpr char PictureFile[] = "Числа.jpg";

// The interval cannot be played when its lower end lies above its upper end.
inline constexpr char LowerAboveUpper[] = "Число «от» больше числа «до»";

inline constexpr char YouWon[] = "Вы выиграли!!!";
inline constexpr char YouLost[] = "Вы проиграли!!!";
inline constexpr char FirstPlayerWon[] = "Первый игрок выиграл!!!";
inline constexpr char SecondPlayerWon[] = "Второй игрок выиграл!!!";

inline std::string attemptsLine(std::int32_t attempts)
{
    return "Колличество попыток:" + std::to_string(attempts) + ".";
}

inline std::string numberLine(std::int32_t secretNumber)
{
    return "Число:" + std::to_string(secretNumber) + ".";
}

} // namespace guess::texts
