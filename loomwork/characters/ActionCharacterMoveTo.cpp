/*
 * Sends a character to a destination worked out from one of four sources, either firing the go-to
 * and moving on or holding the list until it ends. InstantExecute handles the first case; Execute
 * handles the waiting one, taking control from the character, setting the go-to and polling a
 * predicate. The locomotion callback, the predicate and Stop communicate through the run-state
 * fields isCharacterMoving, forceStop, character and wasControllable. Since the action or the
 * character may disappear during the wait, both are held by Ref and checked again before use.
 */
#include "loomwork/characters/ActionCharacterMoveTo.h"

#include <algorithm>
#include <variant>

#include "engine/input/Input.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"

namespace Loomwork::Characters
{

namespace
{

// A held key or pointer button cancels a cancelable move.
bool AnyHeld()
{
    return Engine::Input::AnyKey() || Engine::Input::GetMouseButton(0) || Engine::Input::GetMouseButton(1) ||
           Engine::Input::GetMouseButton(2);
}

} // namespace

// Starts from the character's own position, so a source that resolves to nothing yields a go-to to
// where it already stands. Only a marker supplies a facing and a threshold of its own; the other
// sources keep the default rotation and a threshold of 0 until the final step.
ActionCharacterMoveTo::Destination ActionCharacterMoveTo::GetDestination(Engine::GameObject* invoker,
                                                                         const Character& moving) const
{
    Destination destination;
    destination.position = moving.GetGameObject().GetTransform().GetPosition();
    auto fromMarker = [&destination](const NavigationMarker& found)
    {
        destination.position = found.GetPosition();
        destination.rotation = TargetRotation(true, found.GetFacing());
        destination.threshold = found.stopThreshold;
    };
    switch (moveTo)
    {
    case MOVE_TO::Position:
        destination.position = position;
        break;
    case MOVE_TO::Transform:
        if (const Engine::Transform* where = transform.Get())
            destination.position = where->GetPosition();
        break;
    case MOVE_TO::Marker:
        if (const NavigationMarker* found = marker.Get())
            fromMarker(*found);
        break;
    case MOVE_TO::Variable:
    {
        // A variable may hold a point or an object; a value of another kind matches neither branch
        // and leaves the starting position in place.
        const Variables::VariableValue value = variable.Get(invoker);
        if (const auto* point = std::get_if<Engine::Vector3>(&value))
        {
            destination.position = *point;
        }
        else if (const auto* object = std::get_if<Engine::Ref<Engine::GameObject>>(&value))
        {
            // An empty object leaves the character where it stands.
            if (const Engine::GameObject* held = object->Get())
            {
                // A marker component on the held object takes precedence over the plain transform,
                // so facing and threshold come along with the position.
                if (const auto* found = held->GetComponent<NavigationMarker>())
                    fromMarker(*found);
                else
                    destination.position = held->GetTransform().GetPosition();
            }
        }
        break;
    }
    }
    // The larger threshold wins: a marker's 0.5 against the action's 0.2 gives 0.5, while a plain
    // position with 0.2 gives 0.2.
    destination.threshold = std::max(destination.threshold, stopThreshold);
    return destination;
}

bool ActionCharacterMoveTo::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // Returning false hands the move to Execute, which can wait.
    if (waitUntilArrives)
        return false;
    Character* moving = target.GetCharacter(invoker.Get());
    if (moving == nullptr)
        return true;
    const Destination destination = GetDestination(invoker.Get(), *moving);
    // No callback is passed and the run state stays untouched, because nobody waits for this
    // go-to; the character also keeps its control setting.
    moving->characterLocomotion.SetTarget(destination.position, destination.rotation, destination.threshold,
                                          nullptr);
    return true;
}

