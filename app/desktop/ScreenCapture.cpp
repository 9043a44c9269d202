/*
 * Copies the frame from the back buffer, turns it upright and opaque and writes it as a PNG. The
 * OpenGL context has to be current, and the call belongs after drawing and before the swap, since
 * a swap leaves the back buffer's content undefined.
 */
#include "app/desktop/ScreenCapture.h"

#include <ctime>
#include <vector>

#include <stb_image_write.h>

#include "app/render/Gl.h"

namespace grim {

bool ScreenCapture::save(const std::filesystem::path& file, int width, int height, Logger& log) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The picture's rows start at the bottom; files start at the top. Alpha is made opaque: what shows on
    // screen is the colour alone.
    std::vector<unsigned char> rows(pixels.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // At a height of 720, row 0 of the file comes from row 719 of the picture.
        const unsigned char* from = &pixels[static_cast<std::size_t>(height - 1 - y) * stride];
        unsigned char* to = &rows[static_cast<std::size_t>(y) * stride];
        for (std::size_t i = 0; i < stride; i += 4) {
            to[i] = from[i], to[i + 1] = from[i + 1], to[i + 2] = from[i + 2], to[i + 3] = 255;
        }
    }
    std::error_code ec;
    // An error in making the folder is not reported here; the write below then fails and is
    // logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rows.data(), static_cast<int>(stride))) {
        log.error("cannot write the screenshot " + file.string());
        return false;
    }
    log.info("screenshot: " + file.string());
    return true;
}

std::string ScreenCapture::timestampedName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The name takes 29 characters and the closing zero, so it fits.
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "grimlight-%Y%m%d-%H%M%S.png", &local);
    return stamp;
}

} // namespace grim
