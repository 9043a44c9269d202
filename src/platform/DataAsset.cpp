/*
 * Keeps one table of asset kinds for the whole process and looks up fields along each kind's chain
 * of base kinds. Registration fills in the entry that add returns; the asset library then finds it
 * by name to create an asset and read its fields. Each kind has its own allocation, so pointers to
 * it hold while the table grows.
 */
#include "platform/DataAsset.h"

namespace grim {

const AssetKind& DataAsset::staticKind() {
    // The root of every kind: abstract, no fields.
    static const AssetKind& kind = AssetKindRegistry::instance().add("DataAsset");
    return kind;
}

const AssetFieldInfo* AssetKind::field(std::string_view fieldName) const {
    // The most derived kind is searched first, so a field name repeated there hides the base's.
    for (const AssetKind* k = this; k; k = k->base)
        for (const auto& f : k->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

std::vector<const AssetFieldInfo*> AssetKind::allFields() const {
    std::vector<const AssetKind*> chain;
    for (const AssetKind* k = this; k; k = k->base)
        chain.insert(chain.begin(), k);
    std::vector<const AssetFieldInfo*> out;
    for (const AssetKind* k : chain)
        for (const auto& f : k->fields)
            out.push_back(&f);
    return out;
}

AssetKindRegistry& AssetKindRegistry::instance() {
    static AssetKindRegistry registry;
    return registry;
}

const AssetKind* AssetKindRegistry::find(std::string_view kindName) const {
    auto it = kinds_.find(std::string(kindName));
    return it == kinds_.end() ? nullptr : it->second.get();
}

std::vector<const AssetKind*> AssetKindRegistry::all() const {
    std::vector<const AssetKind*> out;
    for (const auto& [name, k] : kinds_)
        out.push_back(k.get());
    return out;
}

AssetKind& AssetKindRegistry::add(std::string kindName) {
    auto& slot = kinds_[kindName];
    if (!slot) {
        slot = std::make_unique<AssetKind>();
        slot->name = std::move(kindName);
    }
    return *slot;
}

} // namespace grim
