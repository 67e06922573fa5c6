/*
 * Turns a character's motion into what its model shows. In each frame with a visible model,
 * OnFrame advances the animation layers, eases the model's extra rotation and sends smoothed
 * speeds, flags and the ground normal to the animator in one batch; OnAfterFrame may then adjust
 * bones. Cues such as a jump or a landing set triggers directly or push a spring that the next
 * updates draw back. Gesture and state calls are passed to CharacterAnimation and do nothing
 * without one. OnCreated has to run first, since it fills the hash and slot tables that the batch
 * relies on.
 */
#include "loomwork/characters/CharacterAnimator.h"

#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/content/ObjectCopier.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharacterAnimatorEvents.h"

namespace Loomwork::Characters
{

namespace
{

constexpr float MOVE_FORWARD_SMOOTH = 0.1F; // seconds, as every smoothing time below
constexpr float MOVE_SIDES_SMOOTH = 0.2F;
constexpr float TURN_SMOOTH = 0.1F;
constexpr float MOVEMENT_SMOOTH = 0.1F;
constexpr float GROUNDED_SMOOTH = 0.1F;
constexpr float SLIDING_SMOOTH = 0.1F;
constexpr float DASHING_SMOOTH = 0.05F;
constexpr float VERTICAL_SMOOTH = 0.2F;
constexpr float LAND_FORCE_SMOOTH = 2.0F;
constexpr float MODEL_YAW_SMOOTH = 0.2F;
// A run speed this small cannot scale the speeds: they are written as standing still.
constexpr float RUN_SPEED_EPSILON = 1e-4F;

bool IsAbout(float value, float target)
{
    return std::fabs(value - target) < 1e-5F;
}

// A plain function for modelTurn and velocityTurn, whose Get takes a function followed by its
// arguments.
Engine::Quaternion EulerOf(float pitchX, float yawY, float rollZ)
{
    return Engine::Quaternion::Euler(pitchX, yawY, rollZ);
}

// A bone as another model may know it: by its humanoid part when it plays one, else by name.
struct BoneKey
{
    // -1 marks a bone that plays no humanoid part; BoneFor then goes by its name alone.
    std::int32_t humanoid = -1;
    std::string name;
};

// Something attached to a bone of the old model (a sword in the hand): every object below a bone
// that is not itself one of the model's bones. Its local pose is kept, and the bones from its own
// up to the root say where it goes on a model that lacks the first of them.
struct Attachment
{
    // Held as a reference that can be tested, because Reattach has to cope with an object that is
    // gone by then.
    Engine::Ref<Engine::Transform> object;
    Engine::Vector3 localPosition;
    Engine::Quaternion localRotation;
    Engine::Vector3 localScale;
    std::vector<BoneKey> bones; // its bone first, then that bone's parents
};

// The skeleton maps parts to bones, so the reverse is found by trying the parts in turn until one
// gives this bone; -1 when none does.
std::int32_t HumanoidPartOf(const Engine::Skeleton& skeleton, std::int32_t boneIndex)
{
    if (!skeleton.IsHumanoid())
        return -1;
    for (int number = 0; number < Engine::HUMANOID_BONE_COUNT; ++number)
    {
        if (skeleton.GetHumanoidBoneIndex(static_cast<Engine::HumanoidBone>(number)) == boneIndex)
            return number;
    }
    return -1;
}

std::vector<Attachment> CollectAttachments(const Engine::Skeleton& skeleton)
{
    // The whole set of bones is gathered first, so the test on children below can tell a bone from
    // an attachment whatever the order of the indices.
    std::unordered_set<const Engine::Transform*> bones;
    for (std::size_t i = 0; i < skeleton.BoneCount(); ++i)
        bones.insert(skeleton.GetBone(i));
    std::vector<Attachment> attachments;
    for (std::size_t i = 0; i < skeleton.BoneCount(); ++i)
    {
        const Engine::Transform* bone = skeleton.GetBone(i);
        if (bone == nullptr)
            continue;
        for (Engine::Transform* child : bone->GetChildren())
        {
            // Child bones belong to the skeleton and stay with it. An object already due for
            // destruction is left to go with the old model.
            if (bones.contains(child) || child->GetGameObject().IsDestroyRequested())
                continue;
            // Only the object directly below the bone is recorded; what hangs beneath that object
            // moves along with it.
            Attachment attachment{Engine::Ref<Engine::Transform>(child),
                                  child->GetLocalPosition(),
                                  child->GetLocalRotation(),
                                  child->GetLocalScale(),
                                  {}};
            // An object on a hand records the hand, then the arm and so on up to the root, whose
            // negative parent index ends the loop.
            for (auto index = static_cast<std::int32_t>(i); index >= 0; index = skeleton.GetParent(index))
            {
                attachment.bones.push_back(
                    {HumanoidPartOf(skeleton, index), skeleton.GetBoneName(static_cast<std::size_t>(index))});
            }
            attachments.push_back(std::move(attachment));
        }
    }
    return attachments;
}

// The new model's bone for an attachment: the same humanoid part or the same name, else the
// nearest of the old bone's parents the new model has, else the model itself.
Engine::Transform& BoneFor(const Attachment& attachment, Engine::Animator& model)
{
    const Engine::Skeleton& skeleton = model.GetSkeleton();
    // The keys run from the attachment's own bone outwards, and both tests are made on one before
    // going to the next. If the new model lacks the hand but has the arm, the object ends up on
    // the arm.
    for (const BoneKey& key : attachment.bones)
    {
        // The humanoid part is tried before the name because it still matches when the two models
        // name their bones differently.
        if (key.humanoid >= 0 && skeleton.IsHumanoid())
        {
            if (Engine::Transform* bone =
                    skeleton.GetHumanoidBone(static_cast<Engine::HumanoidBone>(key.humanoid)))
                return *bone;
        }
        if (const std::int32_t index = skeleton.FindBone(key.name); index >= 0)
        {
            if (Engine::Transform* bone = skeleton.GetBone(static_cast<std::size_t>(index)))
                return *bone;
        }
    }
    return model.GetTransform();
}

void Reattach(const Attachment& attachment, Engine::Transform& parent)
{
    // If the object is gone or the new parent is refused, nothing is written and the object's pose
    // stays as it was.
    Engine::Transform* object = attachment.object.Get();
    if (object == nullptr || !object->SetParent(&parent, false))
        return;
    // The recorded local pose is written again after the move, so a sword sits in the new hand as
    // it sat in the old one, even after hanging on the character in between.
    object->SetLocalPosition(attachment.localPosition);
    object->SetLocalRotation(attachment.localRotation);
    object->SetLocalScale(attachment.localScale);
}

} // namespace

// ---- AnimFloat

float CharacterAnimator::AnimFloat::Get(float target, float smooth)
{
    return Get(target, smooth, Engine::Time::DeltaTime());
}

float CharacterAnimator::AnimFloat::Get(float target, float smooth, float deltaTime)
{
    // The first call takes the target as it is, so a new character does not blend in from 0.
    if (!setup)
    {
        setup = true;
        value = target;
        velocity = 0.0F;
    }
    else if (value == target && velocity == 0.0F && deltaTime > 0.0F)
    {
        // At rest on the target, as SmoothDamp itself leaves it (most values rest most of the time).
        value = target;
        velocity = 0.0F;
    }
    else
    {
        // SmoothDamp keeps the current rate of change in `velocity` between calls, so value and
        // velocity belong together and have to be reset together.
        value = Engine::Mathf::SmoothDamp(value, target, velocity, smooth, deltaTime);
    }
    // A value fading towards 0 is cut off here instead of lingering as a tiny remainder.
    if (std::fabs(value) < FLOAT_ERROR_MARGIN)
        value = 0.0F;
    return value;
}

void CharacterAnimator::AnimFloat::Set(float newValue)
{
    // Without this flag, a first Get after Set would replace the new value with its target and the
    // cue would be lost.
    setup = true;
    value = newValue;
    velocity = 0.0F;
}

// ---- parameters

CharacterAnimator::AnimFloat& CharacterAnimator::Param(std::int32_t hash)
{
    // An unlisted hash falls through to the first spring, so a new smoothed parameter has to be in
    // paramHashes before its hash is used here.
    for (std::size_t i = 0; i < SMOOTHED_COUNT; ++i)
    {
        if (paramHashes[i] == hash)
            return paramValues[i];
    }
    // Only the twelve smoothed hashes are asked for.
    return paramValues[0];
}

const CharacterAnimator::AnimFloat* CharacterAnimator::GetParamValue(std::int32_t hash) const
{
    for (std::size_t i = 0; i < SMOOTHED_COUNT; ++i)
    {
        if (paramHashes[i] == hash)
            return &paramValues[i];
    }
    return nullptr;
}

void CharacterAnimator::UpdateParameters(Engine::Animator& model, Character& owner,
                                         const Engine::Vector3& modelVelocity)
{
    const Character::State& state = owner.GetCharacterState();
    const float runSpeed = owner.characterLocomotion.runSpeed;
    // A run speed of (nearly) 0 would make 0/0 and the NaN would stay in the springs for good.
    const float scale = runSpeed > RUN_SPEED_EPSILON ? 1.0F / runSpeed : 0.0F;
    // Speeds are written as a share of the run speed: 2 units per second with a run speed of 4
    // gives 0.5.
    const float forward = modelVelocity.z * scale;
    const float sides = modelVelocity.x * scale;
    // One frame's step for every spring (no game code runs in between); the values reach the
    // animator together.
    const float deltaTime = Engine::Time::DeltaTime();
    // `values` and paramSlots share their index. The one place beyond the springs is for the time
    // scale, which is written without smoothing.
    std::array<float, SMOOTHED_COUNT + 1> values{};
    auto smooth = [&](Smoothed index, float target, float smoothTime)
    { values[index] = paramValues[index].Get(target, smoothTime, deltaTime); };
    smooth(MOVE_FORWARD, forward, MOVE_FORWARD_SMOOTH);
    smooth(MOVE_SIDES, sides, MOVE_SIDES_SMOOTH);
    smooth(MOVE_TURN, state.pivotSpeed, TURN_SMOOTH);
    // The length of the planar movement: 0.3 forward and 0.4 to the side give 0.5. Height plays no
    // part in it.
    smooth(MOVEMENT, std::sqrt(forward * forward + sides * sides), MOVEMENT_SMOOTH);
    smooth(IS_GROUNDED, state.isGrounded, GROUNDED_SMOOTH);
    smooth(IS_SLIDING, state.isSliding, SLIDING_SMOOTH);
    smooth(IS_DASHING, state.isDashing, DASHING_SMOOTH);
    smooth(VERTICAL_SPEED, state.verticalSpeed, VERTICAL_SMOOTH);
    // The target is a constant 0: OnLand pushes this spring up, and this line lets the force die
    // away slowly.
    smooth(LAND_FORCE, 0.0F, LAND_FORCE_SMOOTH);

    // An animator on unscaled time gets 1 in place of the game's time scale. The coefficient
    // applies either way: a time scale of 0.5 with a coefficient of 2 writes 1.
    const float timeScale =
        model.updateMode == Engine::AnimatorUpdateMode::UnscaledTime ? 1.0F : Engine::Time::TimeScale();
    values[TIME_SCALE] = timeScale * timeScaleCoefficient;

    // Off the ground, or with a grounded value short of 1, the normal eases back to straight up.
    // On the ground it is turned by the inverse of the owner's rotation into the character's own
    // axes, so a slope rising ahead gives the same numbers whichever way the character faces.
    Engine::Vector3 normal = Engine::Vector3::Up();
    if (IsAbout(state.isGrounded, 1.0F))
        normal = ownerInverse.Get([](const Engine::Quaternion& rotation)
                                  { return Engine::Quaternion::Inverse(rotation); },
                                  owner.GetTransform().GetRotation()) *
                 state.normal;
    smooth(NORMAL_X, normal.x, NORMAL_SMOOTH);
    smooth(NORMAL_Y, normal.y, NORMAL_SMOOTH);
    smooth(NORMAL_Z, normal.z, NORMAL_SMOOTH);
    model.SetFloats(paramSlots, values);
}

// ---- creation and the frame

void CharacterAnimator::OnCreated()
{
    // The place of a hash here is its Smoothed index. UpdateParameters writes by index while Param
    // finds the same spring by hash, so this order and the enumeration have to change together or
    // values reach the wrong parameter.
    paramHashes = {HASH_MOVE_FORWARD_SPEED, HASH_MOVE_SIDES_SPEED, HASH_MOVE_TURN_SPEED, HASH_MOVEMENT_SPEED,
                   HASH_IS_GROUNDED,        HASH_IS_SLIDING,       HASH_IS_DASHING,      HASH_VERTICAL_SPEED,
                   HASH_NORMAL_X,           HASH_NORMAL_Y,         HASH_NORMAL_Z,        HASH_LAND_FORCE};
    paramValues = {};
    for (std::size_t i = 0; i < SMOOTHED_COUNT; ++i)
        paramSlots[i] = Engine::AnimatorFloatSlots(paramHashes[i]);
    // The time scale has slots but no spring, so the loop above does not cover it.
    paramSlots[TIME_SCALE] = Engine::AnimatorFloatSlots(HASH_TIME_SCALE);
    character = Engine::Ref<Character>(GetComponent<Character>());
    // An animator already set on the component is kept; the children are searched only when there
    // is none.
    if (!animator)
        animator = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    characterRotation = CharacterAnimatorRotation();
    if (Engine::Animator* model = animator.Get())
    {
        // Without a default state a null controller is passed on, and CharacterAnimation then
        // takes the model's own.
        CharacterState* state = defaultState.Get();
        characterAnimation = std::make_unique<CharacterAnimation>(
            model, state != nullptr ? state->GetRuntimeAnimatorController() : nullptr);
    }
}

void CharacterAnimator::OnFirstFrame()
{
    // OnDestroyed removes this listener again, so the character does not call a driver that is
    // gone.
    if (Character* owner = character.Get())
        owner->onLand.AddListener(this, &CharacterAnimator::OnLand);
}

void CharacterAnimator::ReportOnce(const char* error)
{
    // Compares addresses and not text, which fits the named constants passed in. The same error is
    // logged once until OnFrame finds both character and model and clears `reported`.
    if (reported == error)
        return;
    reported = error;
    Engine::Log::Error(error, this);
}

void CharacterAnimator::EnsureCompanions(Engine::Animator& model, Character& owner)
{
    // Called in each full frame, but it has work to do only while animEvents is empty: at the
    // start and after ChangeModel has reset it. An events component the model already carries is
    // used before a new one is added.
    if (!animEvents)
    {
        Engine::GameObject& object = model.GetGameObject();
        CharacterAnimatorEvents* events = object.GetComponent<CharacterAnimatorEvents>();
        if (events == nullptr)
            events = object.AddComponent<CharacterAnimatorEvents>();
        events->Setup(&owner);
        animEvents = Engine::Ref<CharacterAnimatorEvents>(events);
    }
}

void CharacterAnimator::UpdateModelRotation(Engine::Animator& model)
{
    if (RagdollActive())
        return;
    Engine::Transform& transform = model.GetTransform();
    const Engine::Quaternion current = transform.GetLocalRotation();
    // The yaw is read back from the model itself, so the easing starts from where the model really
    // stands even if something else has turned it.
    const float yaw =
        modelYaw.Get([](const Engine::Quaternion& rotation) { return rotation.EulerAngles().y; }, current);
    // Only the yaw is eased here; pitch and roll are taken over directly below. Angles go the
    // short way round: from 350 to 10 degrees is a turn of 20, not 340 back.
    const float smoothed =
        Engine::Mathf::SmoothDampAngle(yaw, characterRotation.y.value, rotationVelocity, MODEL_YAW_SMOOTH,
                                       Engine::Mathf::Infinity, Engine::Time::DeltaTime());
    const Engine::Quaternion& turn =
        modelTurn.Get(EulerOf, characterRotation.x.value, smoothed, characterRotation.z.value);
    // The same turn as last frame onto the rotation it gave: writing it again would change
    // nothing but the flags of the model and of every bone below it, so only the model's own
    // changed flag is raised.
    if (modelWritten.known && Engine::SameBits(modelWritten.given, turn) &&
        Engine::SameBits(modelWritten.stored, current))
    {
        transform.SetHasChanged(true);
        return;
    }
    transform.SetLocalRotation(turn);
    // The rotation is read back because the transform may not keep the exact bits it was given.
    // Next frame's check needs both: `given` to see whether the wanted turn has changed, `stored`
    // to see whether anything else has written to the model.
    modelWritten = {true, turn, transform.GetLocalRotation()};
}

void CharacterAnimator::OnFrame()
{
    Engine::Animator* model = animator.Get();
    // A hidden model stops the whole frame: layers, springs and rotation stand still and carry on
    // from there when it is shown again. Being tested first, it also keeps a hidden model from
    // causing error reports.
    if (model != nullptr && !model->GetGameObject().IsActiveInHierarchy())
        return;
    Character* owner = character.Get();
    if (owner == nullptr)
    {
        ReportOnce(EXC_NO_CHARACTER);
        return;
    }
    if (model == nullptr)
    {
        ReportOnce(EXC_NO_ANIMATOR);
        return;
    }
    reported = nullptr;
    EnsureCompanions(*model, *owner);
    if (characterAnimation)
        characterAnimation->Update();

    // Advanced before its angles are read, so the velocity below and the model's rotation use the
    // same values for this frame.
    characterRotation.Advance(static_cast<float>(Engine::Time::GameTime()));
    // Stays zero for a disabled or barely moving character, which lets the speeds ease back to 0.
    // Otherwise it is turned back by the extra yaw: with the model turned by 90 degrees, running
    // straight ahead reaches the animator as sideways movement.
    Engine::Vector3 velocity;
    const Engine::Vector3& forwardSpeed = owner->GetCharacterState().forwardSpeed;
    if (owner->IsEnabled() && forwardSpeed.Magnitude() >= FLOAT_ERROR_MARGIN)
        velocity = forwardSpeed;
    // The velocity as the model sees it: it may be turned away from the character's facing.
    const Engine::Vector3 modelVelocity =
        velocityTurn.Get(EulerOf, 0.0F, -characterRotation.y.value, 0.0F) * velocity;
    UpdateModelRotation(*model);
    UpdateParameters(*model, *owner, modelVelocity);
}

void CharacterAnimator::OnAfterFrame()
{
    // The override takes the place of the stiff body step instead of adding to it, so code that
    // sets one has to do that work itself if it is wanted.
    if (overrideLateUpdate)
    {
        overrideLateUpdate();
        return;
    }
    if (Engine::Animator* model = animator.Get(); model != nullptr && stiffBody)
        ApplyStiffBody(*model);
}

void CharacterAnimator::ApplyStiffBody(Engine::Animator& model) const
{
    // Hips and spine are both required; if either is missing, no bone is touched.
    Engine::Transform* hips = model.GetBoneTransform(Engine::HumanoidBone::Hips);
    Engine::Transform* spine = model.GetBoneTransform(Engine::HumanoidBone::Spine);
    if (hips == nullptr || spine == nullptr)
        return;
    // The inverse cancels the turn of the hips for the bones above. With an unrotated spine, hips
    // turned by 20 degrees are followed by 20 degrees back, and the upper body stays straight.
    spine->SetLocalRotation(spine->GetLocalRotation() *
                            Engine::Quaternion::Inverse(hips->GetLocalRotation()));
    // The upper chest is optional: a model without one keeps the rest rigid all the same.
    for (Engine::HumanoidBone bone :
         {Engine::HumanoidBone::Chest, Engine::HumanoidBone::UpperChest, Engine::HumanoidBone::Neck})
    {
        // Identity lines the bone up with its parent, dropping whatever local turn it had.
        if (Engine::Transform* transform = model.GetBoneTransform(bone))
            transform->SetLocalRotation(Engine::Quaternion::Identity());
    }
}

void CharacterAnimator::OnDestroyed()
{
    if (Character* owner = character.Get())
        owner->onLand.RemoveListeners(*this);
    // The graph is released before the model whose animator it drives; ChangeModel keeps to the
    // same order.
    characterAnimation.reset();
    if (Engine::Animator* model = animator.Get())
        Engine::Object::Destroy(&model->GetGameObject());
}

// ---- cues

void CharacterAnimator::Jump(std::int32_t jumpChain)
{
    if (Engine::Animator* model = animator.Get())
    {
        // The chain number is set before the trigger, so it is in place when the animator acts on
        // the jump.
        model->SetInteger(HASH_JUMP_CHAIN, jumpChain);
        model->SetTrigger(HASH_JUMP);
    }
}

void CharacterAnimator::Dash()
{
    // Puts the spring at 1 without easing in; from the next update on it follows state.isDashing
    // again.
    Param(HASH_IS_DASHING).Set(1.0F);
}

void CharacterAnimator::OnLand(float verticalSpeed)
{
    if (!useProceduralLanding)
        return;
    // Maps the impact speed onto 0 to 1: half of MAX_LAND_FORCE_SPEED gives 0.5, and anything
    // beyond the maximum counts as 1.
    const float force = Engine::Mathf::InverseLerp(0.0F, MAX_LAND_FORCE_SPEED, verticalSpeed);
    Param(HASH_LAND_FORCE).Set(force);
    if (Engine::Animator* model = animator.Get())
    {
        // The spring alone would reach the animator only with the next OnFrame, so the force is
        // also written directly to be there together with the trigger.
        model->SetFloat(HASH_LAND_FORCE, force);
        model->SetTrigger(HASH_LAND);
    }
}

// ---- ragdoll

bool CharacterAnimator::RagdollActive() const
{
    // Characters have no ragdoll yet, so none can be active.
    return false;
}

// ---- gestures

void CharacterAnimator::CrossFadeGesture(const Engine::AnimationClip* clip, float speed,
                                         const Engine::AvatarMask* avatarMask, float transitionIn,
                                         float transitionOut, bool skipIfRagdoll)
{
    if ((skipIfRagdoll && RagdollActive()) || !characterAnimation)
        return;
    // The order of the arguments changes on the way: speed comes early here and last in
    // CharacterAnimation, where the transitions are the fades. Speeds and fades are plain floats,
    // so the compiler would not notice a mix-up.
    characterAnimation->CrossFadeGesture(clip, avatarMask, transitionIn, transitionOut, speed);
}

void CharacterAnimator::CrossFadeGesture(const Engine::RuntimeAnimatorController* rtc, float speed,
                                         const Engine::AvatarMask* avatarMask, float transitionIn,
                                         float transitionOut, bool skipIfRagdoll,
                                         const std::vector<PlayableGesture::Parameter>& parameters)
{
    if ((skipIfRagdoll && RagdollActive()) || !characterAnimation)
        return;
    characterAnimation->CrossFadeGesture(rtc, avatarMask, transitionIn, transitionOut, speed, parameters);
}

void CharacterAnimator::PlayGesture(const Engine::AnimationClip* clip, float speed,
                                    const Engine::AvatarMask* avatarMask, float transitionIn,
                                    float transitionOut, bool skipIfRagdoll)
{
    if ((skipIfRagdoll && RagdollActive()) || !characterAnimation)
        return;
    characterAnimation->PlayGesture(clip, avatarMask, transitionIn, transitionOut, speed);
}

void CharacterAnimator::StopGesture(float transitionOut, bool skipIfRagdoll)
{
    if ((skipIfRagdoll && RagdollActive()) || !characterAnimation)
        return;
    characterAnimation->StopGesture(transitionOut);
}

// ---- states

void CharacterAnimator::SetState(const CharacterState* state, const Engine::AvatarMask* avatarMask,
                                 float weight, float time, float speed, std::int32_t layer,
                                 const std::vector<PlayableGesture::Parameter>& parameters)
{
    // States have no counterpart to skipIfRagdoll: an active ragdoll turns the call away in every
    // case.
    if (RagdollActive() || !characterAnimation)
        return;
    characterAnimation->SetState(state, avatarMask, weight, time, speed, layer, parameters);
}

void CharacterAnimator::SetState(const Engine::RuntimeAnimatorController* rtc,
                                 const Engine::AvatarMask* avatarMask, float weight, float time, float speed,
                                 std::int32_t layer, bool syncTime,
                                 const std::vector<PlayableGesture::Parameter>& parameters)
{
    if (RagdollActive() || !characterAnimation)
        return;
    characterAnimation->SetState(rtc, avatarMask, weight, time, speed, layer, syncTime, parameters);
}

void CharacterAnimator::SetState(const Engine::AnimationClip* clip, const Engine::AvatarMask* avatarMask,
                                 float weight, float time, float speed, std::int32_t layer)
{
    if (RagdollActive() || !characterAnimation)
        return;
    characterAnimation->SetState(clip, avatarMask, weight, time, speed, layer);
}

void CharacterAnimator::ResetState(float time, std::int32_t layer)
{
    if (RagdollActive() || !characterAnimation)
        return;
    characterAnimation->ResetState(time, layer);
}

void CharacterAnimator::ChangeStateWeight(std::int32_t layer, float weight)
{
    if (RagdollActive() || !characterAnimation)
        return;
    characterAnimation->ChangeStateWeight(layer, weight);
}

const CharacterState* CharacterAnimator::GetState(std::int32_t layer) const
{
    // Null stands both for a layer without a state and for having no animation graph object, so
    // callers cannot tell the two apart.
    return characterAnimation ? characterAnimation->GetState(layer) : nullptr;
}

void CharacterAnimator::ResetControllerTopology(Engine::RuntimeAnimatorController* runtimeController)
{
    if (RagdollActive() || !characterAnimation)
        return;
    // Rebuilding drops the running states and gestures, so callers have to set again those they
    // still need. A null controller rebuilds with the current one.
    characterAnimation->ChangeRuntimeController(runtimeController);
}

// ---- the model

void CharacterAnimator::ChangeModel(const Engine::GameObject* modelTemplate)
{
    if (modelTemplate == nullptr)
        return;
    // Taken now because characterAnimation is destroyed below; the new model goes on with the same
    // base controller, or with its own when this is null.
    Engine::RuntimeAnimatorController* controller =
        characterAnimation ? characterAnimation->GetRuntimeController() : nullptr;
    // Handed to the new model's events component at the end, so the lock's end time survives the
    // change; -1 when there is no component to ask.
    const double lockEnd = animEvents ? animEvents->GetLockEnd() : -1.0;
    // What hangs on the old bones leaves them before the model goes, held by the character
    // until the new model's bones take it.
    std::vector<Attachment> attachments;
    if (Engine::Animator* old = animator.Get())
    {
        attachments = CollectAttachments(old->GetSkeleton());
        for (const Attachment& attachment : attachments)
            Reattach(attachment, GetTransform());
    }
    characterAnimation.reset();
    if (Engine::Animator* old = animator.Get())
        Engine::Object::Destroy(&old->GetGameObject());
    // Cleared before the steps that can fail. If one of the returns below is taken, the component
    // has no model, and OnFrame reports that instead of using the old one.
    animator.Reset();
    animEvents.Reset();

    Engine::GameObject* instance = Engine::ObjectCopier::Instantiate(*modelTemplate, &GetTransform());
    if (instance == nullptr)
        return;
    instance->SetName(modelTemplate->GetName());
    // The copy is placed at the character's own origin, whatever pose the template had.
    instance->GetTransform().SetLocalPositionAndRotation(Engine::Vector3(), Engine::Quaternion::Identity());
    Engine::Animator* model = instance->GetComponent<Engine::Animator>();
    // Runs ahead of the null check, so attachments do not stay on the character when the new model
    // has no animator; they then hang on the root of the instance.
    for (const Attachment& attachment : attachments)
        Reattach(attachment, model != nullptr ? BoneFor(attachment, *model) : instance->GetTransform());
    if (model == nullptr)
        return;
    animator = Engine::Ref<Engine::Animator>(model);
    // Starts with the base controller alone: states and gestures of the old model are not carried
    // over.
    characterAnimation = std::make_unique<CharacterAnimation>(model, controller);
    if (Character* owner = character.Get())
    {
        // animEvents was reset above, so this call has to fill it before the next line goes
        // through it.
        EnsureCompanions(*model, *owner);
        animEvents->SetLockEnd(lockEnd);
    }
}

void CharacterAnimator::SetVisibility(bool visible)
{
    // Hiding works by deactivating the object, the same condition OnFrame tests, so the animation
    // pauses as well as the drawing.
    if (Engine::Animator* model = animator.Get())
        model->GetGameObject().SetActive(visible);
}

// ---- the extra rotation

void CharacterAnimator::SetRotation(const Engine::Quaternion& rotation)
{
    // Stamped with the same game clock that OnFrame passes to Advance; the setters and Advance
    // have to stay on one clock for their times to be comparable.
    characterRotation.SetQuaternion(rotation, static_cast<float>(Engine::Time::GameTime()));
}

void CharacterAnimator::SetRotationPitch(float value)
{
    characterRotation.SetPitch(value, static_cast<float>(Engine::Time::GameTime()));
}

void CharacterAnimator::SetRotationYaw(float value)
{
    characterRotation.SetYaw(value, static_cast<float>(Engine::Time::GameTime()));
}

void CharacterAnimator::SetRotationRoll(float value)
{
    characterRotation.SetRoll(value, static_cast<float>(Engine::Time::GameTime()));
}

Engine::Transform& CharacterAnimator::GetHeadTransform() const
{
    // Falls back to the character's own transform for a model that is absent, not humanoid or
    // without a head bone, so callers get a usable reference in each case.
    if (Engine::Animator* model = animator.Get(); model != nullptr && model->IsHuman())
    {
        if (Engine::Transform* head = model->GetBoneTransform(Engine::HumanoidBone::Head))
            return *head;
    }
    return GetTransform();
}

void CharacterAnimator::Reflect(Engine::TypeBuilder<CharacterAnimator>& type)
{
    type.Name("Loomwork.Characters.CharacterAnimator")
        .Field("animator", &CharacterAnimator::animator)
        .Field("defaultState", &CharacterAnimator::defaultState)
        .Field("stiffBody", &CharacterAnimator::stiffBody)
        .Field("useProceduralLanding", &CharacterAnimator::useProceduralLanding)
        .Field("autoInitializeRagdoll", &CharacterAnimator::autoInitializeRagdoll)
        .Field("timeScaleCoefficient", &CharacterAnimator::timeScaleCoefficient);
}

} // namespace Loomwork::Characters
