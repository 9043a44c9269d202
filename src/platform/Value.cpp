/*
 * Looks up members of object values and words a value for messages, using the JSON writer for
 * numbers and text.
 */
#include "platform/Value.h"

#include "platform/Json.h"

namespace grim {

const Value* Value::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    const auto& o = asObject();
    // The map's transparent comparator accepts a string_view without building a std::string.
    auto it = o.find(key);
    return it == o.end() ? nullptr : &it->second;
}

std::string Value::describe() const {
    switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return asBool() ? "true" : "false";
    case Kind::Number: {
        // As a person writes it: 1e39, not 1e+39.
        std::string text = toJson(*this, -1);
        // Erases just the plus; a negative exponent has no "e+" and stays as written.
        if (auto plus = text.find("e+"); plus != std::string::npos) text.erase(plus + 1, 1);
        return text;
    }
    case Kind::String: return toJson(*this, -1);
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
    }
    return "?";
}

} // namespace grim
