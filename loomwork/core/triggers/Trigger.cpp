/*
 * Picks one igniter when the trigger is created and, on each event, starts the trigger's items.
 * OnCreated leads to ChooseIgniter, which reads the platform held by the current world. An event
 * arrives at Execute, which checks the enabled state and the player's distance, notifies
 * `onExecute` and passes the items to RunItem in list order. RunItem starts an item in place, or,
 * when it sits on a template object, on a copy that is removed once its lists have stopped.
 */
#include "loomwork/core/triggers/Trigger.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/content/ObjectCopier.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/services/WorldServices.h"
#include "engine/time/Time.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/services/CoroutinesManager.h"
#include "loomwork/core/services/EventSystemManager.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/core/triggers/IgniterStart.h"

namespace Loomwork::Core
{

namespace
{

struct PlatformChoice
{
    Trigger::Platforms platform = Trigger::Platforms::Mobile;
};

// Returned by reference, so what SetRunningPlatform writes is what RunningPlatform reads next in
// the same world.
PlatformChoice& Choice()
{
    return Engine::WorldServices::Current().Get<PlatformChoice>();
}

// The component at the same place among its object's components of its type, on the copy.
template <class T> T* Counterpart(const T& original, const Engine::GameObject& copy)
{
    // One object may carry several components of T, so the place decides: the second of two
    // originals has index 1 and maps to the copy's second.
    const std::vector<T*> originals = original.GetGameObject().template GetComponents<T>();
    const std::vector<T*> copies = copy.GetComponents<T>();
    const auto found = std::find(originals.begin(), originals.end(), &original);
    const auto index = static_cast<std::size_t>(found - originals.begin());
    return index < copies.size() ? copies[index] : nullptr;
}

// Children are searched too, so a list running deeper in the copy keeps the whole copy in the
// scene.
bool RunsAnyList(const Engine::GameObject& copy)
{
    for (const IActionsList* list : copy.GetComponentsInChildren<IActionsList>(true))
    {
        if (list->isExecuting)
            return true;
    }
    return false;
}

// A template item is copied for each run; the copy goes once no list inside it runs any more, so
// a trigger that fires often does not grow the scene without bound.
Engine::Routine RemoveWhenDone(Engine::Ref<Engine::GameObject> copy)
{
    // The lambda holds a Ref, not a pointer: a copy destroyed by something else during the wait
    // reads as null and ends it.
    Engine::WaitUntil done{[copy]
                           {
                               const Engine::GameObject* object = copy.Get();
                               return object == nullptr || !RunsAnyList(*object);
                           }};
    co_yield std::move(done);
    if (Engine::GameObject* object = copy.Get(); object != nullptr && !object->IsDestroyRequested())
        Engine::Object::Destroy(object);
}

// Must be called after the item has been started, since a copy with no running list is destroyed
// at once.
void RemoveAfterRun(Engine::GameObject& copy)
{
    if (!RunsAnyList(copy))
    {
        Engine::Object::Destroy(&copy);
        return;
    }
    // Started through the manager, not on the trigger, because the items may destroy the trigger
    // while the copy still runs.
    CoroutinesManager::Start(RemoveWhenDone(Engine::Ref<Engine::GameObject>(&copy)));
}

} // namespace

// The option is set along with the reference because RunItem reads only the reference that the
// option selects.
Trigger::Item::Item(Actions* list) : option(ItemOpts::Actions), actions(list) {}

Trigger::Item::Item(Conditions* choice) : option(ItemOpts::Conditions), conditions(choice) {}

Trigger::Platforms Trigger::RunningPlatform()
{
    return Choice().platform;
}

// Affects triggers created afterwards; those that exist keep the igniter they chose in OnCreated.
void Trigger::SetRunningPlatform(Platforms platform)
{
    Choice().platform = platform;
}

// Indexed by the value of Platforms, so the order must match the enum: index 3 is "Desktop" and
// Platforms::Desktop is 3.
constexpr std::array<std::string_view, 8> PLATFORM_NAMES = {"Editor", "Mobile",  "tvOS", "Desktop",
                                                            "PS4",    "XBoxOne", "WiiU", "Switch"};

std::string_view Trigger::PlatformName(Platforms platform)
{
    // A negative number becomes a very large index here and fails the bound check like one past
    // the end.
    const auto index = static_cast<std::size_t>(platform);
    return index < PLATFORM_NAMES.size() ? PLATFORM_NAMES[index] : std::string_view();
}

std::optional<Trigger::Platforms> Trigger::PlatformNamed(std::string_view name)
{
    const auto same = [name](std::string_view known)
    {
        // The sizes are compared first because std::equal reads as many characters of `name` as
        // `known` has.
        return known.size() == name.size() &&
               std::equal(known.begin(), known.end(), name.begin(),
                          [](char a, char b) {
                              // The casts keep characters with negative values out of
                              // std::tolower, whose behaviour is undefined for them.
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    for (std::size_t i = 0; i < PLATFORM_NAMES.size(); ++i)
    {
        if (same(PLATFORM_NAMES[i]))
            return static_cast<Platforms>(i);
    }
    return std::nullopt;
}

Igniter* Trigger::ChosenIgniter() const
{
    return chosen.Get();
}

void Trigger::OnCreated()
{
    EventSystemManager::Wakeup();
    ChooseIgniter();
}

void Trigger::ChooseIgniter()
{
    const auto platformKey = static_cast<int32_t>(RunningPlatform());
    auto found = igniters.find(platformKey);
    // An entry whose igniter is gone counts as no entry. On Mobile the lookup tries key 1, then
    // -1, then adds an IgniterStart.
    if (found == igniters.end() || found->second.Get() == nullptr)
    {
        found = igniters.find(ALL_PLATFORMS_KEY);
        if (found == igniters.end() || found->second.Get() == nullptr)
        {
            auto* start = GetGameObject().AddComponent<IgniterStart>();
            start->Setup(this);
            // Assigns over an existing entry with an empty reference, which a plain insert would
            // leave in place.
            igniters.insert_or_assign(ALL_PLATFORMS_KEY, Engine::Ref<Igniter>(start));
            found = igniters.find(ALL_PLATFORMS_KEY);
        }
    }
    chosen = found->second;
    if (Igniter* igniter = chosen.Get())
        igniter->SetEnabled(true);
}

void Trigger::OnDisabled()
{
    disableFrame = Engine::Time::FrameCount();
}

bool Trigger::PlayerOutOfRange() const
{
    if (!minDistance)
        return false;
    const Hooks::HookPlayer* player = Hooks::HookPlayer::Instance();
    // With no player there is nothing to measure, so the limit does not block the trigger.
    if (player == nullptr)
        return false;
    const Engine::Vector3 offset =
        player->GetGameObject().GetTransform().GetPosition() - GetGameObject().GetTransform().GetPosition();
    // The limit itself is still in range: at 5.0, a distance of exactly 5 fires and 5.1 does not.
    return offset.Magnitude() > minDistanceToPlayer;
}

// A trigger disabled in frame 120 still runs for calls in frame 120 and ignores them from 121 on.
// One that is inactive but was never disabled has `disableFrame` -1 and is refused.
void Trigger::Execute(Engine::GameObject* target, const Parameters& parameters)
{
    // An igniter reacting to its object being disabled still fires in the frame of the disabling.
    if (!IsActiveAndEnabled() && disableFrame < Engine::Time::FrameCount())
        return;
    if (PlayerOutOfRange())
        return;
    // Taken before `onExecute`, whose listeners may destroy the trigger as well; the loop reads
    // `items` only while this reference is alive.
    const Engine::Ref<Trigger> self(this);
    onExecute.Invoke(target);
    // Items may destroy the trigger or change its list while they start; index and check.
    for (std::size_t i = 0; self.Get() != nullptr && i < items.size(); ++i)
    {
        // Copied because RunItem takes a reference, which would dangle if the started item made
        // `items` reallocate.
        const Item item = items[i];
        RunItem(item, target, parameters);
    }
}

void Trigger::Execute()
{
    Execute(&GetGameObject(), Parameters::None());
}

void Trigger::RunItem(const Item& item, Engine::GameObject* target, const Parameters& parameters)
{
    const Engine::Transform& pose = GetGameObject().GetTransform();
    const Engine::Ref<Engine::GameObject> invoker(target);
    if (item.option == ItemOpts::Conditions)
    {
        Conditions* conditions = item.conditions.Get();
        if (conditions == nullptr)
            return;
        // An object that is not a template runs in place, so repeated events reach the same
        // component and its state.
        if (!conditions->GetGameObject().IsTemplate())
        {
            conditions->Interact(invoker, parameters);
            return;
        }
        Engine::GameObject* copy = Engine::ObjectCopier::Instantiate(conditions->GetGameObject(),
                                                                     pose.GetPosition(), pose.GetRotation());
        if (copy == nullptr)
            return;
        // The component on the copy is started, not the template's own, so the template's state
        // stays out of the run.
        if (Conditions* copied = Counterpart(*conditions, *copy))
            copied->Interact(invoker, parameters);
        // Also reached when no counterpart was found, so an unused copy does not stay in the
        // scene.
        RemoveAfterRun(*copy);
        return;
    }
    // Any option other than Conditions lands here and takes the same two routes: in place, or on a
    // copy at the trigger's pose.
    Actions* actions = item.actions.Get();
    if (actions == nullptr)
        return;
    if (!actions->GetGameObject().IsTemplate())
    {
        actions->Execute(invoker, parameters);
        return;
    }
    Engine::GameObject* copy =
        Engine::ObjectCopier::Instantiate(actions->GetGameObject(), pose.GetPosition(), pose.GetRotation());
    if (copy == nullptr)
        return;
    if (Actions* copied = Counterpart(*actions, *copy))
        copied->Execute(invoker, parameters);
    RemoveAfterRun(*copy);
}

void Trigger::Item::Reflect(Engine::TypeBuilder<Item>& type)
{
    type.Name("Loomwork.Core.Trigger.Item")
        .Field("option", &Item::option)
        .Choices({"Conditions", "Actions"})
        .Field("conditions", &Item::conditions)
        .Field("actions", &Item::actions);
}

void Trigger::Reflect(Engine::TypeBuilder<Trigger>& type)
{
    // `disableFrame` and `chosen` are not listed because they are set while running: one in
    // OnDisabled, the other in ChooseIgniter.
    type.Name("Loomwork.Core.Trigger")
        .Field("igniters", &Trigger::igniters)
        .Field("items", &Trigger::items)
        .Field("minDistance", &Trigger::minDistance)
        .Field("minDistanceToPlayer", &Trigger::minDistanceToPlayer)
        .AtLeast(0)
        .Field("onExecute", &Trigger::onExecute);
}

} // namespace Loomwork::Core
