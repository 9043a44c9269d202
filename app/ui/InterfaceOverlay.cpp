/*
 * Passes each draw to the painter with ImGui's foreground list, fetched anew per call, so an ImGui
 * context must exist by then.
 */
#include "app/ui/InterfaceOverlay.h"

#include <imgui.h>

namespace grim {

void InterfaceOverlay::drawTexture(const Rect& where, const AssetRef& texture, Color tint) {
    painter_.image(*ImGui::GetForegroundDrawList(), where, texture.id, tint);
}

void InterfaceOverlay::drawLabel(const Rect& where, std::string_view text, const LabelStyle& style) {
    painter_.text(*ImGui::GetForegroundDrawList(), where, text, style);
}

} // namespace grim
