#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "loomwork/characters/NavigationMarker.h"
#include "loomwork/characters/TargetCharacter.h"
#include "loomwork/characters/TargetRotation.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Characters
{

class Character;

// Sends a character to a destination (along the navigation mesh when it may use one): a fixed
// position, a transform, a navigation marker (facing the marker's forward at the end) or what a
// variable holds. Without waiting it sets the go-to and the list goes on; waiting, it takes the
// character's control away until the character arrives (or, when cancelable, until a key or a
// pointer button is held after the cancel delay, which ends the list). A character that resolves
// to nothing lets the list go on.
class ActionCharacterMoveTo : public Core::IAction
{
    ENGINE_COMPONENT(ActionCharacterMoveTo, Core::IAction)

public:
    enum class MOVE_TO : std::int32_t
    {
        Position = 0,
        Transform = 1,
        Marker = 2,
        Variable = 3,
    };
    // What a cancelled move produces: past the end of any list, so the list ends.
    static constexpr int CANCELLED = 999999;

    Core::TargetCharacter target{Core::TargetCharacter::Target::Character};
    MOVE_TO moveTo = MOVE_TO::Position;
    bool waitUntilArrives = true;
    Engine::Vector3 position;
    Engine::Ref<Engine::Transform> transform;
    Engine::Ref<NavigationMarker> marker;
    Variables::VariableProperty variable{Variables::VarType::LocalVariable};
    bool cancelable = false;
    float cancelDelay = 1.0F;   // seconds of game time
    float stopThreshold = 0.0F; // units

    // Run state.
    Engine::Ref<Character> character;
    bool forceStop = false;
    bool wasControllable = false;
    bool isCharacterMoving = false;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;
    // Ends a waiting move at the next frame, gives the control back and stands the character where
    // it is.
    void Stop() override;

    static void Reflect(Engine::TypeBuilder<ActionCharacterMoveTo>& type);

private:
    struct Destination
    {
        Engine::Vector3 position;
        TargetRotation rotation;
        float threshold = 0.0F;
    };
    Destination GetDestination(Engine::GameObject* invoker, const Character& moving) const;
};

} // namespace Loomwork::Characters
