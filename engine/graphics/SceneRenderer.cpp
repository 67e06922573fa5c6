/*
 * Draws the 3D part of a frame by sorting draw items into instanced batches. Collect resolves
 * every renderer to GPU meshes and materials and makes one item per mesh section; AssignLights
 * adds the nearby point lights to each item. Render then uploads the joints, draws the shadow map,
 * sets the frame's uniforms and draws each camera through DrawView, which culls and sorts the
 * items before DrawBatches issues the calls. Meshes, materials and per-renderer results are cached
 * between frames, and batching compares their addresses, so cached entries must not move while
 * items point at them.
 */
#include "engine/graphics/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/assets/PrimitiveMeshes.h"
#include "engine/graphics/GlMatrix.h"
#include "engine/graphics/Shaders.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

namespace
{

// Tags that keep these keys apart from keys made as (model id << 16) | index. That holds while
// model ids stay below 2^45, since a larger one would reach bit 61.
constexpr std::uint64_t SHAPE_KEY = 1ull << 62;
constexpr std::uint64_t ASSET_MATERIAL_KEY = 1ull << 61;
constexpr int TEXTURE_UNIT = 0;
constexpr int SHADOW_UNIT = 1;
constexpr int JOINT_UNIT = 2;

// ToColumnMajor already puts the values in GL's order, hence no transpose in the upload.
void SetMatrix(int location, const Matrix4x4& m)
{
    float values[16];
    ToColumnMajor(m, values);
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

const MeshData& ShapeMesh(MeshRenderer::Shape shape)
{
    // Built on first use and kept for the program's life, so the resolved entries can hold plain
    // pointers to them.
    static const MeshData cube = PrimitiveMeshes::Cube();
    static const MeshData plane = PrimitiveMeshes::Plane();
    static const MeshData sphere = PrimitiveMeshes::Sphere();
    switch (shape)
    {
    case MeshRenderer::Shape::Plane:
        return plane;
    case MeshRenderer::Shape::Sphere:
        return sphere;
    default:
        return cube;
    }
}

// Six planes (a, b, c, d with a·x + b·y + c·z + d >= 0 inside) from a view-projection matrix.
struct Frustum
{
    Vector4 planes[6];

    explicit Frustum(const Matrix4x4& m)
    {
        // A point is inside when -w <= x <= w, and likewise for y and z. Since x is row 0 times
        // the point and w is row 3, the left side reads (row 3 + row 0) · point >= 0 and the right
        // side (row 3 - row 0) · point >= 0. The planes are not normalised, so only the sign of a
        // result has a meaning, not its size.
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        planes[0] = Vector4(r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w);
        planes[1] = Vector4(r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w);
        planes[2] = Vector4(r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w);
        planes[3] = Vector4(r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w);
        planes[4] = Vector4(r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w);
        planes[5] = Vector4(r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w);
    }

    bool Intersects(const Bounds& box) const
    {
        for (const Vector4& p : planes)
        {
            // Takes the box corner farthest along the plane's normal; if even that one is outside,
            // the whole box is. A box near a corner of the frustum can pass without being visible,
            // which costs a draw but never loses an object.
            const Vector3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                              p.z >= 0 ? box.max.z : box.min.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f)
                return false;
        }
        return true;
    }
};

float SquaredDistance(const Bounds& box, const Vector3& point)
{
    // Adds up, per axis, how far the point lies outside the box. For a box from 1 to 3 on every
    // axis and the point (0, 2, 5) that is 1 + 0 + 4 = 5; a point inside gives 0.
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float v = point[axis];
        if (v < box.min[axis])
            sum += (box.min[axis] - v) * (box.min[axis] - v);
        else if (v > box.max[axis])
            sum += (v - box.max[axis]) * (v - box.max[axis]);
    }
    return sum;
}

