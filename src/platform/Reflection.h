#pragma once
// Reflection: every component type registers, next to its class, its type name, its fields (name,
// member, help text), its messages and the methods interface buttons may call. The level loader, template
// copies, the debug inspector and state dumps all work from this one description.
//
//   // Widget.h
//   class Widget : public Component {
//       GRIM_COMPONENT(Widget, Component)
//   public:
//       float speed = 4;
//       void Open();
//   };
//   // Widget.cpp
//   GRIM_REGISTER(Widget) {
//       t.field("speed", &Widget::speed, "metres per second");
//       t.message("Open", &Widget::Open);
//   }
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Value.h"

namespace grim {

class Component;
class Collider;
struct Collision;
struct TypeInfo;

// Hands out references while a level or template is read; they are bound once every object exists.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual void deferObject(const std::string& path, std::function<void(GameObject*)> bind) = 0;
    virtual void deferComponent(const std::string& path, const TypeInfo& type,
                                std::function<void(Component*)> bind) = 0;
    // An empty text when the asset exists, else why not.
    virtual std::string checkAsset(const std::string& id) { return {}; }
};

// Old anchor to new anchor, for the references inside a copied tree.
struct CloneMap {
    std::unordered_map<const Anchor*, AnchorPtr> anchors;
    void remap(AnchorPtr& a) const {
        if (!a) return;
        auto it = anchors.find(a.get());
        if (it != anchors.end()) a = it->second;
    }
};

// The path of a referenced object ("Player/Camera"), or null for an empty reference.
Value refPathValue(const AnchorPtr& anchor, bool component);

// An asset named by id in level data ("sounds/shot", "items/medkit").
struct AssetRef {
    std::string id;
    bool empty() const { return id.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

// ---------------------------------------------------------------------------------------------------------
// Field codecs: how a member type reads from and writes to a Value. Specialise for new field types.

template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

// Declares the level-data names of an enumeration (use it inside namespace grim, after the enum):
//   GRIM_ENUM_NAMES(GunKind, {"shotung", 0}, {"automat", 1})
#define GRIM_ENUM_NAMES(E, ...)                                                                             \
    template <>                                                                                             \
    struct EnumNames<E> {                                                                                   \
        static constexpr bool defined = true;                                                               \
        static const std::vector<std::pair<std::string_view, int>>& list() {                                \
            static const std::vector<std::pair<std::string_view, int>> names{__VA_ARGS__};                  \
            return names;                                                                                   \
        }                                                                                                   \
    };

template <class M, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string expected() { return "true or false"; }
    static std::string read(const Value& v, bool& out, RefResolver&) {
        if (!v.isBool()) return "expected " + expected() + ", got " + v.describe();
        out = v.asBool();
        return {};
    }
    static Value write(bool b) { return b; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static std::string expected() { return "an integer"; }
    static std::string read(const Value& v, I& out, RefResolver&) {
        if (!v.isNumber() || v.asNumber() != std::floor(v.asNumber()))
            return "expected " + expected() + ", got " + v.describe();
        double d = v.asNumber();
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d > static_cast<double>(std::numeric_limits<I>::max()))
            return "expected " + expected() + " from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                   std::to_string(std::numeric_limits<I>::max()) + ", got " + v.describe();
        out = static_cast<I>(d);
        return {};
    }
    static Value write(I i) { return static_cast<double>(i); }
};

namespace detail {
// Whether a level-data number is still finite once narrowed to F (1e39 is not a float): an infinite size or
// position would poison every sum it takes part in, from the transforms to the navigation mesh.
template <class F>
bool finiteAs(double d) {
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max());
}
// "expected a finite number, got 1e39".
std::string notFinite(const Value& v);
} // namespace detail

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string expected() { return "a number"; }
    static std::string read(const Value& v, F& out, RefResolver&) {
        if (!v.isNumber()) return "expected " + expected() + ", got " + v.describe();
        if (!detail::finiteAs<F>(v.asNumber())) return detail::notFinite(v);
        out = static_cast<F>(v.asNumber());
        return {};
    }
    static Value write(F f) { return static_cast<double>(f); }
};

