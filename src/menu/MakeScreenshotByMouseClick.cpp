/*
 * Requests a picture from the display when Tab goes down or Capture is called, under a name built
 * from the counter, the screen's size and the scene's name.
 */
#include "menu/MakeScreenshotByMouseClick.h"

#include <cstdio>

#include "platform/Display.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"

namespace grim {

GRIM_REGISTER(MakeScreenshotByMouseClick) {
    t.field("mainCamera", &MakeScreenshotByMouseClick::mainCamera, "the camera that fills the picture");
    t.field("counter", &MakeScreenshotByMouseClick::counter, "number of the next capture in this run");
    t.method("Capture", &MakeScreenshotByMouseClick::Capture);
}

std::string MakeScreenshotByMouseClick::fileName(int counter, int width, int height,
                                                 const std::string& scene) {
    char number[16];
    // Two digits are a minimum: 7 becomes "07" and 123 stays "123". Sixteen characters hold any
    // 32-bit int with its sign.
    std::snprintf(number, sizeof number, "%02d", counter);
    return "Assets/Screenshots/Sreenshot" + std::string(number) + "_" + std::to_string(width) + "x" +
           std::to_string(height) + "__SceneID" + scene + ".png";
}

void MakeScreenshotByMouseClick::Capture() {
    Display& display = *services().display;
    const ScreenMode size = display.currentSize();
    if (!display.requestCapture(fileName(counter, size.width, size.height, scene().name())))
        logOnce(LogLevel::Warning, "the screenshot's name was refused");
    // The counter moves on after a refusal too, so the next capture asks for a different name.
    ++counter;
}

void MakeScreenshotByMouseClick::update() {
    if (services().input->getKeyDown(Key::Tab)) Capture();
}

} // namespace grim
