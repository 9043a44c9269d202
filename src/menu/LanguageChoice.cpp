/*
 * Steps the interface language through the known languages and shows the current one's name.
 * step() only sets the language; writing the text is left to refresh().
 */
#include "menu/LanguageChoice.h"

#include "platform/ContentTexts.h"
#include "platform/LocalizationStore.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace grim {

GRIM_REGISTER(LanguageChoice) {
    t.field("value", &LanguageChoice::value, "the text showing the chosen language");
    t.method("Previous", &LanguageChoice::Previous);
    t.method("Next", &LanguageChoice::Next);
}

void LanguageChoice::refresh() {
    Text* shown = value.get();
    if (!shown) return;
    const LocalizationStore& store = *services().localization;
    const std::string name = store.GetLocalizedString("language.name");
    shown->text = name.empty() ? store.CurrentLanguage() : name;
}

void LanguageChoice::step(int by) {
    const auto languages = knownLanguages();
    const int count = static_cast<int>(languages.size());
    const auto current = languageCode(services().localization->CurrentLanguage());
    // A current language that is not in the list counts as the first entry.
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (current && languages[i].code == *current) at = i;
    // Adding count keeps the index from going negative: with five languages, Previous at 0 gives
    // (0 - 1 + 5) % 5 = 4, the last.
    LocalizeBase::SetCurrentLanguage(languages[(at + by + count) % count].code, services());
}

} // namespace grim
