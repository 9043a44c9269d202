#include "app/render/TextureLibrary.h"

#include <algorithm>
#include <thread>

namespace grim {

void TextureLibrary::paintAhead(const std::vector<std::string_view>& ids) {
    const std::size_t count = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
    const std::size_t firstWorker = workers_.size();
    std::vector<std::vector<std::string>> shares(count);
    std::size_t next = 0;
    for (std::string_view id : ids) {
        if (textures_.count(id) || pending_.count(id)) continue;
        std::vector<std::string>& share = shares[next++ % count];
        pending_.emplace(std::string(id), Pending{firstWorker + (next - 1) % count, share.size()});
        share.emplace_back(id);
    }
    for (std::vector<std::string>& share : shares) {
        workers_.push_back({std::async(std::launch::async,
                                       [share = std::move(share)] {
                                           Painted painted;
                                           for (const std::string& id : share)
                                               painted.push_back(TextureGenerator::generate(id));
                                           return painted;
                                       }),
                            {}});
    }
}

std::optional<TextureImage> TextureLibrary::paint(std::string_view id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return TextureGenerator::generate(id);
    const Pending p = it->second;
    pending_.erase(it);
    Worker& worker = workers_[p.worker];
    if (worker.work.valid()) worker.painted = worker.work.get();
    return std::move(worker.painted[p.slot]);
}

TextureLibrary::~TextureLibrary() {
    for (auto& [id, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureLibrary::get(std::string_view id) {
    if (id.empty()) return 0;
    if (auto it = textures_.find(id); it != textures_.end()) return it->second;
    GLuint texture = 0;
    if (auto image = paint(id)) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const GLint wrap = image->tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // The nearest mipmap level, filtered: half the lookups of blending two levels, and the generated
        // surfaces are noisy enough that the step between levels does not show.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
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
