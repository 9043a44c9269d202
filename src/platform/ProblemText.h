#pragma once
// How content readers word their problems: names in double quotes, several problems on one line.
#include <string>
#include <string_view>
#include <vector>

namespace grim {

inline std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The lines joined by "; ", for a check that answers in one line.
inline std::string joinedProblems(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += (out.empty() ? "" : "; ") + line;
    return out;
}

} // namespace grim
