/*
 * Gathers the reflected types of the camera module, from shakes and damping to motors and actions,
 * into three registration calls behind one function, so that start-up code needs no knowledge of
 * the single classes.
 */
#include "loomwork/camera/CameraTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "loomwork/camera/ActionCameraChange.h"
#include "loomwork/camera/ActionCameraDamping.h"
#include "loomwork/camera/ActionCameraShakeBurst.h"
#include "loomwork/camera/ActionCameraShakeSustain.h"
#include "loomwork/camera/CameraController.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/camera/CameraMotorTypeAdventure.h"
#include "loomwork/camera/CameraMotorTypeFixed.h"
#include "loomwork/camera/CameraMotorTypeFollow.h"
#include "loomwork/camera/CameraMotorTypeRailway.h"
#include "loomwork/camera/CameraMotorTypeTarget.h"
#include "loomwork/camera/CameraMotorTypeTween.h"
#include "loomwork/camera/CameraShake.h"
#include "loomwork/camera/CameraSmoothTime.h"
#include "loomwork/camera/ICameraMotorType.h"

namespace Loomwork::Camera
{

void RegisterCameraTypes()
{
    Engine::RegisterTypes<CameraShake, CameraSmoothTime, CameraController, CameraMotor, ICameraMotorType>();
    // The concrete motor types follow the interface registered above, which the target and tween
    // motors name as their base in Reflect. A new motor type has to be added to this list by hand,
    // since nothing here discovers it.
    Engine::RegisterTypes<CameraMotorTypeFixed, CameraMotorTypeFollow, CameraMotorTypeTarget,
                          CameraMotorTypeTween, CameraMotorTypeRailway, CameraMotorTypeAdventure>();
    Engine::RegisterTypes<ActionCameraChange, ActionCameraDamping, ActionCameraShakeBurst,
                          ActionCameraShakeSustain>();
}

} // namespace Loomwork::Camera
