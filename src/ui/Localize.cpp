/*
 * Supplies the text widget and the refresh step for the language handling in LocalizeBase.
 */
#include "ui/Localize.h"

#include "platform/GameObject.h"
#include "platform/LocalizationStore.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace grim {

GRIM_REGISTER(Localize) {}

void Localize::start() {
    // Must come before the base's start, which calls refresh; with text_ still null that first
    // refresh would do nothing.
    text_ = gameObject().getComponent<Text>();
    LocalizeBase::start();
}

void Localize::refresh() {
    if (!text_ || localizationKey.empty()) return;
    if (const std::string* value = services().localization->find(localizationKey))
        text_->text = shownText(*value);
}

} // namespace grim
