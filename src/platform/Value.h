#pragma once
// A tree of plain data (null, bool, number, text, array, object): what level files, templates, the
// debug inspector and state dumps exchange with components. Parsed from JSON by Json.h.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace grim {

class Value {
public:
    using Array = std::vector<Value>;
    using Object = std::map<std::string, Value, std::less<>>;
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int n) : data_(static_cast<double>(n)) {}
    Value(long long n) : data_(static_cast<double>(n)) {}
    Value(double n) : data_(n) {}
    Value(float n) : data_(static_cast<double>(n)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const { return std::get<bool>(data_); }
    double asNumber() const { return std::get<double>(data_); }
    const std::string& asString() const { return std::get<std::string>(data_); }
    const Array& asArray() const { return std::get<Array>(data_); }
    const Object& asObject() const { return std::get<Object>(data_); }
    Array& asArray() { return std::get<Array>(data_); }
    Object& asObject() { return std::get<Object>(data_); }

    // The member of an object, or nullptr when absent or when this is not an object.
    const Value* find(std::string_view key) const;

    // How the value reads in an error message: "fast" (quoted), 3.5, true, null, an array, an object.
    std::string describe() const;

    friend bool operator==(const Value& a, const Value& b) = default;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

} // namespace grim
