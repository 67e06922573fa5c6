/*
 * Holds the GLSL of two programs, the lit scene and the plain textured UI. The scene's vertex
 * stage places a vertex by the instance's matrix or, when the joint offset is 0 or more, by four
 * weighted joint matrices alone, which must therefore lead straight to world space. Each joint
 * matrix is four texels of the buffer, so joint 5 starts at texel 20. The fragment stage takes the
 * world position, shadow position, light indices and flags from it, so the outputs of one and
 * inputs of the other must keep the same names and types. Uniforms are found by name, and renaming
 * one here breaks its lookup.
 */
#include "engine/graphics/Shaders.h"

namespace Engine
{

// Vertex inputs: 0 position, 1 normal, 2 uv, 3 colour, 4 joints, 5 weights; per instance 6-9 the
// model matrix, 10 tint, 11-12 point light indices (255 for none), 13 joint offset and flags.
const char* const Shaders::SCENE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in mat4 iModel;
layout(location = 10) in vec4 iTint;
layout(location = 11) in uvec4 iLightsA;
layout(location = 12) in uvec4 iLightsB;
layout(location = 13) in ivec2 iJointsAndFlags;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform samplerBuffer uJointMatrices;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
flat out uvec4 vLightsA;
flat out uvec4 vLightsB;
flat out int vFlags;

mat4 Joint(int index)
{
    int base = index * 4;
    return mat4(texelFetch(uJointMatrices, base), texelFetch(uJointMatrices, base + 1),
                texelFetch(uJointMatrices, base + 2), texelFetch(uJointMatrices, base + 3));
}

void main()
{
    mat4 model = iModel;
    if (iJointsAndFlags.x >= 0)
    {
        int offset = iJointsAndFlags.x;
        model = Joint(offset + int(aJoints.x)) * aWeights.x + Joint(offset + int(aJoints.y)) * aWeights.y +
                Joint(offset + int(aJoints.z)) * aWeights.z + Joint(offset + int(aJoints.w)) * aWeights.w;
    }
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vUv = aUv;
    vColor = aColor * iTint;
    vShadow = uShadowMatrix * world;
    vLightsA = iLightsA;
    vLightsB = iLightsB;
    vFlags = iJointsAndFlags.y;
    gl_Position = uViewProjection * world;
}
)";

// The alpha cutoff comes before the depth-only exit, so cut-out holes stay open in a depth pass
// too. Unlit surfaces leave before lights, shadows and probes. Flags of 5 mean bit 0 set, so
// shadows are received, and (5 >> 1) & 7 = 2, so uProbe1 is mirrored. Point light indices other
// than 255 must be below 64, the size of the arrays; a light's w is its range, and at half of it
// the squared falloff leaves a quarter. The reflection replaces a share of the shaded colour,
// while emission is added on top undimmed.
const char* const Shaders::SCENE_FRAGMENT = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
flat in uvec4 vLightsA;
flat in uvec4 vLightsB;
flat in int vFlags;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform float uAlphaCutoff;
uniform int uDepthOnly;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform int uShadows;
uniform vec4 uPointPositions[64];
uniform vec4 uPointColors[64];
uniform vec3 uEye;
uniform vec4 uEyeAxis; // the view's forward axis; w 1 for an orthographic view
uniform float uReflectivity;
uniform int uProbesOn;
uniform vec4 uProbeIntensities;
uniform samplerCube uProbe0;
uniform samplerCube uProbe1;
uniform samplerCube uProbe2;
uniform samplerCube uProbe3;

out vec4 fragColor;

// What the surface mirrors from the reflection probe in its slot (instance flags, bits 1-3).
vec3 Reflected(vec3 normal, int slot)
{
    vec3 view = uEyeAxis.w > 0.5 ? uEyeAxis.xyz : normalize(vWorld - uEye);
    vec3 direction = reflect(view, normal);
    vec3 mirrored = vec3(0.0);
    if (slot == 1)
        mirrored = texture(uProbe0, direction).rgb * uProbeIntensities.x;
    else if (slot == 2)
        mirrored = texture(uProbe1, direction).rgb * uProbeIntensities.y;
    else if (slot == 3)
        mirrored = texture(uProbe2, direction).rgb * uProbeIntensities.z;
    else
        mirrored = texture(uProbe3, direction).rgb * uProbeIntensities.w;
    return mirrored;
}

float Shadow()
{
    if (uShadows == 0 || (vFlags & 1) == 0)
        return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float bias = 0.0015;
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z - bias));
    return sum * 0.25;
}

vec3 PointLight(uint index, vec3 normal)
{
    if (index == 255u)
        return vec3(0.0);
    vec4 light = uPointPositions[index];
    vec3 toLight = light.xyz - vWorld;
    float distance = length(toLight);
    float falloff = clamp(1.0 - distance / max(light.w, 0.0001), 0.0, 1.0);
    return uPointColors[index].rgb * max(dot(normal, toLight / max(distance, 0.0001)), 0.0) * falloff * falloff;
}

void main()
{
    vec4 color = uBaseColor * vColor * texture(uTexture, vUv);
    if (color.a < uAlphaCutoff)
        discard;
    if (uDepthOnly != 0)
    {
        fragColor = vec4(1.0);
        return;
    }
    if (uUnlit != 0)
    {
        fragColor = vec4(color.rgb + uEmission, color.a);
        return;
    }
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing)
        normal = -normal;
    vec3 light = uAmbient + uLightColor * max(dot(normal, -uLightDirection), 0.0) * Shadow();
    for (int i = 0; i < 4; ++i)
        light += PointLight(vLightsA[i], normal) + PointLight(vLightsB[i], normal);
    vec3 shaded = color.rgb * light;
    int probe = (vFlags >> 1) & 7;
    if (uProbesOn != 0 && probe != 0 && uReflectivity > 0.0)
        shaded = mix(shaded, Reflected(normal, probe), uReflectivity);
    fragColor = vec4(shaded + uEmission, color.a);
}
)";

// Has its own vertex layout: uv is at location 1 and colour at 2, where the scene has normal and
// uv, so the two programs cannot share a vertex array set up for the other. Positions go through
// the one matrix without a model matrix, so they must already be in the space it expects.
const char* const Shaders::UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Multiplies texel and vertex colour, so a white texture shows the plain vertex colour, and a
// half-transparent texel (0.5) with vertex alpha 0.5 gives 0.25. Nothing is discarded here: even a
// pixel of alpha 0 is written, and transparency comes from the blend state set for the draw.
const char* const Shaders::UI_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace Engine