Engine::Routine ActionCharacterMoveTo::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Character* moving = target.GetCharacter(invoker.Get());
    if (moving == nullptr)
    {
        co_yield 0;
        co_return;
    }
    // Remembered for the predicate and for Stop, so both act on the character that was actually
    // sent, even if the target would resolve to another one later.
    character = Engine::Ref<Character>(moving);
    forceStop = false;
    // Read before control is taken away; afterwards it would record false and the character would
    // never get its control back.
    wasControllable = moving->IsControllable();
    moving->characterLocomotion.SetIsControllable(false);
    const Destination destination = GetDestination(invoker.Get(), *moving);
    // Set before SetTarget so that a report arriving while that call is still running is not
    // overwritten.
    isCharacterMoving = true;
    // The motor reports back once however the go-to ends; the action may be gone by then.
    moving->characterLocomotion.SetTarget(destination.position, destination.rotation, destination.threshold,
                                          [self = Engine::Ref<ActionCharacterMoveTo>(this)]
                                          {
                                              if (ActionCharacterMoveTo* action = self.Get())
                                                  action->isCharacterMoving = false;
                                          });
    // The cancel delay counts from here in game time. With a delay of 1 and a start at 12.0, a key
    // held at 12.5 is ignored, and one held at 13.0 cancels.
    const double start = Engine::Time::GameTime();
    bool cancelled = false;
    // The predicate holds the action and the character weakly: either going ends the wait.
    Engine::WaitUntil arrived{
        [self = Engine::Ref<ActionCharacterMoveTo>(this), start, &cancelled]
        {
            ActionCharacterMoveTo* action = self.Get();
            // These endings are tested before the cancel input, so an arrival in the same frame as
            // a held key lets the list go on instead of ending it.
            if (action == nullptr || action->forceStop || !action->isCharacterMoving ||
                action->character.Get() == nullptr)
                return true;
            if (action->cancelable &&
                Engine::Time::GameTime() - start >= static_cast<double>(action->cancelDelay) && AnyHeld())
            {
                // The flag is a local of the suspended routine, so it keeps its value until the
                // routine resumes and picks what to yield.
                cancelled = true;
                return true;
            }
            return false;
        }};
    const Engine::Ref<ActionCharacterMoveTo> self(this);
    co_yield std::move(arrived);
    // Nothing of `this` is touched after the wait unless it is still there.
    if (ActionCharacterMoveTo* action = self.Get(); action != nullptr && !action->forceStop)
    {
        // Skipped after a forced stop, because Stop has already restored control and a second
        // write could undo a change made since.
        if (Character* still = action->character.Get())
            still->characterLocomotion.SetIsControllable(action->wasControllable);
    }
    // A cancelled move ends the list; arrival, a forced stop or a lost character yields 0.
    co_yield cancelled ? CANCELLED : 0;
}

void ActionCharacterMoveTo::Stop()
{
    // Raised even when the character is gone, so the predicate ends the wait at its next check;
    // Execute clears it when a new run begins.
    forceStop = true;
    if (Character* moving = character.Get())
    {
        // Restores the recorded value rather than plain true, so a character that was not
        // controllable before the move stays that way.
        moving->characterLocomotion.SetIsControllable(wasControllable);
        moving->characterLocomotion.Stop(TargetRotation(), nullptr);
    }
}

void ActionCharacterMoveTo::Reflect(Engine::TypeBuilder<ActionCharacterMoveTo>& type)
{
    // The choice names follow the numeric order of MOVE_TO, from position at 0 to variable at 3;
    // keep the two in step.
    type.Name("Loomwork.Characters.ActionCharacterMoveTo")
        .Base<Core::IAction>()
        .Field("target", &ActionCharacterMoveTo::target)
        .Field("moveTo", &ActionCharacterMoveTo::moveTo)
        .Choices({"position", "transform", "marker", "variable"})
        .Field("waitUntilArrives", &ActionCharacterMoveTo::waitUntilArrives)
        .Field("position", &ActionCharacterMoveTo::position)
        .Field("transform", &ActionCharacterMoveTo::transform)
        .Field("marker", &ActionCharacterMoveTo::marker)
        .Field("variable", &ActionCharacterMoveTo::variable)
        .Field("cancelable", &ActionCharacterMoveTo::cancelable)
        .Field("cancelDelay", &ActionCharacterMoveTo::cancelDelay)
        .AtLeast(0)
        .Field("stopThreshold", &ActionCharacterMoveTo::stopThreshold)
        .AtLeast(0);
}

} // namespace Loomwork::Characters