// World to light space (x right, y up, z along the light) around a focus point, and the box of
// half size `radius` there mapped to clip space.
Matrix4x4 LightViewProjection(const Vector3& direction, const Vector3& focus, float radius)
{
    const Vector3 forward = direction.Normalized();
    // Crossing two nearly parallel vectors gives almost zero, so a light pointing straight up or
    // down takes another helper axis.
    const Vector3 helper = std::abs(forward.y) < 0.99f ? Vector3::Up() : Vector3::Forward();
    const Vector3 right = Vector3::Cross(helper, forward).Normalized();
    const Vector3 up = Vector3::Cross(forward, right);
    Matrix4x4 view = Matrix4x4::Identity();
    view.SetRow(0, Vector4(right.x, right.y, right.z, -Vector3::Dot(right, focus)));
    view.SetRow(1, Vector4(up.x, up.y, up.z, -Vector3::Dot(up, focus)));
    view.SetRow(2, Vector4(forward.x, forward.y, forward.z, -Vector3::Dot(forward, focus)));
    Matrix4x4 projection = Matrix4x4::Identity();
    // The box is deeper than it is wide, so casters well in front of the visible area still reach
    // the map. With radius 20, x and y cover 20 units either side of the focus and z covers 80
    // either way.
    const float depth = radius * 4.0f;
    projection(0, 0) = 1.0f / radius;
    projection(1, 1) = 1.0f / radius;
    projection(2, 2) = 1.0f / depth;
    return projection * view;
}

} // namespace

SceneRenderer::SceneRenderer()
{
    // When the program cannot be built, no GL objects are made, and Render returns early through
    // IsReady.
    if (!program.Build("scene", Shaders::SCENE_VERTEX, Shaders::SCENE_FRAGMENT))
        return;
    const GLuint id = program.Id();
    auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    // Filled by position, so the names must stay in the order of the members of Uniforms.
    uniforms =
        Uniforms{at("uViewProjection"), at("uShadowMatrix"),   at("uJointMatrices"),  at("uTexture"),
                 at("uShadowMap"),      at("uBaseColor"),      at("uUnlit"),          at("uAlphaCutoff"),
                 at("uDepthOnly"),      at("uAmbient"),        at("uLightDirection"), at("uLightColor"),
                 at("uShadows"),        at("uPointPositions"), at("uPointColors")};
    emissionUniform = at("uEmission");
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &jointBuffer);
    glBindBuffer(GL_TEXTURE_BUFFER, jointBuffer);
    // Room for one matrix, so the buffer texture has storage before any joints exist. Each matrix
    // takes four RGBA32F texels.
    glBufferData(GL_TEXTURE_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glGenTextures(1, &jointTexture);
    glBindTexture(GL_TEXTURE_BUFFER, jointTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, jointBuffer);

    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, 1 where the
    // reference is not greater, and linear filtering blends neighbouring results into softer
    // edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has depth only, so colour drawing and reading are turned off for it.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    defaultMaterial.texture = textures.White();
    FindProbeUniforms();
}

SceneRenderer::~SceneRenderer()
{
    // Meshes delete GL objects of their own, so the context must still be current here.
    meshes.clear();
    ReleaseProbes();
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glDeleteTextures(1, &jointTexture);
    glDeleteBuffers(1, &jointBuffer);
    glDeleteBuffers(1, &instanceBuffer);
}

void SceneRenderer::SetShadowMapSize(int size)
{
    if (size == shadowMapSize || size <= 0)
        return;
    // New storage is given to the same texture name, so the framebuffer attachment and the
    // sampling settings stay valid. RenderShadows reads this size for its viewport, so the two
    // must change together.
    shadowMapSize = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
}

void SceneRenderer::Forget(std::int64_t rendererId)
{
    // The entry also holds the renderer's bone list, its own material copies and its reshaped
    // mesh, and all of them go with it.
    resolved.erase(rendererId);
}

const GpuMesh* SceneRenderer::MeshFor(const std::shared_ptr<const ModelAsset>& model, const MeshData& mesh,
                                      std::uint64_t key)
{
    auto found = meshes.find(key);
    if (found != meshes.end())
        return found->second.get();
    // Holding the model keeps its images alive for the cached materials, which refer to them
    // without owning them.
    if (model != nullptr)
        meshOwners[key] = model;
    return meshes.emplace(key, std::make_unique<GpuMesh>(mesh)).first->second.get();
}

const SceneRenderer::DrawMaterial* SceneRenderer::ModelMaterial(const ModelAsset& model, int index)
{
    // Model id 3 and material 2 give 3 * 65536 + 2 = 196610. An index has to stay below 65536 or
    // it would run into the id.
    const std::uint64_t key = (model.id << 16) | static_cast<std::uint64_t>(index);
    auto found = materials.find(key);
    if (found != materials.end())
        return &found->second;
    const MaterialData& source = model.materials[index];
    DrawMaterial material;
    material.baseColor = source.baseColor;
    material.texture = textures.White();
    if (source.baseColorTexture >= 0)
    {
        // The image stays alive with the model, which the mesh cache holds.
        static const auto keep = [](const ImageData*) {};
        material.texture =
            textures.Get(std::shared_ptr<const ImageData>(&model.images[source.baseColorTexture], keep));
    }
    material.unlit = source.unlit;
    material.blend = static_cast<int>(source.blend);
    material.alphaCutoff = source.alphaCutoff;
    material.doubleSided = source.doubleSided;
    material.key = key;
    return &materials.emplace(key, material).first->second;
}

