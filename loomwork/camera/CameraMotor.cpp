/*
 * Keeps the main motor in a slot of the current world's services and ties each motor to its type.
 * OnCreated fills the slot that MAIN_MOTOR reads, then settles the motor type and initializes it.
 */
#include "loomwork/camera/CameraMotor.h"

#include "engine/render/Camera.h"
#include "engine/services/WorldServices.h"

namespace Loomwork::Camera
{
namespace
{

struct MainMotorSlot
{
    Engine::Ref<CameraMotor> motor;
};

} // namespace

CameraMotor* CameraMotor::MAIN_MOTOR()
{
    return Engine::WorldServices::Current().Get<MainMotorSlot>().motor.Get();
}

void CameraMotor::OnCreated()
{
    if (isMainCameraMotor)
        Engine::WorldServices::Current().Get<MainMotorSlot>().motor = Engine::Ref<CameraMotor>(this);
    // A type assigned beforehand wins; the lookup on the same object steps in when none is set. It
    // has to come before Initialize, which is called on the result.
    if (cameraMotorType.Get() == nullptr)
        cameraMotorType = Engine::Ref<ICameraMotorType>(GetComponent<ICameraMotorType>());
    if (ICameraMotorType* type = cameraMotorType.Get())
        type->Initialize(*this);
    // A motor may carry a camera to preview its view; only the main camera draws.
    if (Engine::Camera* preview = GetComponent<Engine::Camera>())
        preview->SetEnabled(false);
}

void CameraMotor::Reflect(Engine::TypeBuilder<CameraMotor>& type)
{
    type.Name("Loomwork.Camera.CameraMotor")
        .Field("isMainCameraMotor", &CameraMotor::isMainCameraMotor)
        .Field("cameraMotorType", &CameraMotor::cameraMotorType);
}

} // namespace Loomwork::Camera
