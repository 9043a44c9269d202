#pragma once
// Numbers written for the player and for tooltips: plain decimal text, never an exponent.
//   generalText(2.5, 7) == "2.5", generalText(10, 7) == "10", generalText(0.1f) == "0.1"
// The float form keeps up to seven significant digits, the double form up to fifteen; trailing zeros go.
// numberText(float) in Math.h is the float form.
#include <string>

namespace grim {

// `value` with at most `significantDigits` significant digits (1..17), trailing zeros dropped.
std::string generalText(double value, int significantDigits);
inline std::string floatText(float value) {
    return generalText(static_cast<double>(value), 7);
}
inline std::string doubleText(double value) {
    return generalText(value, 15);
}

// `value` rounded to `decimals` places (0..15) with halves going to the even neighbour, worked on the
// decimal digits the double form shows (15 significant): 0.00015 is a half and goes to 0.0002, 0.00005
// goes to 0, 0.000075 to 0.0001. Values too large to carry that many decimals (1e16 and up) come back
// unchanged.
double roundHalfEven(double value, int decimals);

} // namespace grim