SceneRenderer::Resolved& SceneRenderer::Resolve(MeshRenderer& renderer)
{
    // The cached entry is rebuilt when the model, mesh, shape or material asset differs from what
    // it was made for. Frame 0 marks an entry that has not been resolved yet.
    Resolved& r = resolved[renderer.GetInstanceId()];
    const Material* override = renderer.material.Get();
    const std::int64_t materialId = override != nullptr ? override->GetInstanceId() : 0;
    const bool stale = r.frame == 0 || r.model != renderer.model || r.mesh != renderer.mesh ||
                       r.shape != static_cast<int>(renderer.shape) || r.materialId != materialId;
    if (stale)
    {
        // Starting from an empty entry also drops the old bones and reshaped mesh, which belonged
        // to the previous mesh.
        r = Resolved{};
        r.model = renderer.model;
        r.mesh = renderer.mesh;
        r.shape = static_cast<int>(renderer.shape);
        r.materialId = materialId;
        if (!renderer.model.empty())
        {
            r.asset = Assets::LoadModel(renderer.model);
            // An empty mesh name means the model's first mesh. A model without meshes, or an
            // unknown name, gives a negative index and falls through to the placeholder.
            int meshIndex =
                renderer.mesh.empty() ? (r.asset->meshes.empty() ? -1 : 0) : r.asset->FindMesh(renderer.mesh);
            if (meshIndex < 0)
            {
                // Logged once per change rather than once per frame, because the entry is not
                // stale the next time.
                Log::Error(Assets::DisplayName(renderer.model) + " has no mesh '" + renderer.mesh +
                               "'; shown as a placeholder",
                           &renderer.GetGameObject());
                r.asset = Assets::PlaceholderModel();
                meshIndex = 0;
            }
            r.meshData = &r.asset->meshes[meshIndex];
            // The skin belongs to the node, not to the mesh, so the first node that uses this mesh
            // with a skin decides it.
            for (const ModelNode& node : r.asset->nodes)
            {
                if (node.mesh == meshIndex && node.skin >= 0)
                {
                    r.skin = &r.asset->skins[node.skin];
                    break;
                }
            }
            r.gpuMesh =
                MeshFor(r.asset, *r.meshData, (r.asset->id << 16) | static_cast<std::uint64_t>(meshIndex));
        }
        else if (renderer.shape != MeshRenderer::Shape::None)
        {
            r.meshData = &ShapeMesh(renderer.shape);
            r.gpuMesh = MeshFor(nullptr, *r.meshData, SHAPE_KEY | static_cast<std::uint64_t>(renderer.shape));
        }
        if (r.meshData != nullptr)
        {
            // Exactly one material is added per section, so a section's number is also its index
            // in this list.
            for (const MeshSection& section : r.meshData->sections)
            {
                if (override != nullptr)
                    r.sectionMaterials.push_back(
                        &materials[ASSET_MATERIAL_KEY | static_cast<std::uint64_t>(materialId)]);
                else if (r.asset != nullptr && section.materialIndex >= 0 &&
                         static_cast<std::size_t>(section.materialIndex) < r.asset->materials.size())
                    r.sectionMaterials.push_back(ModelMaterial(*r.asset, section.materialIndex));
                else
                    r.sectionMaterials.push_back(&defaultMaterial);
            }
        }
    }
    if (override != nullptr)
    {
        // Material assets can change while the game runs: read every frame.
        DrawMaterial& material = materials[ASSET_MATERIAL_KEY | static_cast<std::uint64_t>(materialId)];
        material.baseColor = override->baseColor;
        material.texture =
            override->texture.empty() ? textures.White() : textures.Get(Assets::LoadImage(override->texture));
        material.unlit = override->unlit;
        material.blend = static_cast<int>(override->blend);
        material.alphaCutoff = override->alphaCutoff;
        material.doubleSided = override->doubleSided;
        material.reflectivity = override->reflectivity;
        material.emission = override->emission;
        material.key = ASSET_MATERIAL_KEY | static_cast<std::uint64_t>(materialId);
    }
    r.frame = frame;
    return r;
}

