#pragma once
// GLSL sources of the world's passes, in the part of the language that desktop 3.30 and ES 3.00 share
// (ShaderProgram puts the version line in front).
namespace grim::shaders {

// Lit surfaces drawn in copies (InstanceBuffer): colour times texture, sky-and-ground ambient, the sun with
// its shadow map, distance fog, and of the frame's kMaxPointLights point lights only those each copy names
// (at most kInstanceLightSlots), so a pixel pays only for the lights that reach its object.
constexpr int kMaxPointLights = 16;
extern const char* const litVertex;
extern const char* const litFragment;

// Depth only, from the sun.
extern const char* const shadowVertex;
extern const char* const shadowFragment;

// The sky behind everything: a full-screen triangle at the far plane shaded by the view direction, drawn
// after the solid world so that only the pixels it leaves are shaded.
extern const char* const skyVertex;
extern const char* const skyFragment;

// Camera-facing sprites, already expanded to corners on the processor; fogged like the world.
extern const char* const billboardVertex;
extern const char* const billboardFragment;

} // namespace grim::shaders
