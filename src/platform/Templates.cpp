/*
 * Loads object trees from template files on demand and keeps both the trees and the errors of
 * failed files, so later requests are answered from memory. A request passes through the two
 * caches, the id check and the loop check before the file is read and given to a LevelLoader. That
 * loader gets this library, so a template holding copies of others can come back into load while
 * its own file is still being read. Limits belong to the place of the copy and are checked on each
 * request.
 */
#include "platform/Templates.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/Json.h"
#include "platform/LevelLoader.h"

namespace grim {

TemplateLibrary::TemplateLibrary(std::filesystem::path folder, Logger& log)
    : folder_(std::move(folder)), log_(log), storage_("templates") {}

bool TemplateLibrary::validId(std::string_view id) {
    if (id.empty() || id.size() > 200 || id.front() == '/' || id.back() == '/') return false;
    // Counts the characters since the last slash, so an empty part is caught. Dots are refused,
    // which rules out ".." as a part.
    std::size_t segment = 0;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (c == '/') {
            if (segment == 0) return false; // "a//b"
            segment = 0;
            continue;
        }
        if (!ok) return false;
        ++segment;
    }
    return true;
}

TemplateLoad TemplateLibrary::withinLimits(const TemplateTree& tree, const LoadLimits& limits,
                                           std::vector<std::string>& errors) const {
    // Reaching the maximum exactly is allowed. A tree with nesting 3 placed at level 2 counts as
    // 5.
    if (limits.level + tree.nesting > LoadLimits::kMaxNesting) {
        errors.push_back(LevelLoader::tooDeep());
        return {nullptr, true};
    }
    if (tree.objects > limits.objects) {
        errors.push_back(LevelLoader::tooManyObjects());
        return {nullptr, true};
    }
    return {&tree, false};
}

TemplateLoad TemplateLibrary::load(std::string_view id, std::vector<std::string>& errors, const LoadLimits& limits) {
    if (auto found = loaded_.find(id); found != loaded_.end()) return withinLimits(found->second, limits, errors);
    if (auto f = failed_.find(id); f != failed_.end()) {
        errors.insert(errors.end(), f->second.begin(), f->second.end());
        return {};
    }
    std::string key(id);
    if (!validId(id)) {
        errors.push_back("not a template id (letters, digits, '_', '-' and '/' only)");
        return {};
    }
    // An id still being read has come round again. With "a" and "b" in progress, asking for "a"
    // reports "a -> b -> a"; the shorter message is for a template that directly contains itself.
    if (auto at = std::find(loading_.begin(), loading_.end(), key); at != loading_.end()) {
        std::string loop;
        for (auto it = at; it != loading_.end(); ++it) loop += *it + " -> ";
        errors.push_back(loading_.back() == key ? "the template contains a copy of itself"
                                                : "the template contains a copy of itself (" + loop + key + ")");
        return {};
    }
    std::vector<std::string> found;
    std::filesystem::path file = folder_ / (key + ".json");
    std::string text, why;
    Value doc;
    TemplateTree tree;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        found.push_back("no such template");
    } else if (!readWholeFile(file, text, &why)) {
        found.push_back(key + ".json: " + why);
    } else if (!parseJson(text, doc, why)) {
        found.push_back(key + ".json: " + why);
    } else {
        loading_.push_back(key);
        LevelLoader loader(this);
        tree = loader.loadTemplate(key + ".json", doc, storage_, found, limits);
        loading_.pop_back();
    }
    // Tested before the root and not stored in failed_, so a later request with more room reads
    // the file again.
    if (!tree.overLimits.empty()) {
        // Only the limit matters to whoever placed the copy, not where inside this file it was reached.
        errors.push_back(tree.overLimits);
        return {nullptr, true};
    }
    if (!tree.root) {
        errors.insert(errors.end(), found.begin(), found.end());
        failed_[key] = std::move(found);
        return {};
    }
    // Map entries do not move when others are added, so the returned pointer stays good while
    // further templates load.
    return {&(loaded_[key] = tree), false};
}

const GameObject* TemplateLibrary::get(std::string_view id) {
    std::vector<std::string> errors;
    // Within the limits of a copy placed at the top of a level.
    TemplateLoad loaded = load(id, errors, LoadLimits{.level = 1});
    if (!loaded) {
        for (const auto& e : errors) log_.warn("template \"" + std::string(id) + "\": " + e);
        return nullptr;
    }
    return loaded.tree->root;
}

} // namespace grim
