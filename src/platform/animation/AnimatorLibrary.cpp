/*
 * Keeps one entry per controller id, holding either the parsed controller or the reasons it
 * failed. Lookups go through entry(), which calls read() the first time an id is asked for and
 * answers from the map afterwards; add() fills the map from text instead. Failures are stored as
 * well, so add() has to come before the first lookup of its id. Entries are not removed or
 * replaced, which keeps the pointers from get() valid for the library's lifetime.
 */
#include "platform/animation/AnimatorLibrary.h"

#include "platform/AtomicFile.h"
#include "platform/ProblemText.h"
#include "platform/Templates.h"

namespace grim {
namespace {

} // namespace

AnimatorLibrary::AnimatorLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

AnimatorLibrary::Entry AnimatorLibrary::read(std::string_view id) const {
    Entry e;
    std::string label = std::string(id) + ".json";
    // substr throws when its start is past the end, so the start is capped: "zom" gives an empty
    // name here and is refused by the check below, while "animators/zombie" gives "zombie".
    std::string_view name = id.substr(std::min(id.size(), kIdPrefix.size()));
    // The same id rules as templates: an id from level data cannot reach outside the folder.
    if (!isControllerId(id) || !TemplateLibrary::validId(name)) {
        e.errors.push_back("\"" + std::string(id) +
                           "\" is not an animator controller id (\"animators/<name>\", " +
                           "letters, digits, '_', '-' and '/')");
        return e;
    }
    // With an empty folder the path would become just "zombie.json" and be looked up in the
    // working directory.
    if (folder_.empty()) {
        e.errors.push_back("no controller \"" + std::string(id) +
                           "\": there is no animator folder to read it from");
        return e;
    }
    std::filesystem::path file = folder_ / (std::string(name) + ".json");
    std::string text, why;
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as no file.
    if (!std::filesystem::is_regular_file(file, ec))
        e.errors.push_back(label + ": no such controller file");
    else if (!readWholeFile(file, text, &why))
        e.errors.push_back(label + ": " + why);
    else {
        auto controller = std::make_unique<AnimatorController>();
        // The explicit string_view selects the overload that takes JSON text. The controller moves
        // into the entry only on success, so a partly filled one is discarded and the null pointer
        // marks the entry as broken.
        if (parseAnimatorController(label, std::string_view(text), *controller, e.errors))
            e.controller = std::move(controller);
    }
    return e;
}

// The returned reference stays valid when other ids are added later, because a map does not move
// its elements.
AnimatorLibrary::Entry& AnimatorLibrary::entry(std::string_view id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) it = entries_.emplace(std::string(id), read(id)).first;
    return it->second;
}

const AnimatorController* AnimatorLibrary::get(std::string_view id, Logger& log) {
    Entry& e = entry(id);
    // Only get() sets the flag, so a controller that load() or checkAsset() already found broken
    // is still logged on its first use.
    if (!e.controller && !e.reported) {
        e.reported = true;
        for (const auto& line : e.errors)
            log.error("animator controller: " + line);
    }
    return e.controller.get();
}

// The remembered problems are appended on every call, not just the first.
bool AnimatorLibrary::load(std::string_view id, std::vector<std::string>& errors) {
    Entry& e = entry(id);
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
    return e.controller != nullptr;
}

std::string AnimatorLibrary::checkAsset(std::string_view id) {
    // Returns before entry(), so ids of other asset kinds are not stored as broken controllers.
    if (!isControllerId(id)) return {};
    Entry& e = entry(id);
    return e.controller ? std::string() : joinedProblems(e.errors);
}

bool AnimatorLibrary::add(std::string_view id, std::string_view json, std::vector<std::string>& errors) {
    // Animators keep pointers to what they run, so a known controller is never replaced.
    if (entries_.count(id)) {
        errors.push_back("controller \"" + std::string(id) + "\" is already known");
        return false;
    }
    Entry e;
    auto controller = std::make_unique<AnimatorController>();
    if (parseAnimatorController(std::string(id) + ".json", json, *controller, e.errors))
        e.controller = std::move(controller);
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
    // Read before the entry is moved into the map, which leaves e.controller null.
    bool ok = e.controller != nullptr;
    // Stored even when broken, so a second add() with corrected text is refused as already known.
    entries_.emplace(std::string(id), std::move(e));
    return ok;
}

} // namespace grim
