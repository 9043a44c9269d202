#pragma once
// The game's data assets: item definitions, item effects and crafting recipes, each a content file read
// once, on first use, and shared by everyone who names it. "items/medkit" is <folder>/items/medkit.json,
// "items/effects/heal_50" <folder>/items/effects/heal_50.json, "recipes/bandage"
// <folder>/recipes/bandage.json. A file holds one asset: {"kind": "UsableItem", <fields>}; the kinds are the
// ones game code registered (GRIM_REGISTER_ASSET). Unknown keys, fields and kinds are errors, and so is a
// field naming an asset that is missing, broken or of the wrong kind; every problem is one line with file,
// kind and field:
//   items/medkit.json: UsableItem.Effects[1]: no asset "items/effects/nope"
// An asset with errors is remembered as broken: it is not read again and its problems are logged once.
//
// Owned by whoever runs the game (the app, a test) and reached through SceneServices::assets; a scene
// given none has a library without a folder, which knows only what is added to it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataAsset.h"
#include "platform/Log.h"

namespace grim {

class DataAssetLibrary {
  public:
    // Asset files are small: one item is a few hundred bytes. Anything bigger is refused unread.
    static constexpr std::uint64_t kMaxAssetFileBytes = 256u << 10;
    // How deep assets may name assets that name assets (a recipe, its items, their effects).
    static constexpr std::size_t kMaxReferenceDepth = 16;
    static constexpr std::size_t kMaxErrors = 50;

    explicit DataAssetLibrary(std::filesystem::path folder = {});
    DataAssetLibrary(const DataAssetLibrary&) = delete;
    DataAssetLibrary& operator=(const DataAssetLibrary&) = delete;

    // The asset `id` names, read on first use; null when it is missing or broken, with its problems in
    // `log` the first time.
    std::shared_ptr<DataAsset> get(std::string_view id, Logger& log);
    // The same, as kind T; null (and a log line) when the asset is of another kind.
    template <class T> std::shared_ptr<T> get(std::string_view id, Logger& log) {
        std::shared_ptr<DataAsset> asset = get(id, log);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed)
            log.error("asset \"" + std::string(id) + "\" is a " + asset->kind().name + ", not a " +
                      T::staticKind().name);
        return typed;
    }
    // Reads asset `id` now; false with every problem in `errors`.
    bool load(std::string_view id, std::vector<std::string>& errors);
    // For the level loader's asset check: an empty text when `id` is not a data asset id (it names some
    // other kind of asset) or names an asset that reads, else why not, in one line.
    std::string checkAsset(std::string_view id);
    // Adds asset `id` from JSON text instead of its file (tests, tools, the fuzzer); false with its
    // problems. A known id is never replaced: whoever holds the asset keeps it.
    bool add(std::string_view id, std::string_view json, std::vector<std::string>& errors);

    // "items/<name>" or "recipes/<name>", the name made of letters, digits, '_', '-' and '/' (never "..").
    static bool isAssetId(std::string_view id);
    const std::filesystem::path& folder() const { return folder_; }

  private:
    struct Entry {
        std::shared_ptr<DataAsset> asset; // null when broken or missing
        std::vector<std::string> errors;
        bool missing = false;
        bool reported = false;
    };
    class Reader;

    Entry& entry(std::string_view id);
    Entry readFile(std::string_view id);
    Entry parse(std::string_view id, std::string_view json);
    // For a field of an asset being read: the asset `id`, or null with why not.
    std::shared_ptr<DataAsset> resolve(const std::string& id, std::string& why);

    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> loading_; // ids being read now, outermost first, to refuse assets in a loop
};

} // namespace grim
