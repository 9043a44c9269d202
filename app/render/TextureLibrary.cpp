/*
 * Paints pictures on worker threads or on demand and uploads each to OpenGL once. A request enters
 * through get(), which looks in the cache, then has paint() take the picture from its job or make
 * it on the spot, and uploads the levels. The workers touch only the job list and its counter. The
 * OpenGL calls run from get(), white() and the destructor, so those need a current context.
 */
#include "app/render/TextureLibrary.h"

#include <algorithm>
#include <thread>

#include "app/render/MipChain.h"

namespace grim {

void TextureLibrary::paintAhead(const std::vector<std::string_view>& ids) {
    if (!painters_.empty()) return;
    for (std::string_view id : ids) {
        if (textures_.count(id) || pending_.count(id)) continue;
        jobs_.push_back(std::make_unique<Job>());
        jobs_.back()->id = std::string(id);
        // The map holds a plain pointer. The job is owned through a unique_ptr in jobs_, so its
        // address holds while that vector grows.
        pending_.emplace(std::string(id), jobs_.back().get());
    }
    // hardware_concurrency() may return 0, which the clamp lifts to one painter; 6 threads give 3
    // and 16 give 4. The job list is complete before the first painter starts and must not change
    // afterwards, since painters read it without a lock.
    const std::size_t count = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
    for (std::size_t i = 0; i < count; ++i)
        painters_.emplace_back([this](std::stop_token stop) {
            // A library closing before all are painted stops its painters at the next picture.
            for (std::size_t next = nextJob_++; next < jobs_.size() && !stop.stop_requested(); next = nextJob_++)
                jobs_[next]->done.set_value(paintWithLevels(jobs_[next]->id));
        });
}

TextureLibrary::Painted TextureLibrary::paintWithLevels(std::string_view id) {
    auto image = TextureGenerator::generate(id);
    return image ? mipChain(std::move(*image)) : Painted{};
}

TextureLibrary::Painted TextureLibrary::paint(std::string_view id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return paintWithLevels(id);
    Job* job = it->second;
    // Taken out because a future hands over its value only once. The job itself stays in jobs_,
    // and the get() below blocks until a painter has set its value.
    pending_.erase(it);
    return job->picture.get();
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
    if (const Painted levels = paint(id); !levels.empty()) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        for (std::size_t level = 0; level < levels.size(); ++level)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, levels[level].width, levels[level].height, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, levels[level].rgba.data());
        // The default maximum level is 1000, so a chain that stops short of 1 x 1 would otherwise
        // count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size() - 1));
        setTilingSampling();
        // Has to follow setTilingSampling(), which would set the wrap back to repeat.
        if (!levels.front().tiles) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    } else {
        log_.warn("no texture \"" + std::string(id) + "\": drawn in its plain colour");
    }
    // An id without a picture is stored as 0 too, so later calls end at the first lookup and
    // neither paint nor warn again.
    textures_.emplace(std::string(id), texture);
    return texture;
}

GLuint TextureLibrary::white() {
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Sampled as the tiling surfaces are: the software driver builds one shader variant per way of
        // sampling, so plain-coloured meshes then share the surfaces' one.
        setTilingSampling();
    }
    return white_;
}

void TextureLibrary::setTilingSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The nearest mipmap level, filtered: half the lookups of blending two levels, and the generated
    // surfaces are noisy enough that the step between levels does not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

} // namespace grim
