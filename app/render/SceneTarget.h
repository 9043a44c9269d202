#pragma once
// An off-screen picture the world is drawn into when it is drawn at less than the screen's size, then
// stretched (smoothly) onto the screen, where the interface goes on top at full size.
#include "app/render/Gl.h"

namespace grim {

class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the target `width` x `height` (kept while the size stays) and draws into it from now on.
    void bind(int width, int height);
    // Stretches the picture over the screen's `width` x `height` and draws on the screen again.
    void presentTo(int width, int height);

  private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace grim
