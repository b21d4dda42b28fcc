// The values a square holds and the two sides' colours. The user plays black and moves first;
// the computer plays white. A colour is kBlack or kWhite; kEmpty is a square's value only.
#pragma once

enum Colour : int {
  kBlack = -1,
  kEmpty = 0,
  kWhite = 1,
};

// Black or white: a side's colour, as opposed to an empty square or any other value.
constexpr bool IsColour(int value) { return value == kBlack || value == kWhite; }