// A renderer with values of its own (a main texture, its material asset's properties) draws with its own copy
// of each section's material, so the other renderers of that material keep theirs; the rest share and batch.
const SceneRenderer::DrawMaterial* SceneRenderer::SectionMaterial(const MeshRenderer& renderer, Resolved& r,
                                                                  std::size_t section)
{
    const DrawMaterial* shared = r.sectionMaterials[section];
    // Property values count only over a material asset (a model's own materials have none).
    const bool values = !renderer.MaterialValues().empty() && renderer.material.Get() != nullptr;
    if (renderer.mainTexture == nullptr && !values)
        return shared;
    // Sized for all sections at once: growing it one section at a time could move copies that
    // earlier draw items already point to.
    r.own.resize(r.sectionMaterials.size());
    DrawMaterial& own = r.own[section];
    // Copied anew each frame, so changes to the shared material come through wherever this
    // renderer has no value of its own. The copy's separate address also keeps it out of the other
    // renderers' batches.
    own = *shared;
    if (renderer.mainTexture != nullptr)
        own.texture = textures.Get(renderer.mainTexture);
    if (values)
    {
        // These results are used without a check, so this branch relies on the material asset that
        // `values` asked for.
        own.baseColor = *renderer.GetMaterialColor(Material::BASE_COLOR);
        own.emission = *renderer.GetMaterialColor(Material::EMISSION);
        own.alphaCutoff = *renderer.GetMaterialFloat(Material::ALPHA_CUTOFF);
        own.reflectivity = *renderer.GetMaterialFloat(Material::REFLECTIVITY);
    }
    return &own;
}

void SceneRenderer::ResolveBones(SkinnedMeshRenderer& renderer, Resolved& r)
{
    Transform* root = renderer.rootBone.Get();
    if (root == nullptr)
        root = &renderer.GetTransform();
    // The name search walks the hierarchy once per joint, so its result is kept while the root and
    // the number of listed bones stay the same.
    const std::int64_t rootId = root->GetInstanceId();
    if (r.bonesFor == rootId && r.bonesListed == renderer.bones.size())
        return;
    r.bonesFor = rootId;
    r.bonesListed = renderer.bones.size();
    r.bones.clear();
    if (!renderer.bones.empty())
    {
        // Bones listed on the renderer are taken as they are and must follow the order of the
        // skin's joints.
        r.bones = renderer.bones;
        return;
    }
    // Bones by the joints' names among the root's descendants (the root itself included).
    for (int joint : r.skin->joints)
    {
        const std::string& name = r.asset->nodes[joint].name;
        Transform* found = nullptr;
        // An explicit stack instead of recursion. If several descendants share the joint's name,
        // the first one popped is used.
        std::vector<Transform*> pending{root};
        while (!pending.empty() && found == nullptr)
        {
            Transform* at = pending.back();
            pending.pop_back();
            if (at->GetGameObject().GetName() == name)
                found = at;
            for (Transform* child : at->GetChildren())
                pending.push_back(child);
        }
        // A joint without a match still adds an empty reference; leaving it out would shift every
        // later bone onto the wrong joint.
        r.bones.push_back(Ref<Transform>(found));
    }
}

