/*
 * Ties localized texts to the language store. Start makes sure a language is loaded and then shows
 * the text; from then on the store's languageChanged event leads to refresh, which derived classes
 * fill in. Texts listen only between being enabled and being disabled or destroyed.
 */
#include "ui/LocalizeBase.h"

#include "platform/ContentTexts.h"
#include "platform/LocalizationStore.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(LocalizeBase) {
    t.field("localizationKey", &LocalizeBase::localizationKey,
            "the key of the shown text in the string tables");
}

void LocalizeBase::SetCurrentLanguage(int code, const SceneServices& services) {
    LocalizationStore& store = *services.localization;
    store.setCurrentLanguage(languageName(code), *services.texts, *services.log);
    store.setPlayerlanguage(code, *services.prefs, *services.log);
}

std::string LocalizeBase::GetLocalizedString(const std::string& key, const SceneServices& services) {
    return services.localization->GetLocalizedString(key);
}

// The mark in the store lets just the first caller load the language; later texts go straight on
// to their refresh.
void LocalizeBase::ensureLanguage(const SceneServices& services) {
    LocalizationStore& store = *services.localization;
    // A scene run without text resources (the stand-in) keeps its designed words and says nothing.
    if (store.markLanguageSet() && !services.texts->folder().empty())
        SetCurrentLanguage(store.Playerlanguage(*services.prefs, *services.texts), services);
}

void LocalizeBase::start() {
    ensureLanguage(services());
    // onEnable refreshes only once this is set, so a text enabled before its start does not look
    // up its key before the language is ensured.
    started_ = true;
    refresh();
}

void LocalizeBase::onEnable() {
    if (!listening_) {
        services().localization->languageChanged.subscribe(this, &LocalizeBase::languageChanged);
        listening_ = true;
    }
    // A text shown again after a switch made while it was hidden catches up.
    if (started_) refresh();
}

void LocalizeBase::stopListening() {
    // Both onDisable and onDestroy come here, so a second call must do nothing.
    if (!listening_) return;
    services().localization->languageChanged.unsubscribeAll(this);
    listening_ = false;
}

void LocalizeBase::onDisable() {
    stopListening();
}
void LocalizeBase::onDestroy() {
    stopListening();
}

} // namespace grim
