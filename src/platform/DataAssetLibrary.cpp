/*
 * Turns asset files into shared objects and remembers each result, good or bad, under its id. A
 * lookup goes through entry, which on first use runs readFile and then parse; parse hands the JSON
 * to a Reader, whose field codecs call back into the library for the assets they name. Reading is
 * therefore recursive, and loading_ holds the ids being read at that moment so that a loop is
 * caught. Errors travel as text in the Entry: get logs them, load copies them out, and resolve
 * passes the first one up to the asset that named the broken one.
 */
#include "platform/DataAssetLibrary.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/Json.h"
#include "platform/ProblemText.h"
#include "platform/Templates.h"

namespace grim {
namespace {

constexpr std::string_view kAssetFolders[] = {"items/", "recipes/"};

// A codec's "[1]: .Item: no asset ..." moves into the place: "Recipe.Materials[1].Item", "no asset ...".
std::string fieldPath(std::string where, std::string& why) {
    while (!why.empty() && (why.front() == '[' || why.front() == '.')) {
        const auto end = why.find(": ");
        // Text with a leading bracket or dot but no ": " in it is the problem itself and stays
        // whole.
        if (end == std::string::npos) break;
        where += why.substr(0, end);
        why.erase(0, end + 2);
    }
    return where;
}

} // namespace

// Reads one asset file's fields; the fields' codecs come back here for the assets they name.
class DataAssetLibrary::Reader final : public AssetResolver {
  public:
    Reader(DataAssetLibrary& library, std::string label, std::vector<std::string>& errors)
        : library_(library), label_(std::move(label)), errors_(errors) {}

    std::shared_ptr<DataAsset> resolveAsset(const std::string& id, std::string& why) override {
        return library_.resolve(id, why);
    }
    void deferObject(const std::string&, std::function<void(GameObject*)>) override { namesObject_ = true; }
    void deferComponent(const std::string&, const TypeInfo&, std::function<void(Component*)>) override {
        namesObject_ = true;
    }
    // Ids of other data assets must read; ids of other kinds of asset (textures, templates) are not
    // checked here.
    std::string checkAsset(const std::string& id) override { return library_.checkAsset(id); }

    void error(const std::string& where, const std::string& what) {
        ++count_;
        // Counting goes on past the limit though the lines stop. The 50th problem is still
        // written, followed by the closing line, so one file adds at most 51 lines.
        if (count_ > kMaxErrors) return;
        errors_.push_back(label_ + ": " + (where.empty() ? "" : where + ": ") + what);
        if (count_ == kMaxErrors) errors_.push_back(label_ + ": too many errors");
    }
    bool failed() const { return count_ > 0; }

    std::shared_ptr<DataAsset> read(const Value& root) {
        if (!root.isObject()) {
            error("", "an asset file must be an object with a \"kind\", got " + root.describe());
            return nullptr;
        }
        const Value* kindValue = root.find("kind");
        if (!kindValue || !kindValue->isString()) {
            error("", "an asset needs a \"kind\" text (the kind of asset: " + kindList() + ")");
            return nullptr;
        }
        const AssetKind* kind = AssetKindRegistry::instance().find(kindValue->asString());
        if (!kind) {
            error("", "unknown kind " + inQuotes(kindValue->asString()) + " (known: " + kindList() + ")");
            return nullptr;
        }
        if (!kind->create) {
            error("", "kind " + inQuotes(kind->name) +
                          " cannot be made on its own (it is the common base of " + "other kinds)");
            return nullptr;
        }
        std::shared_ptr<DataAsset> asset = kind->create();
        // Only keys present in the file are visited, so a field the file leaves out is no error
        // and keeps the value it got at construction.
        for (const auto& [key, value] : root.asObject()) {
            if (key == "kind") continue;
            const AssetFieldInfo* field = kind->field(key);
            if (!field) {
                error(kind->name, "unknown field " + inQuotes(key));
                continue;
            }
            // The defer calls return nothing, so a codec cannot learn that its reference was
            // refused. The flag carries that back, and is cleared here so that one field's refusal
            // is not blamed on the next.
            namesObject_ = false;
            std::string why = field->read(*asset, value, *this);
            if (why.empty() && namesObject_) why = "asset files cannot name scene objects";
            // fieldPath shortens why in place. error takes it by reference, so it sees the
            // shortened text whichever argument is evaluated first.
            if (!why.empty()) error(fieldPath(kind->name + "." + key, why), why);
        }
        // checkFields may compare fields with each other, so it runs only when none of them failed
        // to read.
        if (failed()) return nullptr;
        std::vector<AssetProblem> problems;
        asset->checkFields(problems);
        for (const AssetProblem& p : problems)
            error(kind->name + (p.field.empty() ? "" : "." + p.field), p.what);
        return failed() ? nullptr : asset;
    }

  private:
    static std::string kindList() {
        std::vector<std::string> names;
        for (const AssetKind* k : AssetKindRegistry::instance().all())
            if (k->create) names.push_back(k->name);
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& n : names)
            out += (out.empty() ? "" : ", ") + n;
        return out.empty() ? "none registered" : out;
    }

