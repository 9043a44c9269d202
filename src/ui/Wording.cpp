/*
 * Finds the player's words for a text, by key for a GameText and by way of the English table for
 * designed words, and falls back to English at each step that finds nothing. LanguageWatch holds
 * one subscription to the store's language change for its owner.
 */
#include "ui/Wording.h"

#include "platform/LocalizationStore.h"
#include "platform/Scene.h"

namespace grim {

Wording::Wording(const SceneServices& services) : store_(services.localization) {}

std::string Wording::operator()(const GameText& text, std::initializer_list<std::string_view> args) const {
    const std::string* value = store_ ? store_->find(std::string(text.key)) : nullptr;
    return filledIn(value ? shownText(*value) : std::string(text.english), args);
}

std::string Wording::words(std::string_view english) const {
    if (!store_) return std::string(english);
    const auto first = english.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return std::string(english);
    const auto last = english.find_last_not_of(" \t\n");
    // Only the trimmed words are looked up: "Flares " is searched as "Flares" and gets its
    // trailing space back after the translation.
    const std::string* key = store_->keyOfEnglish(english.substr(first, last - first + 1));
    const std::string* value = key ? store_->find(*key) : nullptr;
    if (!value) return std::string(english);
    return std::string(english.substr(0, first)) + shownText(*value) + std::string(english.substr(last + 1));
}

// A second call does nothing, and clearing store_ is what lets follow() subscribe again.
void LanguageWatch::stop() {
    if (store_) store_->languageChanged.unsubscribeAll(owner_);
    store_ = nullptr;
    owner_ = nullptr;
}

LocalizationStore* LanguageWatch::storeOf(const SceneServices& services) { return services.localization; }
Event<>& LanguageWatch::eventOf(LocalizationStore& store) { return store.languageChanged; }

std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A place is exactly three characters with one digit, so "{10}" is copied as it stands.
        const bool place = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                           pattern[i + 1] >= '0' && pattern[i + 1] <= '9';
        const std::size_t n = place ? std::size_t(pattern[i + 1] - '0') : 0;
        if (place && n < args.size()) {
            out += *(args.begin() + n);
            // The loop's own step passes the third character. Inserted text is not searched for
            // places.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace grim
