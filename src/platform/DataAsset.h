#pragma once
// A data asset: a definition authored as a content file (an item, an item effect, a crafting recipe) and
// read by id ("items/medkit" is content/items/medkit.json). Definitions are shared and never change at run
// time; the library that reads them owns them.
//
// Kinds of asset describe themselves as components do, next to the class, with the same field codecs:
//
//   // Medal.h
//   class Medal : public DataAsset {
//       GRIM_ASSET_KIND(Medal, DataAsset)
//   public:
//       int points = 0;
//       std::shared_ptr<Medal> next; // another asset, named by its id in the file
//   };
//   // Medal.cpp
//   GRIM_REGISTER_ASSET(Medal) {
//       k.field("points", &Medal::points, "what it is worth");
//       k.field("next", &Medal::next, "the medal after this one");
//   }
//
// A file is {"kind": "Medal", "points": 3, "next": "items/gold"}. Game code registers its kinds; the
// engine layer knows none of them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/CharacterStat.h"
#include "platform/Reflection.h"

namespace grim {

class DataAsset;

struct AssetFieldInfo {
    std::string name;
    std::string help;
    std::function<std::string()> expected;
    // Reads the file's value into the field; an empty text on success, else what is wrong.
    std::function<std::string(DataAsset&, const Value&, RefResolver&)> read;
    std::function<Value(const DataAsset&)> write;
};

struct AssetKind {
    std::string name;
    const AssetKind* base = nullptr;
    std::function<std::shared_ptr<DataAsset>()> create; // empty for abstract kinds
    std::vector<AssetFieldInfo> fields;                 // this kind's own, in registration order

    bool isA(const AssetKind& other) const {
        for (const AssetKind* k = this; k; k = k->base)
            if (k == &other) return true;
        return false;
    }
    // Looks through the base kinds too.
    const AssetFieldInfo* field(std::string_view name) const;
    // Every field, base kinds' first.
    std::vector<const AssetFieldInfo*> allFields() const;
};

class AssetKindRegistry {
  public:
    static AssetKindRegistry& instance();
    const AssetKind* find(std::string_view name) const;
    std::vector<const AssetKind*> all() const;
    AssetKind& add(std::string name);

  private:
    std::unordered_map<std::string, std::unique_ptr<AssetKind>> kinds_;
};

template <class T> class AssetKindBuilder {
  public:
    explicit AssetKindBuilder(AssetKind& kind) : kind_(kind) {}

    template <class C, class M>
    AssetKindBuilder& field(std::string name, M C::*member, std::string help = {}) {
        static_assert(std::is_base_of_v<C, T>);
        AssetFieldInfo f;
        f.name = std::move(name);
        f.help = std::move(help);
        f.expected = [] { return FieldCodec<M>::expected(); };
        f.read = [member](DataAsset& a, const Value& v, RefResolver& r) {
            return FieldCodec<M>::read(v, static_cast<T&>(a).*member, r);
        };
        f.write = [member](const DataAsset& a) {
            return FieldCodec<M>::write(static_cast<const T&>(a).*member);
        };
        kind_.fields.push_back(std::move(f));
        return *this;
    }

  private:
    AssetKind& kind_;
};

// A problem found once every field is read (a value that is wrong only together with another): the
// field it belongs to ("Effects[1]") and what is wrong.
struct AssetProblem {
    std::string field;
    std::string what;
};

class DataAsset : public ModifierSource {
  public:
    ~DataAsset() override = default;
    std::string assetId; // the id it was read under; empty for assets made in code

    static const AssetKind& staticKind();
    virtual const AssetKind& kind() const { return staticKind(); }
    // Checks made after every field is read; nothing is wrong by default.
    virtual void checkFields(std::vector<AssetProblem>& problems) const {}
};

template <class T> const AssetKind& registerAssetKind(const char* name) {
    AssetKind& kind = AssetKindRegistry::instance().add(name);
    kind.base = &T::Super::staticKind();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        kind.create = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
    AssetKindBuilder<T> builder(kind);
    T::describeKind(builder);
    return kind;
}

// While an asset file is read: hands out the other assets its fields name. Asset files name no scene
// objects, so object references are refused.
class AssetResolver : public RefResolver {
  public:
    // The asset `id` names, read now if need be; null with why not.
    virtual std::shared_ptr<DataAsset> resolveAsset(const std::string& id, std::string& why) = 0;
};

// An asset named by id inside another asset's file, resolved to the loaded asset of kind T.
template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static std::string expected() { return "the id of a " + T::staticKind().name; }
    static std::string read(const Value& v, std::shared_ptr<T>& out, RefResolver& r) {
        if (!v.isString()) return "expected " + expected() + ", got " + v.describe();
        auto* assets = dynamic_cast<AssetResolver*>(&r);
        if (!assets) return "assets are named only inside asset files";
        std::string why;
        std::shared_ptr<DataAsset> asset = assets->resolveAsset(v.asString(), why);
        if (!asset) return why;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed)
            return "\"" + v.asString() + "\" is a " + asset->kind().name + ", not a " + T::staticKind().name;
        out = std::move(typed);
        return {};
    }
    static Value write(const std::shared_ptr<T>& a) { return a ? Value(a->assetId) : Value(); }
};

} // namespace grim

// Inside an asset class: its kind and the hook for its description.
#define GRIM_ASSET_KIND(T, BaseT)                                                                            \
  public:                                                                                                    \
    using Super = BaseT;                                                                                     \
    static const ::grim::AssetKind& staticKind();                                                            \
    const ::grim::AssetKind& kind() const override {                                                         \
        return staticKind();                                                                                 \
    }                                                                                                        \
    static void describeKind(::grim::AssetKindBuilder<T>& k);                                                \
                                                                                                             \
  private:

// In the asset's .cpp, followed by the body of its description (which names the builder `k`).
#define GRIM_REGISTER_ASSET(T)                                                                               \
    const ::grim::AssetKind& T::staticKind() {                                                               \
        static const ::grim::AssetKind& kind = ::grim::registerAssetKind<T>(#T);                             \
        return kind;                                                                                         \
    }                                                                                                        \
    [[maybe_unused]] static const bool grimAssetRegistered_##T = (T::staticKind(), true);                    \
    void T::describeKind([[maybe_unused]] ::grim::AssetKindBuilder<T>& k)
