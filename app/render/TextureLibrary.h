#pragma once
// The generated textures on the graphics card, by id, made on first use. Level surfaces tile and use
// mipmaps; sprites clamp at their edges. An id nothing paints is reported once and then drawn without a
// texture. Pictures can be painted ahead on worker threads (paintAhead) while the window opens and the
// level loads, so the first frame only uploads them.
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/TextureGenerator.h"
#include "platform/Log.h"

namespace grim {

class TextureLibrary {
public:
    explicit TextureLibrary(Logger& log) : log_(log) {}
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // Starts painting these pictures on a few worker threads; get() waits for one that is not done yet.
    // Needs no graphics context.
    void paintAhead(const std::vector<std::string_view>& ids);
    // The texture of `id`, or 0 when there is none (and for the empty id).
    GLuint get(std::string_view id);
    // A 1 x 1 white texture: "no texture" for shaders that always sample one.
    GLuint white();

private:
    using Painted = std::vector<std::optional<TextureImage>>;
    struct Pending {
        std::size_t worker, slot;
    };
    std::optional<TextureImage> paint(std::string_view id);

    Logger& log_;
    std::map<std::string, GLuint, std::less<>> textures_;
    std::map<std::string, Pending, std::less<>> pending_;
    struct Worker {
        std::future<Painted> work; // until taken
        Painted painted;
    };
    std::vector<Worker> workers_;
    GLuint white_ = 0;
};

} // namespace grim