    DataAssetLibrary& library_;
    std::string label_;
    std::vector<std::string>& errors_;
    std::size_t count_ = 0;
    bool namesObject_ = false;
};

DataAssetLibrary::DataAssetLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool DataAssetLibrary::isAssetId(std::string_view id) {
    for (std::string_view prefix : kAssetFolders)
        if (id.starts_with(prefix)) return TemplateLibrary::validId(id.substr(prefix.size()));
    return false;
}

DataAssetLibrary::Entry DataAssetLibrary::parse(std::string_view id, std::string_view json) {
    Entry e;
    const std::string label = std::string(id) + ".json";
    Value root;
    std::string why;
    if (!parseJson(json, root, why)) {
        e.errors.push_back(label + ": " + why);
        return e;
    }
    // Nested resolve and checkAsset calls search this list, so the id must stay on it for as long
    // as its fields are being read.
    loading_.emplace_back(id);
    Reader reader(*this, label, e.errors);
    std::shared_ptr<DataAsset> asset = reader.read(root);
    loading_.pop_back();
    if (asset) {
        asset->assetId = std::string(id);
        e.asset = std::move(asset);
    }
    return e;
}

DataAssetLibrary::Entry DataAssetLibrary::readFile(std::string_view id) {
    Entry e;
    if (!isAssetId(id)) {
        e.missing = true;
        e.errors.push_back(inQuotes(id) +
                           " is not a data asset id (\"items/<name>\" or \"recipes/<name>\", " +
                           "letters, digits, '_', '-' and '/')");
        return e;
    }
    const std::filesystem::path file = folder_ / (std::string(id) + ".json");
    std::error_code ec;
    // With an empty folder_ the path above would be relative and point into the working folder, so
    // that case counts as missing before the disk is looked at.
    if (folder_.empty() || !std::filesystem::is_regular_file(file, ec)) {
        e.missing = true;
        e.errors.push_back("no asset " + inQuotes(id));
        return e;
    }
    std::string text, why;
    if (!readWholeFile(file, text, &why, nullptr, kMaxAssetFileBytes)) {
        e.errors.push_back(std::string(id) + ".json: " + why);
        return e;
    }
    return parse(id, text);
}

DataAssetLibrary::Entry& DataAssetLibrary::entry(std::string_view id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) {
        // Reading may add entries for the assets this one names, so its own entry goes in
        // afterwards. A std::map keeps references to its elements valid through such inserts,
        // which callers holding an Entry& rely on.
        Entry e = readFile(id);
        it = entries_.emplace(std::string(id), std::move(e)).first;
    }
    return it->second;
}

std::shared_ptr<DataAsset> DataAssetLibrary::resolve(const std::string& id, std::string& why) {
    if (auto at = std::find(loading_.begin(), loading_.end(), id); at != loading_.end()) {
        // The chain starts at the repeated id, not at the outermost one. With recipes/r, items/a
        // and items/b being read, naming items/a again gives "items/a -> items/b -> items/a".
        std::string chain;
        for (auto i = at; i != loading_.end(); ++i)
            chain += *i + " -> ";
        why = "the asset names itself (" + chain + id + ")";
        return nullptr;
    }
    if (loading_.size() >= kMaxReferenceDepth) {
        why = "assets name assets more than " + std::to_string(kMaxReferenceDepth) + " deep";
        return nullptr;
    }
    Entry& e = entry(id);
    // A null asset comes with at least one error line, because each failing path in readFile and
    // parse adds one; front() depends on that.
    if (!e.asset) why = e.missing ? e.errors.front() : inQuotes(id) + " does not load: " + e.errors.front();
    return e.asset;
}

std::shared_ptr<DataAsset> DataAssetLibrary::get(std::string_view id, Logger& log) {
    Entry& e = entry(id);
    if (!e.asset && !e.reported) {
        e.reported = true;
        for (const auto& line : e.errors)
            log.error("data asset: " + line);
    }
    return e.asset;
}

bool DataAssetLibrary::load(std::string_view id, std::vector<std::string>& errors) {
    Entry& e = entry(id);
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
    return e.asset != nullptr;
}

std::string DataAssetLibrary::checkAsset(std::string_view id) {
    if (!isAssetId(id)) return {};
    // Named while it is being read: its own read reports what is wrong with it.
    if (std::find(loading_.begin(), loading_.end(), id) != loading_.end()) return {};
    Entry& e = entry(id);
    return e.asset ? std::string() : joinedProblems(e.errors);
}

bool DataAssetLibrary::add(std::string_view id, std::string_view json, std::vector<std::string>& errors) {
    if (entries_.count(id)) {
        errors.push_back("asset " + inQuotes(id) + " is already known");
        return false;
    }
    // A text that fails to parse is stored as well, so its id counts as known from then on and a
    // second add is refused.
    Entry e = parse(id, json);
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
    const bool ok = e.asset != nullptr;
    entries_.emplace(std::string(id), std::move(e));
    return ok;
}

} // namespace grim
