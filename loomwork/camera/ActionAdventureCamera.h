#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Camera
{

class CameraMotorTypeAdventure;

// Tunes an orbiting motor (the main one with `mainCameraMotor`): turning, zooming and wall
// avoidance on or off, and, when asked, new target and pivot offsets reached over `duration`
// seconds of game time (0 or less: at once). The list goes on once the offsets are there.
class ActionAdventureCamera : public Core::IAction
{
    ENGINE_COMPONENT(ActionAdventureCamera, Core::IAction)

public:
    bool mainCameraMotor = false;
    Engine::Ref<CameraMotor> cameraMotor;
    bool allowOrbitInput = true;
    bool allowZoom = true;
    bool avoidWallClip = true;
    bool changeTargetOffset = false;
    bool changePivotOffset = false;
    float duration = 0.2f; // seconds
    Engine::Vector3 targetOffset;
    Engine::Vector3 pivotOffset;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionAdventureCamera>& type);

private:
    CameraMotorTypeAdventure* FindMotor() const;
    // How far the offsets are along their change, `elapsed` seconds in.
    float Fraction(double elapsed) const;
};

} // namespace Loomwork::Camera