template <>
struct FieldCodec<std::string> {
    static std::string expected() { return "a text"; }
    static std::string read(const Value& v, std::string& out, RefResolver&) {
        if (!v.isString()) return "expected " + expected() + ", got " + v.describe();
        out = v.asString();
        return {};
    }
    static Value write(const std::string& s) { return s; }
};

namespace detail {
// Reads an array of exactly n finite numbers (or n - 1 .. n when `optionalLast`).
std::string readNumbers(const Value& v, float* out, int n, const char* expected, bool optionalLast = false);
} // namespace detail

template <>
struct FieldCodec<Vec2> {
    static std::string expected() { return "[x, y]"; }
    static std::string read(const Value& v, Vec2& out, RefResolver&) {
        return detail::readNumbers(v, &out.x, 2, "[x, y]");
    }
    static Value write(Vec2 p) { return Value::Array{p.x, p.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static std::string expected() { return "[x, y, z]"; }
    static std::string read(const Value& v, Vec3& out, RefResolver&) {
        return detail::readNumbers(v, &out.x, 3, "[x, y, z]");
    }
    static Value write(Vec3 p) { return Value::Array{p.x, p.y, p.z}; }
};

// Rotations read and write as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static std::string expected() { return "[pitch, yaw, roll]"; }
    static std::string read(const Value& v, Quat& out, RefResolver&) {
        Vec3 e;
        auto err = detail::readNumbers(v, &e.x, 3, "[pitch, yaw, roll]");
        if (err.empty()) out = Quat::fromEuler(e);
        return err;
    }
    static Value write(Quat q) {
        Vec3 e = q.euler();
        return Value::Array{e.x, e.y, e.z};
    }
};

// Colours read as [r, g, b] or [r, g, b, a], components 0 to 1.
template <>
struct FieldCodec<Color> {
    static std::string expected() { return "[r, g, b, a]"; }
    static std::string read(const Value& v, Color& out, RefResolver&) {
        Color c;
        auto err = detail::readNumbers(v, &c.r, 4, "[r, g, b] or [r, g, b, a]", true);
        if (err.empty()) out = c;
        return err;
    }
    static Value write(Color c) { return Value::Array{c.r, c.g, c.b, c.a}; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(EnumNames<E>::defined, "declare the enumeration's names with GRIM_ENUM_NAMES");
    static std::string expected() {
        std::string s = "one of";
        for (const auto& [name, value] : EnumNames<E>::list()) s += std::string(s.size() > 6 ? ", " : " ") + std::string(name);
        return s;
    }
    static std::string read(const Value& v, E& out, RefResolver&) {
        for (const auto& [name, value] : EnumNames<E>::list()) {
            if ((v.isString() && v.asString() == name) || (v.isNumber() && v.asNumber() == value)) {
                out = static_cast<E>(value);
                return {};
            }
        }
        return "expected " + expected() + ", got " + v.describe();
    }
    static Value write(E e) {
        for (const auto& [name, value] : EnumNames<E>::list())
            if (value == static_cast<int>(e)) return std::string(name);
        return static_cast<double>(static_cast<int>(e));
    }
};

template <>
struct FieldCodec<AssetRef> {
    static std::string expected() { return "an asset id"; }
    static std::string read(const Value& v, AssetRef& out, RefResolver& r) {
        if (v.isNull()) {
            out = {};
            return {};
        }
        if (!v.isString()) return "expected " + expected() + ", got " + v.describe();
        if (auto err = r.checkAsset(v.asString()); !err.empty()) return err;
        out.id = v.asString();
        return {};
    }
    static Value write(const AssetRef& a) { return a.empty() ? Value() : Value(a.id); }
};

template <>
struct FieldCodec<ObjectRef> {
    static std::string expected() { return "an object path"; }
    static std::string read(const Value& v, ObjectRef& out, RefResolver& r) {
        if (v.isNull()) {
            out = {};
            return {};
        }
        if (!v.isString()) return "expected " + expected() + ", got " + v.describe();
        ObjectRef* target = &out;
        r.deferObject(v.asString(), [target](GameObject* o) { *target = ObjectRef(o); });
        return {};
    }
    static Value write(const ObjectRef& ref) { return refPathValue(ref.anchor(), false); }
    static void remap(ObjectRef& ref, const CloneMap& map) {
        AnchorPtr a = ref.anchor();
        map.remap(a);
        ref.setAnchor(a);
    }
};

template <class T>
struct FieldCodec<ComponentRef<T>> {
    static std::string expected() { return "the path of an object with a " + std::string(T::staticType().name); }
    static std::string read(const Value& v, ComponentRef<T>& out, RefResolver& r) {
        if (v.isNull()) {
            out = {};
            return {};
        }
        if (!v.isString()) return "expected " + expected() + ", got " + v.describe();
        ComponentRef<T>* target = &out;
        r.deferComponent(v.asString(), T::staticType(),
                         [target](Component* c) { *target = ComponentRef<T>(static_cast<T*>(c)); });
        return {};
    }
    static Value write(const ComponentRef<T>& ref) { return refPathValue(ref.anchor(), true); }
    static void remap(ComponentRef<T>& ref, const CloneMap& map) {
        AnchorPtr a = ref.anchor();
        map.remap(a);
        ref.setAnchor(a);
    }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static std::string expected() { return "an array of " + FieldCodec<X>::expected(); }
    static std::string read(const Value& v, std::vector<X>& out, RefResolver& r) {
        if (!v.isArray()) return "expected " + expected() + ", got " + v.describe();
        const auto& a = v.asArray();
        out.assign(a.size(), X{});
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto err = FieldCodec<X>::read(a[i], out[i], r);
            if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
        }
        return {};
    }
    static Value write(const std::vector<X>& xs) {
        Value::Array a;
        a.reserve(xs.size());
        for (const auto& x : xs) a.push_back(FieldCodec<X>::write(x));
        return a;
    }
    static void remap(std::vector<X>& xs, const CloneMap& map) {
        if constexpr (requires(X& x) { FieldCodec<X>::remap(x, map); })
            for (auto& x : xs) FieldCodec<X>::remap(x, map);
    }
};

// ---------------------------------------------------------------------------------------------------------
// Type descriptions.

struct FieldInfo {
    std::string name;
    std::string help;
    // What a level file must give, for error messages and the inspector (a function, so that a field may
    // refer to its own component type while that type is being registered).
    std::function<std::string()> expected;
    // Reads level data into the field; an empty text on success, else what is wrong.
    std::function<std::string(Component&, const Value&, RefResolver&)> read;
    std::function<Value(const Component&)> write;
    // Copies the field from a component of the same type, then remaps references into a copied tree.
    std::function<void(Component& dst, const Component& src)> copy;
    std::function<void(Component&, const CloneMap&)> remap;
};

using ComponentCall = std::function<void(Component&)>;

// What a button method takes: nothing, or one argument of these kinds (see TypeBuilder::method).
enum class MethodArg { None, Int, Float, Text, Bool };
// "no argument", "an integer", "a number", "a text", "true or false".
std::string methodArgName(MethodArg kind);
// Whether `v` can be passed as an argument of `kind` (an integer in int range for Int).
bool methodArgMatches(MethodArg kind, const Value& v);

struct MethodInfo {
    MethodArg arg = MethodArg::None;
    // Calls the method; `v` must match `arg` (methodArgMatches) and is ignored for MethodArg::None.
    std::function<void(Component&, const Value& v)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    std::vector<FieldInfo> fields;                       // this type's own, in registration order
    std::unordered_map<std::string, ComponentCall> messages;
    std::unordered_map<std::string, MethodInfo> methods;
    // The contact steps the type (or a base below Component) overrides: the physics makes no pair that no
    // side of it would hear.
    static constexpr std::uint8_t kReadsTriggers = 1, kReadsCollisions = 2;
    std::uint8_t contactSteps = 0;

    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    // Looks through the base types too.
    const FieldInfo* field(std::string_view name) const;
    const ComponentCall* message(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    // Every field, base types' first.
    std::vector<const FieldInfo*> allFields() const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;
    TypeInfo& add(std::string name);

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    TypeBuilder& field(std::string name, M C::*member, std::string help = {}) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.help = std::move(help);
        f.expected = [] { return FieldCodec<M>::expected(); };
        f.read = [member](Component& c, const Value& v, RefResolver& r) {
            return FieldCodec<M>::read(v, static_cast<T&>(c).*member, r);
        };
        f.write = [member](const Component& c) { return FieldCodec<M>::write(static_cast<const T&>(c).*member); };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        if constexpr (requires(M& m, const CloneMap& map) { FieldCodec<M>::remap(m, map); })
            f.remap = [member](Component& c, const CloneMap& map) { FieldCodec<M>::remap(static_cast<T&>(c).*member, map); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A name-addressed message: sending `name` to the object calls fn on every component that has it.
    template <class C>
    TypeBuilder& message(std::string name, void (C::*fn)()) {
        info_.messages[std::move(name)] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

    // A method that an interface widget in level data may call: no argument, or one int, float, text or
    // bool (a fixed argument from the level file, or the widget's own value, as a slider's).
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)()) {
        return addMethod(std::move(name), MethodArg::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)(int)) {
        return addMethod(std::move(name), MethodArg::Int, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(static_cast<int>(v.asNumber()));
        });
    }
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)(float)) {
        return addMethod(std::move(name), MethodArg::Float, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(static_cast<float>(v.asNumber()));
        });
    }
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)(const std::string&)) {
        return addMethod(std::move(name), MethodArg::Text,
                         [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.asString()); });
    }
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)(bool)) {
        return addMethod(std::move(name), MethodArg::Bool,
                         [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.asBool()); });
    }

    // Both: a message that buttons may call as well.
    template <class C>
    TypeBuilder& messageAndMethod(std::string name, void (C::*fn)()) {
        message(name, fn);
        return method(std::move(name), fn);
    }

