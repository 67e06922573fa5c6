#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/MeshBuilder.h"
#include "tools/artgen/Quat.h"
#include "tools/artgen/Vec3.h"

namespace Artgen
{

// A flat colour; transparent materials are blended, unlit ones ignore the lights (glows).
struct MaterialColor
{
    std::string name;
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;
    bool unlit = false;
    bool transparent = false;
};

// A joint of a skinned model. Rest poses have no rotation, so a clip's rotations are the bones'
// whole local rotations.
struct Bone
{
    std::string name;
    int parent = -1; // into the model's bones; -1 hangs from the model's root node
    Vec3 position;   // from the parent, metres
};

// One animated property of one bone: key times (seconds, ascending) and values (4 floats a key
// for rotations x, y, z, w; 3 for translations and scales), interpolated linearly.
struct BoneTrack
{
    enum class Property
    {
        Translation,
        Rotation,
        Scale
    };
    int bone = 0;
    Property property = Property::Rotation;
    std::vector<float> times;
    std::vector<float> values;
};

// The blend shape weights a clip keys: at each of `times` (seconds, ascending) one weight per blend
// shape of the model, in the model's order, interpolated linearly (the file's morph weights
// channel on the mesh's node). Empty: the clip keys none.
struct WeightTrack
{
    std::vector<float> times;
    std::vector<float> values;
};

struct Clip
{
    std::string name;
    std::vector<BoneTrack> tracks;
    WeightTrack weights;
    // Cycles (walks, idles) wrap around; the others hold their last pose.
    bool loop = false;
};

// A blend shape (morph target) of the model's mesh: where the whole shape (weight 1) puts a vertex
// of the rest pose, given the material of its part. The file stores the moves as deltas, with the
// faces' normals turned to match, and names the shape in the mesh's `extras.targetNames`.
struct BlendShapeDescription
{
    std::string name;
    std::function<Vec3(const Vec3& position, int material)> move;
};

// Everything a model file holds: one mesh (a part per material, optionally with blend shapes)
// and, for a skinned model, its bones and clips. The file's root node is named after the model; a skinned
// model's mesh hangs from it beside the first bone.
struct ModelDescription
{
    std::string name;
    std::vector<MaterialColor> materials;
    MeshBuilder mesh;
    std::vector<Bone> bones;
    std::vector<Clip> clips;
    std::vector<BlendShapeDescription> blendShapes;

    int AddMaterial(const MaterialColor& material)
    {
        materials.push_back(material);
        return static_cast<int>(materials.size()) - 1;
    }
    int AddBone(const std::string& boneName, int parent, const Vec3& position)
    {
        bones.push_back({boneName, parent, position});
        return static_cast<int>(bones.size()) - 1;
    }
    int FindBone(const std::string& boneName) const
    {
        for (std::size_t i = 0; i < bones.size(); ++i)
        {
            if (bones[i].name == boneName)
                return static_cast<int>(i);
        }
        return -1;
    }
    // The bone's rest position from the model's origin.
    Vec3 BoneOrigin(int bone) const
    {
        Vec3 at;
        for (int b = bone; b >= 0; b = bones[static_cast<std::size_t>(b)].parent)
            at = at + bones[static_cast<std::size_t>(b)].position;
        return at;
    }
};

} // namespace Artgen
