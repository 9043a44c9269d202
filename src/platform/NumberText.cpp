#include "platform/NumberText.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace grim {

namespace {

// `value` in scientific form with `significantDigits` digits: the sign, the digits without the point and
// the power of ten of the first digit.
struct ScientificDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

ScientificDigits scientificDigits(double value, int significantDigits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, value);
    ScientificDigits out;
    const char* p = buf;
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') out.digits += *p;
    out.exponent = std::atoi(p + 1);
    return out;
}

} // namespace

std::string generalText(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    significantDigits = std::clamp(significantDigits, 1, 17);
    // The digits in scientific form, then written out as plain decimal text: the player never sees an
    // exponent, however large or small the number.
    auto [negative, digits, exponent] = scientificDigits(value, significantDigits);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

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
    if (!std::isfinite(value) || value == 0 || std::fabs(value) >= 1e16) return value;
    // The decimal digits the double form shows (15 significant), so that 0.00015, which a double holds as
    // 0.000149999..., is the half it reads as and goes to 0.0002, and 0.00005 goes to 0.
    const ScientificDigits sci = scientificDigits(std::fabs(value), 15);
    const std::string& digits = sci.digits;
    const int exponent = sci.exponent;
    const int kept = exponent + 1 + decimals; // digits that stay
    if (kept >= static_cast<int>(digits.size())) return value;
    if (kept < 0) return 0.0;
    const std::string rest = digits.substr(static_cast<std::size_t>(kept));
    long long whole = kept == 0 ? 0 : std::stoll(digits.substr(0, static_cast<std::size_t>(kept)));
    const bool overHalf =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool half = rest[0] == '5' && !overHalf;
    if (overHalf || (half && whole % 2 == 1)) ++whole;
    if (whole == 0) return 0.0; // no "-0"
    const double rounded = static_cast<double>(whole) / std::pow(10.0, decimals);
    return value < 0 ? -rounded : rounded;
}

} // namespace grim