private:
    TypeBuilder& addMethod(std::string name, MethodArg arg, std::function<void(Component&, const Value&)> call) {
        info_.methods[std::move(name)] = MethodInfo{arg, std::move(call)};
        return *this;
    }

    TypeInfo& info_;
};

// Which contact steps a component type hears, from the types of its step members: one still declared by
// Component is the empty default.
template <class Enter, class Exit, class Touch, class Stay, class Leave>
constexpr std::uint8_t contactStepsOverridden() {
    const bool triggers = !std::is_same_v<Enter, void (Component::*)(Collider&)> ||
                          !std::is_same_v<Exit, void (Component::*)(Collider&)>;
    const bool collisions = !std::is_same_v<Touch, void (Component::*)(const Collision&)> ||
                            !std::is_same_v<Stay, void (Component::*)(const Collision&)> ||
                            !std::is_same_v<Leave, void (Component::*)(const Collision&)>;
    return static_cast<std::uint8_t>((triggers ? TypeInfo::kReadsTriggers : 0) |
                                     (collisions ? TypeInfo::kReadsCollisions : 0));
}

template <class T>
const TypeInfo& registerComponentType(const char* name) {
    TypeInfo& info = TypeRegistry::instance().add(name);
    info.base = &T::Super::staticType();
    info.contactSteps = T::contactStepsOfType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    T::describe(builder);
    return info;
}

} // namespace grim

