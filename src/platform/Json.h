#pragma once
// JSON text to and from Value.
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace grim {

// False with "line L, column C: what" in `error` when the text is not JSON.
bool parseJson(std::string_view text, Value& out, std::string& error);
// indent < 0 writes one line.
std::string toJson(const Value& value, int indent = 2);

} // namespace grim
