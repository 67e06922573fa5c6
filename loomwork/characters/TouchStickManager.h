#pragma once

#include <cstdint>
#include <string_view>

#include "engine/events/Connection.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/services/WorldScopedValue.h"
#include "loomwork/characters/TouchStick.h"
#include "loomwork/core/services/Singleton.h"

namespace Engine
{
class Scene;
enum class LoadSceneMode : std::uint8_t;
} // namespace Engine

namespace Loomwork::Characters
{

class Character;

// Owns the one touch stick, made from its template under the manager's own object (kept across
// scene loads), and lends its reading to the player. The stick is shown while there is a player
// who can be steered.
class TouchStickManager : public Core::Singleton<TouchStickManager>
{
    ENGINE_COMPONENT(TouchStickManager, Core::Singleton<TouchStickManager>)

public:
    static constexpr std::string_view RESOURCE_PATH = "Loomwork/Input/TouchStick";
    static constexpr std::string_view MSG_NO_TEMPLATE =
        "Touch stick template not found: no touch stick is shown";

    // Makes platforms without touch screens steer the player with the stick too.
    struct ForceUsageTag;
    static inline Engine::WorldScopedValue<bool, ForceUsageTag> FORCE_USAGE;

    Engine::Ref<TouchStick> touchStick;

    // Zero, with the stick hidden, while the player cannot be steered; else the stick's reading.
    Engine::Vector2 GetDirection(const Character& player);
    void SetVisibility(bool visible);
    // Listens to the player's controllability; the stick follows it through GetDirection.
    void OnChangeIsControllable(bool isControllable);

    static void Reflect(Engine::TypeBuilder<TouchStickManager>& type);

protected:
    void OnCreate() override;

private:
    void OnSceneLoad(Engine::Scene* scene, Engine::LoadSceneMode mode);
    void ListenToPlayer();

    Engine::Connection playerConnection;
};

} // namespace Loomwork::Characters
