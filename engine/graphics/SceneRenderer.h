#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Bounds.h"
#include "engine/assets/ModelAsset.h"
#include "engine/graphics/BlendShapeMesh.h"
#include "engine/graphics/GlProgram.h"
#include "engine/graphics/GpuMesh.h"
#include "engine/graphics/RenderScene.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/TextureCache.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine
{

class Camera;
class MeshRenderer;
class ReflectionProbe;

// The 3D pass: mesh and skinned mesh renderers drawn per camera in depth order, culled by bounds
// and culling mask, into the camera's rectangle after its clear colour; one directional light with
// a shadow map, ambient light and point lights; opaque surfaces batched by mesh and material and
// drawn instanced, transparent ones back to front. Needs a current OpenGL 3.3 context.
class SceneRenderer
{
public:
    SceneRenderer();
    ~SceneRenderer();
    // Copying is barred because GL objects are held as plain numbers and other members point into
    // this object's own maps; a copy would share both.
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool IsReady() const { return program.IsValid(); }
    // Drops what was cached for a renderer that is gone.
    void Forget(std::int64_t rendererId);
    void Render(const RenderScene& scene, int width, int height, RenderStats& stats);
    // Whether some camera drew the scene's renderer at `index` in the last Render.
    bool WasDrawn(std::size_t index) const { return index < drawnFlags.size() && drawnFlags[index] != 0; }
    TextureCache& Textures() { return textures; }
    // The side of the shadow map (reallocated when it changes) and the framebuffer the cameras
    // draw into (0: the current output), as the quality level sets them.
    void SetShadowMapSize(int size);
    int ShadowMapSize() const { return shadowMapSize; }
    void SetFramebuffer(unsigned framebuffer) { targetFramebuffer = framebuffer; }
    // Drops the cube map of a reflection probe that is gone.
    void ForgetProbe(std::int64_t probeId);
    // Whether the probe's cube map holds a finished rendering (what surfaces show).
    bool HasProbeContents(std::int64_t probeId) const;

    static constexpr int SHADOW_MAP_SIZE = 1024;
    // Reflection probes shown in one frame (the first ones enabled that have contents).
    static constexpr int MAX_FRAME_PROBES = 4;

private:
    struct DrawMaterial
    {
        Color baseColor = Color::White();
        unsigned texture = 0;
        bool unlit = false;
        int blend = 0; // MaterialData::Blend
        float alphaCutoff = 0.5f;
        bool doubleSided = false;
        float reflectivity = 0.0f;
        Color emission = Color::Black();
        std::uint64_t key = 0;
    };
    struct Resolved
    {
        std::string model;
        std::string mesh;
        int shape = 0;
        std::int64_t materialId = 0;
        std::shared_ptr<const ModelAsset> asset;
        const MeshData* meshData = nullptr;
        const GpuMesh* gpuMesh = nullptr;
        const SkinData* skin = nullptr;
        std::vector<const DrawMaterial*> sectionMaterials;
        std::unique_ptr<BlendShapeMesh> shapes; // for a skinned renderer of a mesh with blend shapes
        std::vector<DrawMaterial> own;          // the sections' materials with this renderer's own values
        std::vector<Ref<Transform>> bones;
        std::int64_t bonesFor = -1;
        std::size_t bonesListed = 0;
        std::uint64_t frame = 0;
    };
    struct DrawItem
    {
        const DrawMaterial* material;
        const GpuMesh* mesh;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        GpuMesh::Instance instance;
        Bounds bounds;
        std::uint32_t layerBit;
        std::uint32_t renderer; // its index in the scene's renderers
        // Concerns casting only; whether a surface receives shadows is bit 0 of the per-instance
        // flags read in the shader.
        bool castShadows;
        float depth;
    };

    Resolved& Resolve(MeshRenderer& renderer);
    const GpuMesh* MeshFor(const std::shared_ptr<const ModelAsset>& model, const MeshData& mesh,
                           std::uint64_t key);
    const DrawMaterial* ModelMaterial(const ModelAsset& model, int index);
    const DrawMaterial* SectionMaterial(const MeshRenderer& renderer, Resolved& resolved,
                                        std::size_t section);
    void ResolveBones(class SkinnedMeshRenderer& renderer, Resolved& resolved);
    void Collect(const RenderScene& scene);
    void AssignLights(const RenderScene& scene);
    void RenderShadows(const RenderScene& scene, RenderStats& stats);
    void RenderCamera(const Camera& camera, int width, int height, RenderStats& stats);
    // Culls, sorts and draws the items into the bound framebuffer; `camera` views mark what they
    // draw as seen and count it in the stats.
    void DrawView(const Matrix4x4& viewProjection, const Vector3& position, const Vector3& forward,
                  std::uint32_t cullingMask, bool camera, RenderStats& stats);
    // Reflection probes (SceneRendererProbes.cpp).
    struct ProbeCube
    {
        unsigned texture = 0, depth = 0, framebuffer = 0;
        int size = 0;
        int face = 0;      // the next face of the rendering under way
        int rendering = 0; // its number (0: none under way)
        bool complete = false;
    };
    void FindProbeUniforms();
    // Where a camera's view rays come from, for what reflective surfaces mirror: from its
    // position, or all along its forward axis for an orthographic one.
    void SetEye(const Vector3& position, const Vector3& forward, bool orthographic);
    void AssignProbes(const RenderScene& scene);
    void RenderProbes(const RenderScene& scene, RenderStats& stats);
    void RenderProbeFace(const ReflectionProbe& probe, ProbeCube& cube, int face, RenderStats& stats);
    void BindProbes(bool shown);
    void ReleaseProbes();
    void DrawBatches(std::vector<std::uint32_t>& order, bool depthOnly, RenderStats& stats);
    void UploadJoints();

    GlProgram program;
    struct Uniforms
    {
        int viewProjection, shadowMatrix, jointMatrices, texture, shadowMap, baseColor, unlit, alphaCutoff,
            depthOnly, ambient, lightDirection, lightColor, shadows, pointPositions, pointColors;
    } uniforms{};
    int emissionUniform = -1;
    struct ProbeUniforms
    {
        int eye, eyeAxis, reflectivity, probesOn, intensities;
        int cubes[MAX_FRAME_PROBES];
    } probeUniforms{};
    std::unordered_map<std::int64_t, ProbeCube> probeCubes;
    std::vector<const ReflectionProbe*> shownProbes; // this frame's, by slot
    TextureCache textures;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes;
    std::unordered_map<std::uint64_t, std::shared_ptr<const ModelAsset>> meshOwners;
    std::unordered_map<std::uint64_t, DrawMaterial> materials;
    std::unordered_map<std::int64_t, Resolved> resolved;
    std::vector<DrawItem> items;
    std::vector<char> drawnFlags; // by the scene's renderer index
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> transparent;
    std::vector<GpuMesh::Instance> instances;
    std::vector<float> jointData;
    std::vector<float> pointPositions;
    std::vector<float> pointColors;
    unsigned instanceBuffer = 0;
    unsigned jointBuffer = 0;
    unsigned jointTexture = 0;
    unsigned shadowFramebuffer = 0;
    unsigned shadowTexture = 0;
    int shadowMapSize = SHADOW_MAP_SIZE;
    unsigned targetFramebuffer = 0;
    Matrix4x4 shadowMatrix = Matrix4x4::Identity();
    bool shadowsOn = false;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Color lightColor = Color::Black();
    Color ambient;
    std::uint64_t frame = 0;
    std::size_t meshesBlended = 0; // this frame
    DrawMaterial defaultMaterial;
};

} // namespace Engine
