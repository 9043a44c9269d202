/*
 * Holds the shader pairs that draw the world: sun depth, lit surfaces, sky and sprites. The shadow
 * pair fills the depth map that the lit pair compares against, so it has to run first with the
 * same uLightViewProjection. Within a pair, each input of the fragment stage must match an output
 * of the vertex stage by name and type. The lit and billboard shaders repeat one fog formula, and
 * a change to only one would make sprites stand out from the surfaces around them.
 */
#include "app/render/WorldShaders.h"

namespace grim::shaders {

// Places one copy of a mesh and prepares what its pixels need. Box mapping picks the face by the
// unrotated normal, so the pattern turns with the object: position (0.5, -0.5, 0.25) with extent
// (2, 3, 4) gives (1, -1.5, 1), an x face takes (1, -1.5), and 0.5 repeats per metre make that
// (0.5, -0.75). The model matrix must be invertible for the normals. Light indices are passed flat
// because a blend of two indices would name some other light.
const char* const litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;          // 3..6
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aSizeAndRepeats; // the shape's extent in metres, texture repeats per metre
layout(location = 9) in vec4 aMapping;        // round shapes' metres around and along, 1: box mapping
layout(location = 10) in vec4 aLightsA;       // the copy's point lights by index, -1 past the last
layout(location = 11) in vec4 aLightsB;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec4 vColor;
flat out vec4 vLightsA;
flat out vec4 vLightsB;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The inverse transpose turns normals the way the matrix turns surfaces.
    vNormal = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vec2 uv;
    if (aMapping.z > 0.5) {
        // Box faces: coordinates from the position, in metres, per face.
        vec3 p = aPosition * aSizeAndRepeats.xyz;
        vec3 n = abs(aNormal);
        uv = n.x > 0.5 ? p.zy : (n.y > 0.5 ? p.xz : p.xy);
    } else {
        uv = aUv * aMapping.xy;
    }
    vUv = uv * aSizeAndRepeats.w;
    vColor = aColor;
    vLightsA = aLightsA;
    vLightsB = aLightsB;
    // Pushed out a little along the normal, so a surface does not shadow itself.
    vShadow = uLightViewProjection * vec4(world.xyz + vNormal * 0.04, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Adds up ambient, sun and point lights, multiplies by the surface colour, then adds the
// highlight, which so keeps the sun's colour. Points outside the shadow map count as lit. The
// shadow texture needs depth comparison turned on, as sampler2DShadow requires. The light loop
// stops at the first negative slot, so a copy's indices must be packed from the front, and each
// must be below 16. Fade is squared: at 5 m from a light of range 10 it is 0.25. Fog from 20 to 60
// m covers half the colour at 40 m and leaves alpha alone.
const char* const litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec4 vColor;
flat in vec4 vLightsA;
flat in vec4 vLightsB;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uEye;
uniform vec3 uSunDirection; // where the sunlight travels
uniform vec3 uSunColor;     // colour times intensity; black without a sun
uniform int uShadows;
uniform float uShadowTexel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uPointPosition[16];
uniform vec3 uPointColor[16];
uniform float uPointRange[16];
uniform vec3 uFogColor;
uniform vec2 uFog; // start and end in metres; no fog when end is not beyond start

float sunVisibility() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered lookups half a texel off the centre: each compares 2 x 2 texels, together a soft
    // 3 x 3 texel edge.
    float z = p.z - 0.0005;
    float h = 0.5 * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-h, -h), z)) + texture(uShadowMap, vec3(p.xy + vec2(h, -h), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-h, h), z)) + texture(uShadowMap, vec3(p.xy + vec2(h, h), z));
    return lit * 0.25;
}

void main() {
    vec4 albedo = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);

    vec3 toSun = -uSunDirection;
    float sunAmount = max(dot(n, toSun), 0.0);
    if (sunAmount > 0.0) {
        float visible = uShadows == 1 ? sunVisibility() : 1.0;
        light += uSunColor * sunAmount * visible;
        vec3 halfway = normalize(toSun + toEye);
        shine += uSunColor * pow(max(dot(n, halfway), 0.0), 32.0) * 0.15 * visible;
    }
    for (int i = 0; i < 8; ++i) {
        float slot = i < 4 ? vLightsA[i] : vLightsB[i - 4];
        if (slot < 0.0) break;
        int k = int(slot);
        vec3 d = uPointPosition[k] - vWorld;
        float distance = length(d);
        float fade = clamp(1.0 - distance / uPointRange[k], 0.0, 1.0);
        light += uPointColor[k] * max(dot(n, d / max(distance, 0.0001)), 0.0) * fade * fade;
    }

    vec3 color = albedo.rgb * light + shine;
    float fog = uFog.y > uFog.x ? clamp((length(uEye - vWorld) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Reads position and placement from the same locations as litVertex, so the same vertex and
// instance data serve both passes. The push along the normal is made only in litVertex; making it
// here too would move the stored depth along with the compared one.
const char* const shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel; // the copy's placement (InstanceBuffer)
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// The depth is written without any code here, but OpenGL ES needs a fragment stage to link a
// program. No texture is read, so transparent parts of a surface cast a shadow as well.
const char* const shadowFragment = R"(
void main() {}
)";

// Needs no vertex buffer, just a draw of three vertices. The bits of gl_VertexID give the corners:
// for vertex 1, (1 << 1) & 2 is 2 and 1 & 2 is 0, which become (3, -1). With depth cleared to 1
// the test has to let equal values pass, or the sky would fail everywhere.
const char* const skyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen: corners (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    // At the far plane: the depth test keeps it to the pixels the world left empty.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes; the difference is the view direction,
// whatever the camera's position. The sky colour is reached in full at dir.y 0.4 and the ground
// colour at -0.15, with both meeting in the horizon colour at 0. The two powers make a small
// bright disc and a wide glow: 5 degrees off the sun the first has dropped to about 0.05, the
// second only to about 0.95.
const char* const skyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = dir.y >= 0.0 ? mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.4, dir.y))
                              : mix(uHorizonColor, uGroundColor, smoothstep(0.0, 0.15, -dir.y));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 800.0) * 2.0 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

// Corners arrive in world space, so there is no model matrix, and the position is passed on
// unchanged for measuring the fog distance.
const char* const billboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Additive sprites are multiplied by their alpha here and written with alpha 1, so the blend must
// add them without needing alpha. Mixing in fog colour there would brighten the fog once per
// sprite. The grain runs from -0.5 to 0.5, which is half an 8-bit step either way for added light
// and one and a half steps for a covering sprite's alpha. Fully transparent pixels get no grain,
// or a sprite's empty corners would show as specks.
const char* const billboardFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uAdditive;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float fog = uFog.y > uFog.x ? clamp((length(uEye - vWorld) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    // Many faint sprites over each other round to whole steps of the 8-bit picture and draw rings at each
    // sprite's faint rim; a pixel-sized grain spreads the rounding out.
    float grain = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
    // Light that is added fades out in fog; a covering sprite takes on the fog's colour.
    if (uAdditive == 1) {
        fragColor = vec4(max(c.rgb * c.a * (1.0 - fog) + grain / 255.0, 0.0), 1.0);
    } else {
        float a = c.a > 0.0 ? clamp(c.a + grain * (3.0 / 255.0), 0.0, 1.0) : 0.0;
        fragColor = vec4(mix(c.rgb, uFogColor, fog), a);
    }
}
)";

} // namespace grim::shaders
