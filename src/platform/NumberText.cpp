#include "platform/NumberText.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace grim {

std::string generalText(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    significantDigits = std::clamp(significantDigits, 1, 17);
    // The digits in scientific form, then written out as plain decimal text: the player never sees an
    // exponent, however large or small the number.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, value);
    const std::string_view sci = buf;
    const bool negative = sci.front() == '-';
    std::string digits;
    std::size_t i = negative ? 1 : 0;
    for (; i < sci.size() && sci[i] != 'e'; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exponent = std::atoi(buf + i + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    const int pointAfter = exponent + 1; // digits before the decimal point
    if (pointAfter <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
    } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
        out += digits + std::string(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(pointAfter)) + "." +
               digits.substr(static_cast<std::size_t>(pointAfter));
    }
    return out;
}

double roundHalfEven(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double scale = std::pow(10.0, decimals);
    // nearbyint rounds halves to even in the default rounding mode, which the game never changes.
    const double rounded = std::nearbyint(value * scale) / scale;
    return rounded == 0 ? 0.0 : rounded; // no "-0"
}

} // namespace grim
