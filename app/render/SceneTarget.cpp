/*
 * Keeps one framebuffer with a colour and a depth-stencil renderbuffer, rebuilt when bind is asked
 * for another size. The order is bind, drawing, then presentTo, which copies from the size bind
 * stored and leaves the default framebuffer bound.
 */
#include "app/render/SceneTarget.h"

namespace grim {

SceneTarget::~SceneTarget() {
    release();
}

void SceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release do nothing and the next bind build everything anew.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void SceneTarget::bind(int width, int height) {
    if (!framebuffer_ || width != width_ || height != height_) {
        release();
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width, height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
}

void SceneTarget::presentTo(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, since GL_LINEAR is not allowed for depth or stencil; from 960x540 to
    // 1920x1080 each stored pixel spreads over about 2x2.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

} // namespace grim
