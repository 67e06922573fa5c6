/*
 * Sets the switches of an orbiting motor and, when asked, eases its target and pivot offsets to
 * new values over game time. InstantExecute writes the switches and returns true if nothing is
 * left to do; when an offset has to change it returns false, which leaves the blend to Execute.
 * Both go through FindMotor, so the switches take effect in full at the start, before any offset
 * moves.
 */
#include "loomwork/camera/ActionAdventureCamera.h"

#include "engine/math/Mathf.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "loomwork/camera/CameraActionSupport.h"
#include "loomwork/camera/CameraMotorTypeAdventure.h"

namespace Loomwork::Camera
{

// Looking up the motor also writes the three switches to it, so a call changes the motor even
// though the action itself stays const. Repeated calls just write the same values again. Without a
// controller, or with a missing motor or one of another type, it returns nullptr and writes
// nothing.
CameraMotorTypeAdventure* ActionAdventureCamera::FindMotor() const
{
    CameraMotorTypeAdventure* motor =
        CameraActionSupport::ChooseMotorType<CameraMotorTypeAdventure>(mainCameraMotor, cameraMotor);
    if (motor != nullptr)
    {
        motor->allowOrbitInput = allowOrbitInput;
        motor->allowZoom = allowZoom;
        motor->avoidWallClip = avoidWallClip;
    }
    return motor;
}

float ActionAdventureCamera::Fraction(double elapsed) const
{
    // No time to take (or a negative one) means there already.
    if (duration <= 0.0f)
        return 1.0f;
    // With a duration of 0.2, 0.05 seconds in gives 0.25, while 0.3 seconds in gives 1.5, clamped
    // to 1 so a late frame can't carry the offsets past their goal.
    return Engine::Mathf::Clamp01(static_cast<float>(elapsed / static_cast<double>(duration)));
}

bool ActionAdventureCamera::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    const CameraMotorTypeAdventure* motor = FindMotor();
    return motor == nullptr || (!changeTargetOffset && !changePivotOffset);
}

Engine::Routine ActionAdventureCamera::Execute(Target target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    CameraMotorTypeAdventure* found = FindMotor();
    if (found != nullptr && (changeTargetOffset || changePivotOffset))
    {
        // Raw pointers must not be kept across the frame waits below, as the motor or the action
        // may be destroyed meanwhile; both are fetched again from these references on each pass.
        const Engine::Ref<CameraMotorTypeAdventure> motor(found);
        const Engine::Ref<ActionAdventureCamera> self(this);
        // The starting offsets are taken once, before the first write. Reading them anew on each
        // pass would blend from a value already moved and bend the even motion.
        const Engine::Vector3 fromTarget = found->targetOffset;
        const Engine::Vector3 fromPivot = found->pivotOffset;
        const double start = Engine::Time::GameTime();
        // Reads the action's own fields each step, so a destroyed action or motor ends the change
        // where it stands.
        for (;;)
        {
            ActionAdventureCamera* action = self.Get();
            CameraMotorTypeAdventure* adventure = motor.Get();
            if (action == nullptr || adventure == nullptr)
                break;
            const float t = action->Fraction(Engine::Time::GameTime() - start);
            if (action->changeTargetOffset)
                adventure->targetOffset = Engine::Vector3::Lerp(fromTarget, action->targetOffset, t);
            if (action->changePivotOffset)
                adventure->pivotOffset = Engine::Vector3::Lerp(fromPivot, action->pivotOffset, t);
            // Tested after the offsets are written, so the pass with t at 1 still puts them on
            // their goal. A duration of 0 gets there in the first pass, without waiting a frame.
            if (t >= 1.0f)
                break;
            co_yield Engine::WaitFrame{};
        }
    }
    co_yield 0;
}

void ActionAdventureCamera::Reflect(Engine::TypeBuilder<ActionAdventureCamera>& type)
{
    type.Name("Loomwork.Camera.ActionAdventureCamera")
        .Base<Core::IAction>()
        .Field("mainCameraMotor", &ActionAdventureCamera::mainCameraMotor)
        .Field("cameraMotor", &ActionAdventureCamera::cameraMotor)
        .Field("allowOrbitInput", &ActionAdventureCamera::allowOrbitInput)
        .Field("allowZoom", &ActionAdventureCamera::allowZoom)
        .Field("avoidWallClip", &ActionAdventureCamera::avoidWallClip)
        .Field("changeTargetOffset", &ActionAdventureCamera::changeTargetOffset)
        .Field("changePivotOffset", &ActionAdventureCamera::changePivotOffset)
        .Field("duration", &ActionAdventureCamera::duration)
        .Field("targetOffset", &ActionAdventureCamera::targetOffset)
        .Field("pivotOffset", &ActionAdventureCamera::pivotOffset);
}

} // namespace Loomwork::Camera
