/*
 * Turns plain-text tables into key-to-text maps and keeps two of them: the current language's, and
 * an English one for the keys it lacks. setCurrentLanguage drives the work: the first call with a
 * non-blank name also reads English, then the wanted table is swapped in and languageChanged is
 * raised. Until then lookups find nothing, since both maps start empty. The stored language code
 * is separate, and saving it loads no table.
 */
#include "platform/LocalizationStore.h"

#include "platform/ContentTexts.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace grim {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

StringTable parseStringTable(std::string_view text, std::vector<std::string>* repeated) {
    StringTable table;
    std::size_t at = 0;
    while (at < text.size()) {
        // A line ends at LF, or at a CR followed by LF (CR LF) or preceded by LF (LF CR: the CR opens the
        // next line and is trimmed away with the key's white space).
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Only the first separator splits, so "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t split = line.find_first_of("\t=");
        if (split == std::string_view::npos) continue;
        const std::string key(trimmed(line.substr(0, split)));
        const std::string value(trimmed(line.substr(split + 1)));
        // emplace leaves an existing entry alone, which is what keeps the first value. A key given
        // three times lands in `repeated` twice.
        if (!table.emplace(key, value).second && repeated) repeated->push_back(key);
    }
    return table;
}

std::string shownText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The bounds test lets a backslash that ends the text through unchanged.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

bool LocalizationStore::loadTable(std::string_view name, const ContentTexts& texts, Logger& log,
                                  StringTable& into) {
    auto text = texts.text(std::string(STR_LOCALIZATION_PRE) + std::string(name));
    if (!text) return false;
    std::vector<std::string> repeated;
    into = parseStringTable(*text, &repeated);
    for (const auto& key : repeated)
        log.warn("the " + std::string(name) + " string table gives \"" + key +
                 "\" more than once; the first is kept");
    return true;
}

bool LocalizationStore::setCurrentLanguage(std::string_view name, const ContentTexts& texts, Logger& log) {
    name = trimmed(name);
    if (name.empty()) return false;
    // English is read for the fallback once per store, whatever language is asked for first.
    if (!englishRead_) {
        englishRead_ = true;
        loadTable("English", texts, log, english_);
        for (const auto& [key, value] : english_) {
            auto [at, fresh] = keyOfEnglish_.emplace(shownText(value), key);
            // The map is walked in no fixed order, so the smaller key is picked explicitly: if
            // "ok_a" and "ok_b" both read "OK", "ok_a" wins whichever comes first.
            if (!fresh && key < at->second) at->second = key;
        }
    }
    currentLanguage_ = std::string(name);
    // Loading into a local table keeps strings_ usable until a load has succeeded. It is moved in
    // before the event is raised, so listeners already look up the new texts.
    StringTable table;
    bool found = loadTable(name, texts, log, table);
    if (!found) {
        currentLanguage_ = "English";
        found = loadTable(currentLanguage_, texts, log, table);
    }
    if (found) {
        strings_ = std::move(table);
        tableFound_ = true;
        languageChanged.raise();
        return true;
    }
    log.error("no string table could be loaded for " + std::string(name) + " nor for English");
    return false;
}

bool LocalizationStore::markLanguageSet() {
    if (languageHasBeenSet_) return false;
    languageHasBeenSet_ = true;
    return true;
}

int LocalizationStore::Playerlanguage(const PreferenceStore& prefs, const ContentTexts& texts) const {
    return prefs.HasKey(STR_LOCALIZATION_KEY) ? prefs.GetInt(STR_LOCALIZATION_KEY) : texts.deviceLanguage();
}

void LocalizationStore::setPlayerlanguage(int code, PreferenceStore& prefs, Logger& log) const {
    prefs.SetInt(STR_LOCALIZATION_KEY, code);
    std::string reason;
    if (!prefs.Save(&reason)) log.warn("the chosen language could not be saved: " + reason);
}

// The pointer leads into the map itself. One into strings_ does not survive the next successful
// setCurrentLanguage, so copy the text if it must last.
const std::string* LocalizationStore::find(const std::string& key) const {
    if (auto it = strings_.find(key); it != strings_.end()) return &it->second;
    if (auto it = english_.find(key); it != english_.end()) return &it->second;
    return nullptr;
}

const std::string* LocalizationStore::keyOfEnglish(std::string_view words) const {
    auto it = keyOfEnglish_.find(std::string(words));
    return it == keyOfEnglish_.end() ? nullptr : &it->second;
}

std::string LocalizationStore::GetLocalizedString(const std::string& key) const {
    const std::string* s = find(key);
    return s ? *s : std::string();
}

} // namespace grim
