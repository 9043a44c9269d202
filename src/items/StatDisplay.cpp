/*
 * Shows one character stat as a row of name and value, and drives a shared tooltip while the
 * pointer is over it. The row keeps a plain pointer to the stat, so the stat must outlive its use
 * here, and UpdateStatValue has to be called when the value changes.
 */
#include "items/StatDisplay.h"

#include <cctype>

#include "items/StatTooltip.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(StatDisplay) {
    t.field("nameText", &StatDisplay::nameText,
            "the stat's name; the first Text below the row when left out");
    t.field("valueText", &StatDisplay::valueText,
            "the stat's value; the second Text below the row when left out");
    t.field("tooltip", &StatDisplay::tooltip, "the shared stat tooltip; the scene's when left out");
}

// A null stat leaves the last value on screen, because UpdateStatValue returns early.
void StatDisplay::setStat(const CharacterStat* stat) {
    stat_ = stat;
    UpdateStatValue();
}

void StatDisplay::setName(std::string name) {
    name_ = std::move(name);
    language_.follow(services(), this, &StatDisplay::languageChanged);
    if (!nameText) return;
    std::string lower = name_;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    nameText->text = Wording(services()).words(lower);
}

void StatDisplay::UpdateStatValue() {
    if (!stat_) return;
    if (valueText) valueText->text = numberText(stat_->Value());
    // Refreshes an open tooltip too, so it does not lag behind the row.
    if (showingTooltip_ && tooltip) tooltip->ShowTooltip(*stat_, name_);
}

void StatDisplay::Prepare() {
    if (!nameText || !valueText) {
        const std::vector<Text*> texts = gameObject().getComponentsInChildren<Text>(true);
        if (!nameText && !texts.empty()) nameText = texts[0];
        // Takes the second Text even when the name field was set in level data.
        if (!valueText && texts.size() > 1) valueText = texts[1];
    }
    if (!tooltip) tooltip = scene().findComponent<StatTooltip>(true);
}

void StatDisplay::awake() {
    Prepare();
}

bool StatDisplay::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Enter || kind == PointerEventKind::Exit;
}

void StatDisplay::onPointerEnter(const PointerEvent&) {
    if (tooltip && stat_) tooltip->ShowTooltip(*stat_, name_);
    // Set even without a stat, so one assigned while the pointer rests here opens the tooltip
    // through UpdateStatValue.
    showingTooltip_ = true;
}

void StatDisplay::onPointerExit(const PointerEvent&) {
    if (tooltip) tooltip->HideTooltip();
    showingTooltip_ = false;
}

} // namespace grim