void SceneRenderer::Collect(const RenderScene& scene)
{
    items.clear();
    jointData.clear();
    // One flag per renderer, in the scene's order, which is how RenderSystem asks for them. A
    // renderer that is skipped below keeps its place with 0.
    drawnFlags.assign(scene.renderers.size(), 0);
    for (std::uint32_t index = 0; index < scene.renderers.size(); ++index)
    {
        MeshRenderer* renderer = scene.renderers[index];
        Resolved& r = Resolve(*renderer);
        if (r.meshData == nullptr || r.meshData->sections.empty())
            continue;
        const Matrix4x4& world = renderer->GetTransform().LocalToWorldMatrix();
        DrawItem item{};
        item.mesh = r.gpuMesh;
        // The mask keeps the shift below 32, where it is defined: layer 33 ends up on bit 1.
        item.layerBit = 1u << (renderer->GetGameObject().GetLayer() & 31);
        item.renderer = index;
        item.castShadows = renderer->castShadows;
        GpuMesh::Instance& instance = item.instance;
        // -1 marks an instance without joints; the skinned branch below replaces it.
        instance.jointOffset = -1;
        auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer);
        if (skinned != nullptr && !r.meshData->blendShapes.empty())
        {
            if (r.shapes == nullptr)
                r.shapes = std::make_unique<BlendShapeMesh>();
            // The mesh with blended shapes belongs to this renderer alone, so it replaces the
            // shared one and does not batch with other renderers.
            item.mesh = r.shapes->MeshFor(*skinned, *r.meshData, *r.gpuMesh, meshesBlended);
        }
        if (skinned != nullptr && r.skin != nullptr && r.meshData->IsSkinned())
        {
            ResolveBones(*skinned, r);
            // Counted in matrices, not floats: after a first mesh with 20 joints the data holds
            // 320 floats, and the next mesh starts at 320 / 16 = 20.
            instance.jointOffset = static_cast<std::int32_t>(jointData.size() / 16);
            const std::size_t count =
                std::min<std::size_t>(r.skin->joints.size(), SkinnedMeshRenderer::MAX_JOINTS);
            Bounds bounds;
            for (std::size_t j = 0; j < count; ++j)
            {
                // Joints past the end of the bone list are treated like missing bones.
                const Transform* bone = j < r.bones.size() ? r.bones[j].Get() : nullptr;
                // A bone that is gone leaves its part of the mesh in the bind pose at the renderer.
                const Matrix4x4 joint =
                    bone != nullptr ? bone->LocalToWorldMatrix() * r.skin->inverseBindMatrices[j] : world;
                jointData.resize(jointData.size() + 16);
                ToColumnMajor(joint, &jointData[jointData.size() - 16]);
                bounds.Encapsulate(bone != nullptr ? bone->GetPosition() : world.GetPosition());
            }
            // Skinned vertices stay near their bones: the mesh's own size around them covers them.
            const Vector3 reach = r.meshData->bounds.Extents() * 2.0f;
            const float radius = std::max({reach.x, reach.y, reach.z});
            bounds.min = bounds.min - Vector3(radius, radius, radius);
            bounds.max = bounds.max + Vector3(radius, radius, radius);
            item.bounds = bounds;
            // The joint matrices already lead to world space, so a model matrix on top would move
            // the mesh twice.
            ToColumnMajor(Matrix4x4::Identity(), instance.model);
        }
        else
        {
            item.bounds = r.meshData->bounds.Transformed(world);
            ToColumnMajor(world, instance.model);
        }
        instance.tint[0] = renderer->color.r;
        instance.tint[1] = renderer->color.g;
        instance.tint[2] = renderer->color.b;
        instance.tint[3] = renderer->color.a;
        // Every light slot starts at 255, the mark for no light. AssignLights fills slots from the
        // front and leaves the rest as they are.
        std::memset(instance.lights, 255, sizeof(instance.lights));
        instance.flags = renderer->receiveShadows ? GpuMesh::FLAG_RECEIVE_SHADOWS : 0;
        for (std::size_t s = 0; s < r.meshData->sections.size(); ++s)
        {
            const MeshSection& section = r.meshData->sections[s];
            // The item is reused for each section: only the material and index range change, while
            // instance data and bounds are shared.
            item.material = SectionMaterial(*renderer, r, s);
            item.firstIndex = section.firstIndex;
            item.indexCount = section.indexCount;
            items.push_back(item);
        }
    }
}

void SceneRenderer::AssignLights(const RenderScene& scene)
{
    pointPositions.clear();
    pointColors.clear();
    shadowsOn = false;
    // Without a directional light the colour stays black, so the direction left from an earlier
    // frame adds nothing.
    lightColor = Color::Black();
    bool haveDirectional = false;
    for (const Light* light : scene.lights)
    {
        if (light->type == Light::Type::Directional)
        {
            // The first enabled directional light is used and later ones are ignored.
            if (haveDirectional)
                continue;
            haveDirectional = true;
            lightDirection = light->GetTransform().Forward();
            lightColor = light->color * light->intensity;
            shadowsOn = light->castShadows;
        }
        else if (pointPositions.size() / 4 < static_cast<std::size_t>(Shaders::MAX_FRAME_POINT_LIGHTS) &&
                 light->range > 0.0f)
        {
            const Vector3 position = light->GetTransform().GetPosition();
            // Four floats per light, position then range, so light l starts at l * 4. The colours
            // use the same layout, and one index serves both lists.
            pointPositions.insert(pointPositions.end(), {position.x, position.y, position.z, light->range});
            const Color color = light->color * light->intensity;
            pointColors.insert(pointColors.end(), {color.r, color.g, color.b, 1.0f});
        }
    }
    const RenderSettings* settings = scene.settings.empty() ? nullptr : scene.settings.front();
    ambient = settings != nullptr ? settings->ambientColor * settings->ambientIntensity
                                  : RenderSettings::DEFAULT_AMBIENT;
    const std::size_t lights = pointPositions.size() / 4;
    if (lights == 0)
        return;
    for (DrawItem& item : items)
    {
        int count = 0;
        // Lights are taken in list order, not by distance, until the object's limit is reached.
        // That limit must fit the eight bytes of `lights`.
        for (std::size_t l = 0; l < lights && count < Light::MAX_POINT_LIGHTS_PER_OBJECT; ++l)
        {
            const Vector3 position(pointPositions[l * 4], pointPositions[l * 4 + 1],
                                   pointPositions[l * 4 + 2]);
            const float range = pointPositions[l * 4 + 3];
            // Compares squares and so needs no root: a range of 5 reaches boxes whose squared
            // distance is at most 25.
            if (SquaredDistance(item.bounds, position) <= range * range)
                item.instance.lights[count++] = static_cast<std::uint8_t>(l);
        }
    }
}

