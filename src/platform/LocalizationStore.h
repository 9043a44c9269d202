#pragma once
// The interface language of one run of the game and its string table. Owned by the game's context (it
// outlives every scene) and reached through the scene services; a scene left without one gets a stand-in.
//
// A string table is plain text: lines end in CR LF, LF CR or LF and empty ones are skipped; each line is
// split at its first tab or "=" into a key and a value, both trimmed (later tabs and "=" belong to the
// value); a line with neither is skipped. The pair backslash-n in a value is a line break when shown. A key
// given twice keeps its first value, and the repeat is logged.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Event.h"

namespace grim {

class ContentTexts;
class Logger;
class PreferenceStore;

using StringTable = std::unordered_map<std::string, std::string>;

// The table's pairs; the keys given more than once go to `repeated` (in file order) when asked for.
StringTable parseStringTable(std::string_view text, std::vector<std::string>* repeated = nullptr);
// A table value as shown: each backslash-n pair becomes a line break.
std::string shownText(std::string_view value);

class LocalizationStore {
  public:
    static constexpr const char* STR_LOCALIZATION_KEY = "local";
    static constexpr const char* STR_LOCALIZATION_PRE = "localization/";

    // The language last asked for, or "English" after a fallback.
    const std::string& CurrentLanguage() const { return currentLanguage_; }
    // Loads the table of `name`, or English's when that has none. Returns false (the previous table stays)
    // when the name is empty or neither table could be had.
    bool setCurrentLanguage(std::string_view name, const ContentTexts& texts, Logger& log);
    bool tableFound() const { return tableFound_; }

    // Set by the first localized text of the run; true only for the call that set it.
    bool CurrentLanguageHasBeenSet() const { return languageHasBeenSet_; }
    bool markLanguageSet();

    // The chosen language code stored under "local", or the device's when none is stored.
    int Playerlanguage(const PreferenceStore& prefs, const ContentTexts& texts) const;
    // Stores the code under "local" and puts the store on disk at once.
    void setPlayerlanguage(int code, PreferenceStore& prefs, Logger& log) const;

    // The table's text for `key` (raw, line-break pairs kept), English's when the table lacks it; nullptr
    // when neither has it.
    const std::string* find(const std::string& key) const;
    // The same, empty when the key is missing.
    std::string GetLocalizedString(const std::string& key) const;
    // The key whose English text is `words` as shown (line breaks, not backslash-n pairs); nullptr when
    // English has none. Two keys with the same English words give the first in key order.
    const std::string* keyOfEnglish(std::string_view words) const;
    const StringTable& strings() const { return strings_; }

    // Raised once the table changed; every shown localized text listens while it is active.
    Event<> languageChanged;

  private:
    bool loadTable(std::string_view name, const ContentTexts& texts, Logger& log, StringTable& into);

    std::string currentLanguage_;
    bool tableFound_ = false;
    bool languageHasBeenSet_ = false;
    StringTable strings_;
    StringTable english_; // the fallback for keys a table lacks, read with the first table
    std::unordered_map<std::string, std::string> keyOfEnglish_; // shown English words -> key
    bool englishRead_ = false;
};

} // namespace grim
