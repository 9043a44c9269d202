/*
 * Converts between JSON text and Value by way of nlohmann's json type, with one recursive function
 * for each direction. Parsing first scans the text for its nesting depth, so that neither the
 * library nor the recursion here meets a very deep tree. Exceptions from the parser end up as an
 * error text and a false result.
 */
#include "platform/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace grim {
namespace {

using nlohmann::json;

Value fromNlohmann(const json& j) {
    switch (j.type()) {
    case json::value_t::null: return Value();
    case json::value_t::boolean: return Value(j.get<bool>());
    // Numbers become doubles, so integers beyond 2^53 may be rounded.
    case json::value_t::number_integer: return Value(static_cast<double>(j.get<long long>()));
    case json::value_t::number_unsigned: return Value(static_cast<double>(j.get<unsigned long long>()));
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::array: {
        Value::Array a;
        a.reserve(j.size());
        for (const auto& e : j) a.push_back(fromNlohmann(e));
        return Value(std::move(a));
    }
    case json::value_t::object: {
        Value::Object o;
        for (auto it = j.begin(); it != j.end(); ++it) o.emplace(it.key(), fromNlohmann(it.value()));
        return Value(std::move(o));
    }
    default: return Value();
    }
}

json toNlohmann(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return v.asBool();
    case Value::Kind::Number: {
        double d = v.asNumber();
        // Whole numbers are written without a fraction, 3 and not 3.0. The bound lies below 2^53,
        // where the cast to long long is exact; infinity and NaN stay doubles, which nlohmann
        // writes as null.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
        return d;
    }
    case Value::Kind::String: return v.asString();
    case Value::Kind::Array: {
        // Starting from an explicit array makes an empty list come out as [] and not as null; the
        // object case below does the same for {}.
        json a = json::array();
        for (const auto& e : v.asArray()) a.push_back(toNlohmann(e));
        return a;
    }
    case Value::Kind::Object: {
        json o = json::object();
        for (const auto& [k, e] : v.asObject()) o[k] = toNlohmann(e);
        return o;
    }
    }
    return nullptr;
}

// Turns a byte offset into "line L, column C".
std::string position(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

bool parseJson(std::string_view text, Value& out, std::string& error) {
    try {
        // Depth is bounded by nlohmann's recursive parser only through the stack; level files are ours
        // or a modder's, and a nesting of thousands is refused before it can hurt.
        int depth = 0, maxDepth = 0;
        // Brackets inside a string are not nesting, and an escaped quote does not end the string.
        bool inString = false, escaped = false;
        for (char c : text) {
            if (inString) {
                if (escaped) escaped = false;
                else if (c == '\\') escaped = true;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                // The deepest point counts, not the number of brackets: [[],[]] gives 2.
                maxDepth = std::max(maxDepth, ++depth);
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        if (maxDepth > 256) {
            error = "nested deeper than 256 levels";
            return false;
        }
        // Throws on malformed text, so `out` is assigned only after a complete parse.
        json j = json::parse(text.begin(), text.end());
        out = fromNlohmann(j);
        return true;
    } catch (const json::parse_error& e) {
        // The library's message opens with its own tag and position; only the part after the first
        // ": " that follows "parse error" is kept.
        std::string what = e.what();
        auto cut = what.find("parse error");
        auto colon = what.find(": ", cut == std::string::npos ? 0 : cut);
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        // The library counts bytes from 1, the position function from 0.
        error = position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + reason;
        return false;
    } catch (const std::exception& e) {
        // Other failures, such as a number too large for a double, pass on their message
        // unchanged.
        error = e.what();
        return false;
    }
}

// Object keys come out sorted, as nlohmann's json stores them. Text that is not valid UTF-8 makes
// dump throw.
std::string toJson(const Value& value, int indent) { return toNlohmann(value).dump(indent); }

} // namespace grim
