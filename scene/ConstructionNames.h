// The construction's choices that a front end names in words: the quarter
// turn and the task's form of address, with their names and parsers.
#pragma once

#include <string_view>

// Which way the construction turns MP a quarter turn about M: as seen on
// the screen, counter-clockwise (left) or clockwise (right, the way the
// picture's own ellipses are constructed), or whichever of the two gives
// the larger Rytz circle, so that steps 3 to 5 stay legible when the image
// is nearly a circle. The axes are the same either way.
enum class TTurnChoice { Larger, Left, Right };
// "larger", "left", "right".
const char* TurnChoiceName(TTurnChoice turn);
bool ParseTurnChoice(std::string_view name, TTurnChoice& turn);

// The form of address of the task's text: informal (du, as schools write
// to their pupils) or formal (Sie). Only a translation tells them apart.
enum class TAddress { Informal, Formal };
// "du", "Sie".
const char* AddressName(TAddress address);
bool ParseAddress(std::string_view name, TAddress& address);
