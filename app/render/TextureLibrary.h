#pragma once
// The generated textures on the graphics card, by id, made on first use. Level surfaces tile and use
// mipmaps; sprites clamp at their edges. An id nothing paints is reported once and then drawn without a
// texture.
#include <map>
#include <string>
#include <string_view>

#include "app/render/Gl.h"
#include "platform/Log.h"

namespace grim {

class TextureLibrary {
public:
    explicit TextureLibrary(Logger& log) : log_(log) {}
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // The texture of `id`, or 0 when there is none (and for the empty id).
    GLuint get(std::string_view id);
    // A 1 x 1 white texture: "no texture" for shaders that always sample one.
    GLuint white();

private:
    Logger& log_;
    std::map<std::string, GLuint, std::less<>> textures_;
    GLuint white_ = 0;
};

} // namespace grim
