/*
 * Keeps the interface library's context alive for its own lifetime and turns each frame's widgets
 * and notices into draw lists. beginFrame stores the screen size by which the draw calls flip and
 * centre, so it has to come first; the draw calls only queue shapes, and endFrame sends them to
 * OpenGL. Widgets go to the background list and notices to the foreground one, so notices end up
 * on top whichever is called first.
 */
#include "app/ui/UiRenderer.h"

#include <cstdio>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "app/render/Gl.h"

namespace grim {

UiRenderer::UiRenderer(SDL_Window* window, void* glContext, TextureLibrary& textures, const ContentTexts& texts,
                       Logger& log)
    : textures_(textures) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the interface library's own is stored
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange; // the game owns the pointer (locked while playing)
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
#if defined(GRIM_GLES)
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
    // The order matters: UiFonts writes to the current context's atlas, the painter keeps a
    // reference to the fonts, and the overlay is built on the painter.
    fonts_ = std::make_unique<UiFonts>(texts.folder() / UiFonts::kContentFile, interfaceGlyphRanges(texts), log);
    painter_ = std::make_unique<UiPainter>(textures_, *fonts_);
    overlay_ = std::make_unique<InterfaceOverlay>(*painter_);
}

UiRenderer::~UiRenderer() {
    // The reverse of the constructor: both backends keep their state in the context, so it goes
    // last.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiRenderer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void UiRenderer::beginFrame(Vec2 pixels) {
    screen_ = pixels;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The game lays out in framebuffer pixels, so the library does too (on high-density screens its
    // backend would otherwise work in window points).
    ImGuiIO& io = ImGui::GetIO();
    // Set between the backend's NewFrame, which writes its own values here, and ImGui::NewFrame,
    // which reads them.
    io.DisplaySize = {pixels.x, pixels.y};
    io.DisplayFramebufferScale = {1, 1};
    ImGui::NewFrame();
    overlay_->setScreenSize(pixels.x, pixels.y);
}

void UiRenderer::drawWidgets(const std::vector<UiDrawItem>& items) {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const UiDrawItem& item : items) {
        const Rect r = flipY(item.rect, screen_.y);
        if (item.clip) {
            const Rect c = flipY(*item.clip, screen_.y);
            list.PushClipRect({c.x, c.y}, {c.xMax(), c.yMax()}, true); // within the screen's own clip
        }
        if (item.kind == UiDrawItem::Kind::Image) painter_->image(list, r, item.sprite.id, item.color, item.fillAmount);
        else painter_->text(list, r, item.text, item.style);
        if (item.clip) list.PopClipRect();
    }
}

void UiRenderer::drawFrameRate(double fps) {
    char text[48];
    // 60 gives "60 fps  16.7 ms"; a rate of 0 shows 0.0 ms instead of dividing by zero.
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms", fps, fps > 0 ? 1000.0 / fps : 0.0);
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const Rect box{screen_.x * 0.5f - 90, 6, 180, 26};
    list.AddRectFilled({box.x, box.y}, {box.xMax(), box.yMax()}, IM_COL32(0, 0, 0, 150), 4);
    painter_->text(list, box, text, LabelStyle{{1, 1, 0.6f, 1}, 18, TextAlignment::middleCenter});
}

void UiRenderer::drawWarning(std::string_view text) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    // A tenth of the screen stays free on either side: 128 to 1152 on a width of 1280. The top at
    // 40 clears the frame-rate box, which ends at 32.
    const Rect box{screen_.x * 0.1f, 40, screen_.x * 0.8f, 32};
    list.AddRectFilled({box.x, box.y}, {box.xMax(), box.yMax()}, IM_COL32(60, 0, 0, 190), 4);
    painter_->text(list, box, text, LabelStyle{{1, 0.85f, 0.6f, 1}, 18, TextAlignment::middleCenter});
}

void UiRenderer::endFrame() {
    ImGui::Render();
    // Both stay disabled after this call, so whatever draws the world next has to enable what it
    // needs.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace grim
