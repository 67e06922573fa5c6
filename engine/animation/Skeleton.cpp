/*
 * Turns a tree of transforms into flat, numbered bones and moves data between them and poses.
 * Build walks the tree once and resolves humanoid bones. Bind then matches a clip's tracks and
 * curves to bone indices and slots, and marks which channels are animated. FillRestPose gives a
 * starting pose, and Apply writes a finished one back to the transforms and renderers. Binding can
 * add curve and shape slots, so size a pose after the clips it serves are bound.
 */
#include "engine/animation/Skeleton.h"

#include <algorithm>

#include "engine/animation/AnimationHash.h"
#include "engine/animation/Avatar.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

void Skeleton::Clear()
{
    bones.clear();
    names.clear();
    parents.clear();
    rest.clear();
    animated.clear();
    byName.clear();
    humanoidBones.fill(-1);
    curveHashes.clear();
    shapeSlots.clear();
    shapeMeshes.clear();
    bindings.clear();
    humanoid = false;
    // Counted up instead of reset, so a holder of an older number can tell that its indices and
    // binding references are stale.
    ++generation;
}

void Skeleton::Build(const Transform& root, const Avatar* avatar)
{
    Clear();
    // Depth first, parents before children, so a pose can be written top down.
    struct Pending
    {
        const Transform* transform;
        std::int32_t parent;
    };
    std::vector<Pending> stack;
    // The root itself is no bone; its children get parent -1. Children are pushed last to first so
    // that they pop in sibling order: for A and B, A and everything under it are numbered before
    // B.
    for (std::size_t i = root.GetChildCount(); i > 0; --i)
        stack.push_back({root.GetChild(i - 1), -1});
    while (!stack.empty())
    {
        const Pending next = stack.back();
        stack.pop_back();
        const auto index = static_cast<std::int32_t>(bones.size());
        auto* transform = const_cast<Transform*>(next.transform);
        bones.emplace_back(transform);
        names.push_back(transform->GetGameObject().GetName());
        parents.push_back(next.parent);
        rest.push_back(
            {transform->GetLocalPosition(), transform->GetLocalRotation(), transform->GetLocalScale()});
        animated.push_back(0);
        for (std::size_t i = transform->GetChildCount(); i > 0; --i)
            stack.push_back({transform->GetChild(i - 1), index});
    }
    // The views point into `names`, which no longer grows.
    for (std::size_t i = 0; i < names.size(); ++i)
        byName.emplace(names[i], static_cast<std::int32_t>(i));

    // Avatar names go in first. A mapping whose bone is not found leaves -1, so the look-up by
    // standard name below still gets its chance: Hips mapped to a missing bone falls back to a
    // bone called "Hips".
    if (avatar != nullptr)
    {
        for (const HumanoidBoneMapping& mapping : avatar->bones)
        {
            const int number = static_cast<int>(mapping.bone);
            if (IsHumanoidBoneNumber(number))
                humanoidBones[static_cast<std::size_t>(number)] = FindBone(mapping.name);
        }
    }
    humanoid = true;
    for (int number = 0; number < HUMANOID_BONE_COUNT; ++number)
    {
        auto& slot = humanoidBones[static_cast<std::size_t>(number)];
        if (slot < 0)
            slot = FindBone(HumanoidBoneName(number));
        // A required bone missing both ways makes the skeleton not humanoid; an optional one just
        // keeps -1.
        if (slot < 0 && IsRequiredHumanoidBone(number))
            humanoid = false;
    }
}

// When two bones share a name, the first in walk order is found, since emplace leaves an existing
// entry alone.
std::int32_t Skeleton::FindBone(std::string_view name) const
{
    auto found = byName.find(name);
    return found == byName.end() ? -1 : found->second;
}

std::int32_t Skeleton::GetHumanoidBoneIndex(HumanoidBone bone) const
{
    const int number = static_cast<int>(bone);
    return IsHumanoidBoneNumber(number) ? humanoidBones[static_cast<std::size_t>(number)] : -1;
}

Transform* Skeleton::GetHumanoidBone(HumanoidBone bone) const
{
    const std::int32_t index = GetHumanoidBoneIndex(bone);
    return index < 0 ? nullptr : GetBone(static_cast<std::size_t>(index));
}

