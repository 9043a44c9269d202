#include "platform/Templates.h"

#include "platform/AtomicFile.h"
#include "platform/Json.h"
#include "platform/LevelLoader.h"

namespace grim {

TemplateLibrary::TemplateLibrary(std::filesystem::path folder, Logger& log)
    : folder_(std::move(folder)), log_(log), storage_("templates") {}

bool TemplateLibrary::validId(std::string_view id) {
    if (id.empty() || id.size() > 200 || id.front() == '/' || id.back() == '/') return false;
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

bool TemplateLibrary::load(std::string_view id, std::vector<std::string>& errors) {
    if (loaded_.count(id)) return true;
    if (auto f = failed_.find(id); f != failed_.end()) {
        errors.insert(errors.end(), f->second.begin(), f->second.end());
        return false;
    }
    std::string key(id);
    if (!validId(id)) {
        errors.push_back("not a template id (letters, digits, '_', '-' and '/' only)");
        return false;
    }
    if (loading_.count(id)) {
        errors.push_back("the template contains a copy of itself");
        return false;
    }
    std::vector<std::string> found;
    std::filesystem::path file = folder_ / (key + ".json");
    std::string text, why;
    Value doc;
    GameObject* root = nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        found.push_back("no such template");
    } else if (!readWholeFile(file, text, &why)) {
        found.push_back(key + ".json: " + why);
    } else if (!parseJson(text, doc, why)) {
        found.push_back(key + ".json: " + why);
    } else {
        loading_.insert(key);
        LevelLoader loader(this);
        root = loader.loadTemplate(key + ".json", doc, storage_, found);
        loading_.erase(key);
    }
    if (!root) {
        errors.insert(errors.end(), found.begin(), found.end());
        failed_[key] = std::move(found);
        return false;
    }
    loaded_[key] = root;
    return true;
}

const GameObject* TemplateLibrary::get(std::string_view id) {
    std::vector<std::string> errors;
    if (!load(id, errors)) {
        for (const auto& e : errors) log_.warn("template \"" + std::string(id) + "\": " + e);
        return nullptr;
    }
    return loaded_.find(id)->second;
}

} // namespace grim
