#pragma once
// The game's read-only text resources, looked up by path inside the content folder ("localization/Russian"
// is content/localization/Russian.txt), and the language of the device the game runs on.
//
// Only the string tables of the five languages the game ships are resources: a path is never built from
// whatever name a preference file or a caller hands in, so no stored name can reach outside the folder.
// The stand-in (no folder) holds no resources and reports an English device.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace grim {

class Logger;

struct KnownLanguage {
    const char* name; // "English"; also the name of its table
    int code;         // the device language number (English 10)
};

// English, French, German, Russian, Spanish.
std::span<const KnownLanguage> knownLanguages();
constexpr int kEnglishCode = 10;
// The code of a known language's name; nothing for any other name.
std::optional<int> languageCode(std::string_view name);
// The name of a known code; "Unknown" for any other code, which no table is named after.
std::string languageName(int code);
// The device language from the desktop locale variables, the first one set and not empty in the order
// LC_ALL, LC_MESSAGES, LANG ("ru_RU.UTF-8" is Russian); English when none names a known language.
int deviceLanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
int deviceLanguageFromEnvironment();

class ContentTexts {
  public:
    ContentTexts() = default; // the stand-in: no resources
    ContentTexts(std::filesystem::path contentFolder, Logger& log);

    static constexpr std::string_view kLocalizationPrefix = "localization/";

    // The text at `path`: "localization/" + a known language name. Nothing for any other path (logged) or
    // when the file is missing or unreadable.
    std::optional<std::string> text(std::string_view path) const;
    // Where the table of a known language lives; empty for any other name or for the stand-in.
    std::filesystem::path tableFile(std::string_view language) const;

    const std::filesystem::path& folder() const { return folder_; }

    int deviceLanguage() const { return deviceLanguage_; }
    void setDeviceLanguage(int code) { deviceLanguage_ = code; }

  private:
    std::filesystem::path folder_;
    Logger* log_ = nullptr;
    int deviceLanguage_ = kEnglishCode;
};

} // namespace grim