// Inside a component class: its type identity and the hook for its description.
#define GRIM_COMPONENT(T, BaseT)                                                                            \
public:                                                                                                     \
    using Super = BaseT;                                                                                    \
    static const ::grim::TypeInfo& staticType();                                                            \
    const ::grim::TypeInfo& type() const override { return staticType(); }                                  \
    static void describe(::grim::TypeBuilder<T>& t);                                                        \
    static constexpr std::uint8_t contactStepsOfType() {                                                    \
        return ::grim::contactStepsOverridden<decltype(&T::onTriggerEnter), decltype(&T::onTriggerExit),    \
                                              decltype(&T::onCollisionEnter),                               \
                                              decltype(&T::onCollisionStay),                                \
                                              decltype(&T::onCollisionExit)>();                             \
    }                                                                                                       \
                                                                                                            \
private:

// In the component's .cpp, followed by the body of its description (which names the builder `t`).
#define GRIM_REGISTER(T)                                                                                    \
    const ::grim::TypeInfo& T::staticType() {                                                               \
        static const ::grim::TypeInfo& info = ::grim::registerComponentType<T>(#T);                         \
        return info;                                                                                        \
    }                                                                                                       \
    [[maybe_unused]] static const bool grimRegistered_##T = (T::staticType(), true);                        \
    void T::describe([[maybe_unused]] ::grim::TypeBuilder<T>& t)
