#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/camera/ICameraMotorType.h"

namespace Loomwork::Camera
{

// A place the camera can be driven from; its motor type (on the same scene object) decides how.
// The motor marked main, the last one created, is MAIN_MOTOR for actions that name no motor.
class CameraMotor : public Engine::Component
{
    ENGINE_COMPONENT(CameraMotor, Engine::Component)

public:
    bool isMainCameraMotor = false;
    Engine::Ref<ICameraMotorType> cameraMotorType;

    // The main motor of the current world, or nullptr.
    static CameraMotor* MAIN_MOTOR();

    ICameraMotorType* GetMotorType() const { return cameraMotorType.Get(); }

    void OnCreated() override;

    static void Reflect(Engine::TypeBuilder<CameraMotor>& type);
};

} // namespace Loomwork::Camera