void SceneRenderer::UploadJoints()
{
    glBindBuffer(GL_TEXTURE_BUFFER, jointBuffer);
    // At least one matrix is allocated, so the buffer is never empty. Asking for new storage on
    // every upload lets the driver leave data still used by earlier draws alone.
    const std::size_t bytes = std::max<std::size_t>(jointData.size(), 16) * sizeof(float);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (!jointData.empty())
        glBufferSubData(GL_TEXTURE_BUFFER, 0, static_cast<GLsizeiptr>(jointData.size() * sizeof(float)),
                        jointData.data());
    glActiveTexture(GL_TEXTURE0 + JOINT_UNIT);
    glBindTexture(GL_TEXTURE_BUFFER, jointTexture);
}

void SceneRenderer::DrawBatches(std::vector<std::uint32_t>& drawOrder, bool depthOnly, RenderStats& stats)
{
    if (drawOrder.empty())
        return;
    // Instances are copied in draw order, so every batch is one unbroken run in the buffer and
    // `start` is also its first instance.
    instances.clear();
    for (std::uint32_t index : drawOrder)
        instances.push_back(items[index].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuMesh::Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glUniform1i(uniforms.depthOnly, depthOnly ? 1 : 0);
    const DrawMaterial* current = nullptr;
    std::size_t start = 0;
    while (start < drawOrder.size())
    {
        const DrawItem& first = items[drawOrder[start]];
        std::size_t end = start + 1;
        // Extends the batch while the material, mesh and index range stay the same. The order A,
        // A, B gives two draws: two instances from 0, then one from 2. Equal items that are not
        // adjacent are not merged, which is why the callers sort opaque items by these fields.
        while (end < drawOrder.size())
        {
            const DrawItem& next = items[drawOrder[end]];
            if (next.material != first.material || next.mesh != first.mesh ||
                next.firstIndex != first.firstIndex || next.indexCount != first.indexCount)
                break;
            ++end;
        }
        // Material state is set only when the material changes. `current` starts as null in each
        // call, so nothing is assumed about what an earlier pass left behind.
        if (first.material != current)
        {
            current = first.material;
            const Color& c = current->baseColor;
            glUniform4f(uniforms.baseColor, c.r, c.g, c.b, c.a);
            glUniform3f(emissionUniform, current->emission.r, current->emission.g, current->emission.b);
            glUniform1i(uniforms.unlit, current->unlit ? 1 : 0);
            glUniform1f(probeUniforms.reflectivity, current->reflectivity);
            // Only cutout materials use their own cutoff. Transparent ones get a value just above
            // 0, and opaque ones -1, which lies below every alpha from 0 to 1.
            const float cutoff = current->blend == static_cast<int>(Material::Blend::Cutout)
                                     ? current->alphaCutoff
                                 : current->blend == static_cast<int>(Material::Blend::Transparent) ? 0.002f
                                                                                                    : -1.0f;
            glUniform1f(uniforms.alphaCutoff, cutoff);
            glActiveTexture(GL_TEXTURE0 + TEXTURE_UNIT);
            glBindTexture(GL_TEXTURE_2D, current->texture);
            // The depth pass draws both sides, so thin or open meshes cast a shadow whichever way
            // they face the light.
            if (current->doubleSided || depthOnly)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        first.mesh->Bind(instanceBuffer, start);
        first.mesh->Draw(first.firstIndex, first.indexCount, static_cast<int>(end - start));
        ++stats.drawCalls;
        // 36 indices and 3 instances count as 12 * 3 = 36 triangles. Shadow draws are counted as
        // well.
        stats.triangles += static_cast<std::size_t>(first.indexCount / 3) * (end - start);
        start = end;
    }
    // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
    glBindVertexArray(0);
}

void SceneRenderer::RenderShadows(const RenderScene& scene, RenderStats& stats)
{
    if (!shadowsOn || scene.cameras.empty())
    {
        // Render passes this flag to the shader afterwards, so without a camera the old shadow map
        // is not used.
        shadowsOn = false;
        return;
    }
    // There is one shadow map per frame, placed for the first camera, which is the one with the
    // lowest depth after RenderSystem's sort.
    const Camera* viewer = scene.cameras.front();
    const RenderSettings* settings = scene.settings.empty() ? nullptr : scene.settings.front();
    // With a distance of 40 the box is centred 20 units in front of the camera and reaches 20
    // units to each side. The minimum of 1 keeps the later division by the radius finite.
    const float distance = std::max(settings != nullptr ? settings->shadowDistance : 40.0f, 1.0f);
    const Transform& eye = viewer->GetTransform();
    const Vector3 focus = eye.GetPosition() + eye.Forward() * (distance * 0.5f);
    const Matrix4x4 lightViewProjection = LightViewProjection(lightDirection, focus, distance * 0.5f);
    const Frustum frustum(lightViewProjection);
    order.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i)
    {
        const DrawItem& item = items[i];
        if (item.castShadows && item.material->blend != static_cast<int>(Material::Blend::Transparent) &&
            frustum.Intersects(item.bounds))
            order.push_back(i);
    }
    // Sorting by address has no visual meaning; it only brings equal items together for
    // DrawBatches.
    std::sort(order.begin(), order.end(),
              [this](std::uint32_t a, std::uint32_t b)
              {
                  const DrawItem &x = items[a], &y = items[b];
                  return std::tie(x.material, x.mesh, x.firstIndex) <
                         std::tie(y.material, y.mesh, y.firstIndex);
              });
    stats.shadowCasters = order.size();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    // Clearing obeys the scissor box and the depth mask, so a leftover scissor would clear only
    // part of the map.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Pushes the stored depths slightly away from the light, so lit surfaces do not shadow
    // themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    SetMatrix(uniforms.viewProjection, lightViewProjection);
    DrawBatches(order, true, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    // Clip space to shadow map texture coordinates and depth.
    Matrix4x4 bias = Matrix4x4::Identity();
    // Maps -1..1 to 0..1: -1 * 0.5 + 0.5 = 0 and 1 * 0.5 + 0.5 = 1.
    for (int axis = 0; axis < 3; ++axis)
    {
        bias(axis, axis) = 0.5f;
        bias(axis, 3) = 0.5f;
    }
    shadowMatrix = bias * lightViewProjection;
}

void SceneRenderer::RenderCamera(const Camera& camera, int width, int height, RenderStats& stats)
{
    const Rect& fraction = camera.rect;
    // Both edges are rounded, rather than a position and a size, so neighbouring cameras meet
    // exactly. At width 1281, a left half ends at 641 and a right half starts at 641.
    const int x =
        static_cast<int>(std::lround(std::clamp(fraction.x, 0.0f, 1.0f) * static_cast<float>(width)));
    const int y =
        static_cast<int>(std::lround(std::clamp(fraction.y, 0.0f, 1.0f) * static_cast<float>(height)));
    const int right = static_cast<int>(
        std::lround(std::clamp(fraction.x + fraction.width, 0.0f, 1.0f) * static_cast<float>(width)));
    const int top = static_cast<int>(
        std::lround(std::clamp(fraction.y + fraction.height, 0.0f, 1.0f) * static_cast<float>(height)));
    // A rectangle that is empty after clamping returns before any GL state changes.
    if (right <= x || top <= y)
        return;
    glViewport(x, y, right - x, top - y);
    // The viewport does not limit clearing, but the scissor does; without it each camera would
    // wipe the ones drawn before it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, right - x, top - y);
    const Color& clear = camera.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Transform& eye = camera.GetTransform();
    SetEye(eye.GetPosition(), eye.Forward(), camera.orthographic);
    DrawView(camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), eye.GetPosition(), eye.Forward(),
             camera.cullingMask, true, stats);
}

void SceneRenderer::DrawView(const Matrix4x4& viewProjection, const Vector3& position, const Vector3& forward,
                             std::uint32_t cullingMask, bool camera, RenderStats& stats)
{
    // With `camera` false, a view draws without counting objects or marking renderers as drawn, so
    // it cannot trigger visibility callbacks.
    const auto buildStart = std::chrono::steady_clock::now();
    const Frustum frustum(viewProjection);
    order.clear();
    transparent.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i)
    {
        DrawItem& item = items[i];
        if ((cullingMask & item.layerBit) == 0 || !frustum.Intersects(item.bounds))
        {
            stats.objectsCulled += camera ? 1 : 0;
            continue;
        }
        if (camera)
        {
            ++stats.objectsDrawn;
            drawnFlags[item.renderer] = 1;
        }
        if (item.material->blend == static_cast<int>(Material::Blend::Transparent))
        {
            // Distance along the view direction, not straight to the eye: of two items at depths
            // 12 and 5, the one at 12 is drawn first.
            item.depth = Vector3::Dot(item.bounds.Center() - position, forward);
            transparent.push_back(i);
        }
        else
        {
            order.push_back(i);
        }
    }
    std::sort(order.begin(), order.end(),
              [this](std::uint32_t a, std::uint32_t b)
              {
                  const DrawItem &p = items[a], &q = items[b];
                  return std::tie(p.material, p.mesh, p.firstIndex) <
                         std::tie(q.material, q.mesh, q.firstIndex);
              });
    // Farthest first; equal depths keep their order (the index breaks the tie, with no allocation).
    std::sort(transparent.begin(), transparent.end(),
              [this](std::uint32_t a, std::uint32_t b)
              { return items[a].depth > items[b].depth || (items[a].depth == items[b].depth && a < b); });
    // The clock stops before the first GL call, to keep driver time out of the figure.
    stats.buildSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();

    SetMatrix(uniforms.viewProjection, viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    DrawBatches(order, false, stats);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.25 drawn over 1 gives
    // 0.25 + 1 * 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by opaque ones but write no depth, so they cannot hide
    // each other. Writing is turned on again below, because the next depth clear depends on it.
    glDepthMask(GL_FALSE);
    DrawBatches(transparent, false, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::Render(const RenderScene& scene, int width, int height, RenderStats& stats)
{
    drawnFlags.clear();
    if (!IsReady() || width <= 0 || height <= 0)
        return;
    ++frame;
    textures.ReleaseUnused();
    const auto buildStart = std::chrono::steady_clock::now();
    meshesBlended = 0;
    // Items must exist before lights and probes can be assigned to them, and Collect also gathers
    // the joints uploaded below.
    Collect(scene);
    stats.meshesBlended += meshesBlended;
    AssignLights(scene);
    AssignProbes(scene);
    stats.buildSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
    // Uniform calls act on the program in use, so it has to be selected before all of them.
    program.Use();
    glUniform1i(uniforms.texture, TEXTURE_UNIT);
    glUniform1i(uniforms.shadowMap, SHADOW_UNIT);
    glUniform1i(uniforms.jointMatrices, JOINT_UNIT);
    UploadJoints();
    // Clockwise triangles count as front faces, and the back faces are the ones culled.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Comes before the shadow uniforms, because it computes the shadow matrix and may turn shadows
    // off.
    RenderShadows(scene, stats);

    glUniform3f(uniforms.ambient, ambient.r, ambient.g, ambient.b);
    const Vector3 direction = lightDirection.Normalized();
    glUniform3f(uniforms.lightDirection, direction.x, direction.y, direction.z);
    glUniform3f(uniforms.lightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform1i(uniforms.shadows, shadowsOn ? 1 : 0);
    SetMatrix(uniforms.shadowMatrix, shadowMatrix);
    const auto lights = static_cast<GLsizei>(pointPositions.size() / 4);
    // With no lights the old values stay in the uniforms, but every item's slots are then 255 and
    // point to none of them.
    if (lights > 0)
    {
        glUniform4fv(uniforms.pointPositions, lights, pointPositions.data());
        glUniform4fv(uniforms.pointColors, lights, pointColors.data());
    }
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    RenderProbes(scene, stats);

    // Cameras clear their own rectangles; without any, the target would keep its old contents, so
    // it is cleared to black here.
    if (scene.cameras.empty())
    {
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : scene.cameras)
        RenderCamera(*camera, width, height, stats);
    // Hands plain state to whatever draws next: no scissor, culling or depth test, the full
    // viewport, and texture unit 0 active for later texture bindings.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace Engine
