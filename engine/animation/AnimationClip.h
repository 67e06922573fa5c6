#pragma once

#include <string>
#include <vector>

#include "engine/animation/KeyframeTrack.h"
#include "engine/assets/AnimationData.h"
#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// The curves of one bone, named as its scene object is; an empty track leaves that part of the
// pose to the other clips (or to the bone's rest pose).
struct BoneTrack
{
    std::string bone;
    KeyframeTrack position; // local position, 3 numbers per key
    KeyframeTrack rotation; // local rotation as a quaternion x, y, z, w
    KeyframeTrack scale;    // local scale, 3 numbers per key
    // The blend shape weights of the skinned mesh on the bone's object: one number per shape
    // (by shape index, from the first) per key, as a model file keys a mesh's morph weights.
    KeyframeTrack blendShapeWeights;

    // Shapes keyed by blendShapeWeights (0 when it is empty or its values do not divide evenly).
    int BlendShapeCount() const;

    static void Reflect(TypeBuilder<BoneTrack>& type);
};

// A number the clip animates besides the bones (foot planting weights "IK_leftFoot" and
// "IK_rightFoot"): the animator reports it as the float parameter of that name.
struct ParameterCurve
{
    std::string parameter;
    KeyframeTrack curve; // 1 number per key

    static void Reflect(TypeBuilder<ParameterCurve>& type);
};

// A call made when playback passes `time` (seconds into the clip): the method `functionName` of
// the components on the animated model, with `floatParameter`.
struct ClipEvent
{
    float time = 0.0F;
    std::string functionName;
    float floatParameter = 0.0F;

    static void Reflect(TypeBuilder<ClipEvent>& type);
};

// A piece of skeletal animation: bone curves, parameter curves and events over `length` seconds.
// Looping clips wrap their time; others hold the last pose.
//
// The bone curves usually come from a model file: `model` names the model (a resource path such
// as "Characters/Hero") and `animation` one of its animations, whose channels become the tracks
// (by node name) on first use. Parameter curves and events are written in the clip either way.
class AnimationClip : public DataAsset
{
public:
    std::string model;
    std::string animation;
    bool loop = false;
    // Seconds; 0 means "until the last key".
    float length = 0.0F;
    std::vector<BoneTrack> tracks;
    std::vector<ParameterCurve> curves;
    std::vector<ClipEvent> events;

    // The playing length: `length`, or the last key time when that is 0.
    float GetLength() const;
    bool IsLooping() const { return loop; }

    // Reads the model's animation when one is named and makes sampling fast (evenly spaced
    // keys); done on first use, again after MarkChanged.
    void Prepare() const;
    void MarkChanged() { prepared = false; }

    // The tracks of a model file's animation: one per animated node, its position, rotation,
    // scale and morph weight channels with their keys as the file has them.
    void ImportAnimation(const AnimationData& data);

    // Where in the clip a playhead `time` seconds from its start is: wrapped for looping clips,
    // held at the ends otherwise.
    float LocalTime(double time) const;

    // After Prepare: the track whose key times every bone track of the clip shares (baked clips
    // key every channel on the same frames), or nullptr. One look-up then serves all of them;
    // blend shape weights look their keys up on their own.
    const KeyframeTrack* GetSharedKeys() const { return sharedKeys; }

    void CheckContent(std::vector<ReadError>& problems) const override;

    static void Reflect(TypeBuilder<AnimationClip>& type);

private:
    mutable const KeyframeTrack* sharedKeys = nullptr;
    mutable float keyedLength = -1.0F; // the last key time, once known
    mutable bool prepared = false;
    mutable bool imported = false;
};

} // namespace Engine
