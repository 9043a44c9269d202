/*
 * Answers name lookups on registered component types and checks level values before they are
 * converted. Member lookups climb from a type through its bases and stop at the first match, so a
 * derived declaration hides a base one. The registry owns the descriptions, and callers hold plain
 * pointers into them.
 */
#include "platform/Reflection.h"

#include "platform/GameObject.h"

namespace grim {

// The anchor's pointer is untyped, so `component` must say truly what it points to; it alone picks
// the cast.
Value refPathValue(const AnchorPtr& anchor, bool component) {
    if (!anchor || !anchor->target) return Value();
    if (component) return static_cast<Component*>(anchor->target)->gameObject().path();
    return static_cast<GameObject*>(anchor->target)->path();
}

namespace detail {
std::string readNumbers(const Value& v, float* out, int n, const char* expected, bool optionalLast) {
    auto fail = [&] { return std::string("expected ") + expected + ", got " + v.describe(); };
    if (!v.isArray()) return fail();
    const auto& a = v.asArray();
    int count = static_cast<int>(a.size());
    // With n = 4 and optionalLast, 3 or 4 numbers pass; given 3, out[3] keeps the caller's value,
    // as for a colour without alpha.
    if (count != n && !(optionalLast && count == n - 1)) return fail();
    for (int i = 0; i < count; ++i) {
        if (!a[i].isNumber()) return fail();
        if (!finiteAs<float>(a[i].asNumber())) return notFinite(a[i]);
    }
    // Copying waits until every element has passed, so a failed read leaves `out` untouched.
    for (int i = 0; i < count; ++i) out[i] = static_cast<float>(a[i].asNumber());
    return {};
}

std::string notFinite(const Value& v) { return "expected a finite number, got " + v.describe(); }
} // namespace detail

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const ComponentCall* TypeInfo::message(std::string_view messageName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->messages.find(std::string(messageName));
        if (it != t->messages.end()) return &it->second;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(std::string(methodName));
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

std::string methodArgName(MethodArg kind) {
    switch (kind) {
    case MethodArg::None: return "no argument";
    case MethodArg::Int: return "an integer";
    case MethodArg::Float: return "a number";
    case MethodArg::Text: return "a text";
    case MethodArg::Bool: return "true or false";
    }
    return "no argument";
}

bool methodArgMatches(MethodArg kind, const Value& v) {
    switch (kind) {
    case MethodArg::None: return true;
    case MethodArg::Int:
        // 3.0 passes and 2.5 fails the floor test; the range test then keeps the later cast to int
        // defined, and rejects infinity.
        return v.isNumber() && v.asNumber() == std::floor(v.asNumber()) &&
               v.asNumber() >= std::numeric_limits<int>::min() && v.asNumber() <= std::numeric_limits<int>::max();
    case MethodArg::Float: return v.isNumber() && detail::finiteAs<float>(v.asNumber());
    case MethodArg::Text: return v.isString();
    case MethodArg::Bool: return v.isBool();
    }
    return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front reverses the climb, so the root type's fields come first and this
    // type's own last.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const auto& f : t->fields) out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, because registrations run from static initialisers of separate source
    // files, whose relative order is not fixed.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view typeName) const {
    auto it = types_.find(std::string(typeName));
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, t] : types_) out.push_back(t.get());
    return out;
}

TypeInfo& TypeRegistry::add(std::string typeName) {
    // A known name returns its existing entry. Entries sit behind unique_ptr, so their addresses
    // survive a rehash; base pointers and staticType() references rely on that.
    auto& slot = types_[typeName];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = std::move(typeName);
    }
    return *slot;
}

} // namespace grim

namespace grim {
ObjectRef::ObjectRef(GameObject* object) {
    // Shares the object's own anchor, so clearing its target empties every reference at once; a
    // null object leaves this one empty.
    if (object) anchor_ = object->anchor();
}
} // namespace grim
