/*
 * Hands the camera module's reflected types to the engine's type registry through one function.
 * The types are listed by hand in four calls: the shared camera classes with the motor base first,
 * then the concrete motor types, then the actions. A new camera type needs both its header
 * included here and an entry in one of the lists, or this function will not register it.
 */
#include "loomwork/camera/CameraTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "loomwork/camera/ActionAdventureCamera.h"
#include "loomwork/camera/ActionCameraChange.h"
#include "loomwork/camera/ActionCameraChangeVariable.h"
#include "loomwork/camera/ActionCameraCullingMask.h"
#include "loomwork/camera/ActionCameraDamping.h"
#include "loomwork/camera/ActionCameraRotate.h"
#include "loomwork/camera/ActionCameraShakeBurst.h"
#include "loomwork/camera/ActionCameraShakeSustain.h"
#include "loomwork/camera/ActionFPSCamera.h"
#include "loomwork/camera/ActionFixedCamera.h"
#include "loomwork/camera/ActionFollowCamera.h"
#include "loomwork/camera/ActionRailwayCamera.h"
#include "loomwork/camera/ActionTargetCamera.h"
#include "loomwork/camera/CameraController.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/camera/CameraMotorTypeAdventure.h"
#include "loomwork/camera/CameraMotorTypeFirstPerson.h"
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
    // ICameraMotorType is listed although its constructor is protected and only derived motors are
    // made; it goes in one call ahead of motors such as CameraMotorTypeFixed that derive from it.
    Engine::RegisterTypes<CameraShake, CameraSmoothTime, CameraController, CameraMotor, ICameraMotorType>();
    Engine::RegisterTypes<CameraMotorTypeFixed, CameraMotorTypeFollow, CameraMotorTypeTarget,
                          CameraMotorTypeTween, CameraMotorTypeRailway, CameraMotorTypeAdventure,
                          CameraMotorTypeFirstPerson>();
    Engine::RegisterTypes<ActionCameraChange, ActionCameraDamping, ActionCameraShakeBurst,
                          ActionCameraShakeSustain, ActionCameraChangeVariable, ActionCameraCullingMask,
                          ActionCameraRotate, ActionAdventureCamera, ActionFPSCamera>();
    Engine::RegisterTypes<ActionFixedCamera, ActionFollowCamera, ActionRailwayCamera, ActionTargetCamera>();
}

} // namespace Loomwork::Camera