std::int32_t Skeleton::FindCurveSlot(std::int32_t nameHash) const
{
    for (std::size_t i = 0; i < curveHashes.size(); ++i)
    {
        if (curveHashes[i] == nameHash)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Bindings are cached by clip address and built on first use. Each sits behind its own pointer, so
// a returned reference survives later growth of the list and ends when the entry is erased or
// Clear runs.
const ClipBinding& Skeleton::Bind(const AnimationClip& clip)
{
    for (std::size_t i = 0; i < bindings.size(); ++i)
    {
        ClipBinding& binding = *bindings[i];
        if (binding.clip != &clip)
            continue;
        if (binding.alive)
            return binding;
        // A clip that went away left its address to this one.
        bindings.erase(bindings.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    clip.Prepare();
    auto binding = std::make_unique<ClipBinding>();
    binding->clip = &clip;
    binding->alive = Ref<Object>(const_cast<AnimationClip*>(&clip));
    binding->trackBones.reserve(clip.tracks.size());
    for (const BoneTrack& track : clip.tracks)
    {
        const std::int32_t bone = FindBone(track.bone);
        binding->trackBones.push_back(bone);
        if (bone < 0)
            continue;
        // Flags gather over all clips bound since Clear, so a bone stays animated even while a
        // clip that does not key it plays.
        auto& flags = animated[static_cast<std::size_t>(bone)];
        if (!track.position.IsEmpty())
            flags |= ANIMATED_POSITION;
        if (!track.rotation.IsEmpty())
            flags |= ANIMATED_ROTATION;
        if (!track.scale.IsEmpty())
            flags |= ANIMATED_SCALE;
    }
    for (std::size_t i = 0; i < clip.tracks.size(); ++i)
    {
        const BoneTrack& track = clip.tracks[i];
        const std::int32_t bone = binding->trackBones[i];
        if (bone < 0 || track.blendShapeWeights.IsEmpty())
            continue;
        const ShapeBinding slots = BindShapes(bone, track.BlendShapeCount());
        if (slots.count == 0)
            continue;
        // Left empty for clips whose weights land nowhere, so sampling them looks at no track twice.
        binding->trackShapes.resize(clip.tracks.size());
        binding->trackShapes[i] = slots;
    }
    for (const ParameterCurve& curve : clip.curves)
    {
        // Clips that name the same parameter share a slot. If a first clip's curves take slots 0
        // and 1, a second clip with the latter and a new one gets 1 and 2.
        const std::int32_t hash = AnimationHash(curve.parameter);
        std::int32_t slot = FindCurveSlot(hash);
        if (slot < 0)
        {
            slot = static_cast<std::int32_t>(curveHashes.size());
            curveHashes.push_back(hash);
        }
        binding->curveSlots.push_back(slot);
    }
    bindings.push_back(std::move(binding));
    return *bindings.back();
}

// Gives each mesh one unbroken range of slots, reserved whole at its first binding. With four
// slots in use, a mesh of three shapes gets 4 to 6; a clip keying two shapes binds {4, 2} and
// marks 4 and 5 animated.
ShapeBinding Skeleton::BindShapes(std::int32_t bone, int keyed)
{
    auto mesh = std::find_if(shapeMeshes.begin(), shapeMeshes.end(),
                             [&](const ShapeMesh& each) { return each.bone == bone; });
    if (mesh == shapeMeshes.end())
    {
        const Transform* transform = bones[static_cast<std::size_t>(bone)].Get();
        auto* renderer =
            transform != nullptr ? transform->GetGameObject().GetComponent<SkinnedMeshRenderer>() : nullptr;
        const int count = renderer != nullptr ? renderer->GetBlendShapeCount() : 0;
        // Remembered without shapes too, so the renderer is looked for once.
        mesh = shapeMeshes.insert(shapeMeshes.end(), {bone, Ref<SkinnedMeshRenderer>(renderer),
                                                      static_cast<std::int32_t>(shapeSlots.size()), count});
        // The weight the renderer has at this moment becomes the rest value that FillRestPose
        // hands out.
        for (int shape = 0; shape < count; ++shape)
            shapeSlots.push_back({bone, renderer->GetBlendShapeWeight(shape), false});
    }
    const ShapeBinding slots{mesh->first, std::min(mesh->count, std::max(keyed, 0))};
    for (std::int32_t i = 0; i < slots.count; ++i)
        shapeSlots[static_cast<std::size_t>(slots.first + i)].animated = true;
    return slots;
}

void Skeleton::FillRestPose(Pose& pose) const
{
    pose.Resize(rest.size(), curveHashes.size(), shapeSlots.size());
    std::copy(rest.begin(), rest.end(), pose.bones.begin());
    std::fill(pose.curves.begin(), pose.curves.end(), 0.0F);
    for (std::size_t i = 0; i < shapeSlots.size(); ++i)
        pose.shapes[i] = shapeSlots[i].rest;
}

void Skeleton::CollectBoneLines(std::vector<std::pair<Vector3, Vector3>>& out) const
{
    out.clear();
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        const std::int32_t parent = parents[i];
        const Transform* bone = bones[i].Get();
        const Transform* from = parent >= 0 ? bones[static_cast<std::size_t>(parent)].Get() : nullptr;
        if (bone != nullptr && from != nullptr)
            out.emplace_back(from->GetPosition(), bone->GetPosition());
    }
}

void Skeleton::Apply(const Pose& pose) const
{
    const std::size_t count = std::min(bones.size(), pose.bones.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        // Bones that no bound clip keys are left alone, so whatever else moves them keeps its
        // effect.
        const std::uint8_t flags = animated[i];
        if (flags == 0)
            continue;
        Transform* bone = bones[i].Get();
        if (bone == nullptr)
            continue;
        const BonePose& value = pose.bones[i];
        // A channel without a flag is written back with its current value: a bone with only
        // rotation keyed keeps its position and scale.
        bone->SetLocalPose((flags & ANIMATED_POSITION) != 0 ? value.position : bone->GetLocalPosition(),
                           (flags & ANIMATED_ROTATION) != 0 ? value.rotation : bone->GetLocalRotation(),
                           (flags & ANIMATED_SCALE) != 0 ? value.scale : bone->GetLocalScale());
    }
    for (const ShapeMesh& mesh : shapeMeshes)
    {
        SkinnedMeshRenderer* renderer = mesh.renderer.Get();
        if (renderer == nullptr)
            continue;
        for (std::int32_t shape = 0; shape < mesh.count; ++shape)
        {
            const auto slot = static_cast<std::size_t>(mesh.first + shape);
            // The range covers every shape of the mesh, but only keyed ones are written. A pose
            // sized before the mesh was bound may lack the slot.
            if (slot < pose.shapes.size() && shapeSlots[slot].animated)
                renderer->SetBlendShapeWeight(shape, pose.shapes[slot]);
        }
    }
}

} // namespace Engine
