/*
 * Registers the settings of a visible shape by name, each with a short description. The component
 * has no per-frame code: buildRenderList copies these values into a RenderMesh whenever it gathers
 * the scene.
 */
#include "platform/render/MeshRenderer.h"

namespace grim {

GRIM_REGISTER(MeshRenderer) {
    t.field("shape", &MeshRenderer::shape, "cube, sphere, capsule, cylinder or plane, filling the object's unit box");
    t.field("color", &MeshRenderer::color, "surface colour, multiplied with the texture");
    t.field("texture", &MeshRenderer::texture,
            "surface pattern: checker, concrete, metal, wood, skin, grass, ...; none: plain colour");
    t.field("textureScale", &MeshRenderer::textureScale, "repeats of the texture per metre");
    t.field("castShadows", &MeshRenderer::castShadows, "whether it throws a shadow in the sunlight");
}

} // namespace grim
