#pragma once
// The copies of a pass (MeshInstance) on the graphics card, streamed anew each pass, and how the lit and
// the shadow shaders read them: attributes 3..6 the placement, 7 the colour, 8 size and texture repeats,
// 9 the texture mapping, 10 and 11 the point lights, each advancing once per copy.
#include <vector>

#include "app/render/Gl.h"
#include "platform/render/MeshBatches.h"

namespace grim {

class InstanceBuffer {
  public:
    static constexpr GLuint kFirstAttribute = 3;

    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void upload(const std::vector<MeshInstance>& instances);
    // Points the bound vertex array's copy attributes at the copies from `first` on.
    void attachFrom(int first) const;

  private:
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0; // bytes
};

} // namespace grim
