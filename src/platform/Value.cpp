#include "platform/Value.h"

#include "platform/Json.h"

namespace grim {

const Value* Value::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    const auto& o = asObject();
    auto it = o.find(key);
    return it == o.end() ? nullptr : &it->second;
}

std::string Value::describe() const {
    switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return asBool() ? "true" : "false";
    case Kind::Number: return toJson(*this, -1);
    case Kind::String: return toJson(*this, -1);
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
    }
    return "?";
}

} // namespace grim
