/*
 * Maps language names, numeric codes and locale variables onto one another through two fixed
 * tables, and reads a language's string table from the content folder. A request to text() passes
 * through tableFile(), which checks the name against the known languages before a path is built.
 * The file is read anew on each call; nothing is cached.
 */
#include "platform/ContentTexts.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace grim {
namespace {

constexpr std::array<KnownLanguage, 5> kLanguages{{
    {"English", 10},
    {"French", 14},
    {"German", 15},
    {"Russian", 30},
    {"Spanish", 34},
}};

// Two-letter locale language codes of the languages with a table.
struct LocaleLanguage {
    const char* prefix;
    int code;
};
constexpr std::array<LocaleLanguage, 5> kLocales{
    {{"en", 10}, {"fr", 14}, {"de", 15}, {"ru", 30}, {"es", 34}}};

} // namespace

std::span<const KnownLanguage> knownLanguages() {
    return kLanguages;
}

std::optional<int> languageCode(std::string_view name) {
    for (const auto& l : kLanguages)
        if (name == l.name) return l.code;
    return std::nullopt;
}

std::string languageName(int code) {
    for (const auto& l : kLanguages)
        if (code == l.code) return l.name;
    return "Unknown";
}

int deviceLanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    // The first non-empty variable decides alone, even when its language is unknown: LC_ALL "C"
    // with LANG "ru_RU" gives English.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            chosen = v;
            break;
        }
    if (!chosen) return kEnglishCode;
    // "ru_RU.UTF-8", "fr_FR@euro", "de": the language is what comes before the territory and codeset.
    std::string language;
    // "ru_RU.UTF-8" stops at the underscore and leaves "ru". The cast to unsigned char is needed
    // because tolower is undefined for negative values.
    for (const char* p = chosen; *p && *p != '_' && *p != '.' && *p != '@' && *p != '-'; ++p)
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    for (const auto& l : kLocales)
        if (language == l.prefix) return l.code;
    return kEnglishCode;
}

int deviceLanguageFromEnvironment() {
    return deviceLanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

ContentTexts::ContentTexts(std::filesystem::path contentFolder, Logger& log)
    : folder_(std::move(contentFolder)), log_(&log) {}

std::filesystem::path ContentTexts::tableFile(std::string_view language) const {
    // The match is exact, case included, so "russian" gets an empty path.
    if (folder_.empty() || !languageCode(language)) return {};
    return folder_ / "localization" / (std::string(language) + ".txt");
}

std::optional<std::string> ContentTexts::text(std::string_view path) const {
    const bool localized = path.starts_with(kLocalizationPrefix);
    const auto file =
        localized ? tableFile(path.substr(kLocalizationPrefix.size())) : std::filesystem::path{};
    if (file.empty()) {
        if (log_) log_->warn("there is no text resource \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (log_) log_->warn("the text resource \"" + std::string(path) + "\" is missing: " + file.string());
        return std::nullopt;
    }
    std::ostringstream all;
    // An empty file sets the fail bit on `all`, but str() still returns an empty string, so the
    // caller gets an empty text and not nullopt.
    all << in.rdbuf();
    return all.str();
}

} // namespace grim
