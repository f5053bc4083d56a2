// Every text of the game menu, and the program files its captions start.
#pragma once

namespace launcher::texts {

// Spoken by screen readers only: the window's title stays empty.
inline constexpr char WindowName[] = "Игры";

inline constexpr char PuzzleCaption[] = "Zazavado";
inline constexpr char GuessCaption[] = "Тайномер";
inline constexpr char OtherCaption[] = "Reriviru";

// Named as the shell is asked to open them; the platform layer maps them to program files.
inline constexpr char PuzzleProgram[] = "Data\\Zazavado.exe";
inline constexpr char GuessProgram[] = "Data\\Тайномер.exe";
inline constexpr char OtherProgram[] = "Data\\Rezu.exe";

} // namespace launcher::texts
