#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Loomwork::Camera
{

class CameraController;
class CameraMotor;

// What a camera motor does: computes where the camera stands and which way it looks. Each type
// updates itself every frame, whether or not its motor is the one the controller follows.
class ICameraMotorType : public Engine::Component
{
    ENGINE_COMPONENT(ICameraMotorType, Engine::Component)

public:
    static constexpr std::string_view NAME = "ICameraMotor";

    enum class Projection : std::int32_t
    {
        Orthographic = 0,
        Perspective = 1
    };

    Engine::Ref<CameraMotor> cameraMotor;
    bool setCameraProperties = false;
    Projection projection = Projection::Perspective;
    float cameraSize = 5.0f;   // half the vertical view, metres (orthographic)
    float fieldOfView = 60.0f; // degrees (perspective)

    void Initialize(CameraMotor& motor);

    virtual void EnableMotor() {}
    virtual void DisableMotor() {}
    virtual void UpdateMotor() {}
    virtual Engine::Vector3 GetPosition(CameraController& camera, bool withoutSmoothing);
    virtual Engine::Vector3 GetDirection(CameraController& camera, bool withoutSmoothing);
    virtual bool UseSmoothPosition() { return true; }
    virtual bool UseSmoothRotation() { return true; }

    void OnFrame() override { UpdateMotor(); }

    static void Reflect(Engine::TypeBuilder<ICameraMotorType>& type);

protected:
    // Only concrete motor types are made.
    ICameraMotorType() = default;
};

} // namespace Loomwork::Camera
