#include "app/render/TextureLibrary.h"

#include "app/render/TextureGenerator.h"

namespace grim {

TextureLibrary::~TextureLibrary() {
    for (auto& [id, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureLibrary::get(std::string_view id) {
    if (id.empty()) return 0;
    if (auto it = textures_.find(id); it != textures_.end()) return it->second;
    GLuint texture = 0;
    if (auto image = TextureGenerator::generate(id)) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const GLint wrap = image->tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        log_.warn("no texture \"" + std::string(id) + "\": drawn in its plain colour");
    }
    textures_.emplace(std::string(id), texture);
    return texture;
}

GLuint TextureLibrary::white() {
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

} // namespace grim
