/*
 * Gives the menu's buttons one method per language, each passing a fixed language number to
 * LocalizeBase::SetCurrentLanguage. The numbers are neither consecutive nor in button order, so
 * each has to stay paired with its own method.
 */
#include "menu/MenuManager.h"

#include "platform/Scene.h"
#include "ui/LocalizeBase.h"

namespace grim {

GRIM_REGISTER(MenuManager) {
    t.method("SetEnglish", &MenuManager::SetEnglish);
    t.method("SetRussian", &MenuManager::SetRussian);
    t.method("SetSpanish", &MenuManager::SetSpanish);
    t.method("SetGerman", &MenuManager::SetGerman);
    t.method("SetFrench", &MenuManager::SetFrench);
}

void MenuManager::SetEnglish() {
    LocalizeBase::SetCurrentLanguage(10, services());
}
void MenuManager::SetRussian() {
    LocalizeBase::SetCurrentLanguage(30, services());
}
void MenuManager::SetSpanish() {
    LocalizeBase::SetCurrentLanguage(34, services());
}
void MenuManager::SetGerman() {
    LocalizeBase::SetCurrentLanguage(15, services());
}
void MenuManager::SetFrench() {
    LocalizeBase::SetCurrentLanguage(14, services());
}

} // namespace grim
