/*
 * Appends each draw request to a list in call order, copying the label text because a string_view
 * may not outlive the call.
 */
#include "platform/ui/Overlay.h"

namespace grim {

void RecordingOverlay::drawTexture(const Rect& where, const AssetRef& texture, Color tint) {
    calls.push_back({Call::Kind::Texture, where, texture, {}, tint, {}});
}

void RecordingOverlay::drawLabel(const Rect& where, std::string_view text, const LabelStyle& style) {
    calls.push_back({Call::Kind::Label, where, {}, std::string(text), style.color, style});
}

} // namespace grim
