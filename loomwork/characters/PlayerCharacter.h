#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/services/WorldScopedValue.h"
#include "loomwork/characters/Character.h"
#include "loomwork/core/services/EventSystemManager.h"

namespace Engine
{
class Camera;
}

namespace Loomwork::Characters
{

// The character the player steers: every frame it turns the touch stick or the keys (or the
// pointer) into a movement request for its motor, smoothed, and for the directional scheme turned
// by the camera's heading, so pushing up always walks away from the camera.
class PlayerCharacter : public Character
{
    ENGINE_COMPONENT(PlayerCharacter, Character)

public:
    enum class INPUT_TYPE : std::int32_t
    {
        PointAndClick = 0,
        Directional = 1,
        FollowPointer = 2,
        SideScrollX = 3,
        SideScrollZ = 4,
        TankControl = 5,
    };
    enum class MOUSE_BUTTON : std::int32_t
    {
        LeftClick = 0,
        RightClick = 1,
        MiddleClick = 2,
        None = -1,
    };

    static constexpr std::string_view AXIS_H = "Horizontal";
    static constexpr std::string_view AXIS_V = "Vertical";
    static constexpr Engine::Vector3 PLANE{1.0F, 0.0F, 1.0F};
    static constexpr std::string_view PLAYER_ID = "player";
    // Below this squared length both the wanted and the smoothed input count as released.
    static constexpr float STOP_THRESHOLD = 0.05F;
    static constexpr std::int32_t SPACE_KEY = 32;
    // Follow-pointer: a pointer nearer the player than this does not move it; a farther one moves
    // it towards the pointer at most this step per frame's request.
    static constexpr float FOLLOW_POINTER_DEADZONE = 0.05F;
    static constexpr float FOLLOW_POINTER_STEP = 1.0F;

    // The placement the next scene's player takes (inactive: none pending). Each world has its own.
    struct PlacementTag;
    static inline Engine::WorldScopedValue<OnLoadSceneData, PlacementTag> ON_LOAD_SCENE_DATA;

    INPUT_TYPE inputType = INPUT_TYPE::Directional;
    MOUSE_BUTTON mouseButtonMove = MOUSE_BUTTON::LeftClick;
    std::uint32_t mouseLayerMask = 0xFFFFFFFFU;
    bool invertAxis = false;
    std::int32_t jumpKey = SPACE_KEY;
    // This frame's pointer is over a UI element.
    bool uiConstrained = false;
    Engine::Ref<Engine::Camera> cacheCamera;
    // The smoothed movement input; camera-local for the directional scheme.
    Engine::Vector3 direction;
    Engine::Vector3 directionVelocity;
    bool useAcceleration = true;
    float acceleration = 4.0F; // per second while input is held: smoothing time 1/4 s
    float deceleration = 2.0F; // per second once released: smoothing time 1/2 s
    bool forceDisplayTouchstick = false;

    // The camera-hook's camera, else the main camera or any camera (remembered); nothing, with an
    // error line, when there is none.
    Engine::Camera* GetMainCamera();
    // The smoothing starts over from this input.
    void ForceDirection(const Engine::Vector3& forceDirection);
    void ComputeMovement(const Engine::Vector3& target);
    void UpdateUIConstraints();

    std::string GetUniqueCharacterID() const override { return std::string(PLAYER_ID); }

    void OnCreated() override;
    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<PlayerCharacter>& type);

protected:
    virtual void UpdatePlayerCharacter();
    virtual void UpdateInputDirectional();
    virtual void UpdateInputTank();
    virtual void UpdateInputPointClick();
    virtual void UpdateInputFollowPointer();
    virtual void UpdateInputSideScroll(const Engine::Vector3& axis);

    bool LimitsLoadToProfileLoads() const override { return true; }

private:
    // Where this frame's stick-or-keys input comes from.
    struct RawInput
    {
        Engine::Vector2 stick;
        bool fromStick = false;
    };
    bool UsesTouchStick() const;
    RawInput ReadRawInput();

    // The UI service the pointer schemes ask; empty until a pointer scheme first needs it.
    Engine::Ref<Core::EventSystemManager> uiService;
};

} // namespace Loomwork::Characters
