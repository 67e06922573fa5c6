#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Loomwork::Camera
{

// The moving point of a motor that slides away from where it is placed (rail, tween): a child
// object "Motor Head" made when the motor is created unless content already names one.
class MotorHead
{
public:
    static constexpr std::string_view NAME = "Motor Head";

    static void Ensure(Engine::Component& motorType, Engine::Ref<Engine::Transform>& head);
    // Where the camera stands and looks from: the head, or the motor itself when it has none.
    static Engine::Transform& Viewpoint(Engine::Component& motorType,
                                        const Engine::Ref<Engine::Transform>& head);
};

} // namespace Loomwork::Camera
