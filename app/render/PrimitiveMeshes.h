#pragma once
// The shapes a MeshRenderer names, on the graphics card, built on first use. Capsules come in as many
// cap heights as the level's proportions need (rounded to a 64th, so a level has only a few).
#include <map>
#include <memory>

#include "app/render/GpuMesh.h"
#include "platform/render/MeshRenderer.h"

namespace grim {

class PrimitiveMeshes {
public:
    // The mesh of `shape` under its key from primitiveMeshKey (MeshBatches.h: capsules by cap height).
    const GpuMesh& get(MeshShape shape, int meshKey);

private:
    std::map<int, std::unique_ptr<GpuMesh>> meshes_; // by shape, capsules by shape and cap height
};

} // namespace grim
