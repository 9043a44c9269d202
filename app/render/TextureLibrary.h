#pragma once
// The generated textures on the graphics card, by id, made on first use. Level surfaces tile and use
// mipmaps; sprites clamp at their edges. An id nothing paints is reported once and then drawn without a
// texture. Pictures can be painted ahead on worker threads (paintAhead) while the window opens and the
// level loads, so the first frame only uploads them.
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <thread>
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

    // Starts painting these pictures on a few worker threads, in this order; get() waits only for the one
    // it asks for when that is not done yet. Needs no graphics context. Once only.
    void paintAhead(const std::vector<std::string_view>& ids);
    // The texture of `id`, or 0 when there is none (and for the empty id).
    GLuint get(std::string_view id);
    // A 1 x 1 white texture: "no texture" for shaders that always sample one.
    GLuint white();

private:
    // A picture with its mipmap levels (MipChain); none when nothing paints the id.
    using Painted = std::vector<TextureImage>;
    struct Job {
        std::string id;
        std::promise<Painted> done;
        std::future<Painted> picture = done.get_future();
    };
    static Painted paintWithLevels(std::string_view id);
    Painted paint(std::string_view id);
    // Repeats and filtering of the tiling surfaces, for the bound texture.
    static void setTilingSampling();

    Logger& log_;
    std::map<std::string, GLuint, std::less<>> textures_;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::map<std::string, Job*, std::less<>> pending_; // painted ahead, not yet taken
    std::atomic<std::size_t> nextJob_{0};
    std::vector<std::jthread> painters_; // declared last: joined before the jobs go
    GLuint white_ = 0;
};

} // namespace grim
