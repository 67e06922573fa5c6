#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/SerializableDictionaryBase.h"
#include "loomwork/core/actions/Parameters.h"

namespace Loomwork::Core
{

class Actions;
class Conditions;
class Igniter;

// The entry point of designer-built behaviour: when its igniter reports an event it starts its
// items (conditions and action lists) one after the other, without waiting for any of them. It
// holds one igniter per platform plus one for every platform; on creation it enables the igniter
// of the platform the game runs on, else the every-platform one, which is an IgniterStart added
// here when none is stored.
class Trigger : public Engine::Component
{
    ENGINE_COMPONENT(Trigger, Engine::Component)

public:
    static constexpr int32_t ALL_PLATFORMS_KEY = -1;

    enum class Platforms : int32_t
    {
        Editor = 0,
        Mobile = 1,
        tvOS = 2,
        Desktop = 3,
        PS4 = 4,
        XBoxOne = 5,
        WiiU = 6,
        Switch = 7,
    };

    enum class ItemOpts : int32_t
    {
        Conditions = 0,
        Actions = 1,
    };

    struct Item
    {
        ItemOpts option = ItemOpts::Actions;
        Engine::Ref<Conditions> conditions;
        Engine::Ref<Actions> actions;

        Item() = default;
        explicit Item(Actions* list);
        explicit Item(Conditions* choice);

        static void Reflect(Engine::TypeBuilder<Item>& type);
    };

    using PlatformIgniters = SerializableDictionaryBase<int32_t, Engine::Ref<Igniter>>;
    using TriggerEvent = Engine::EventHook<Engine::GameObject*>;

    PlatformIgniters igniters;
    std::vector<Item> items;
    // The frame in which the trigger was last disabled (-1: never).
    int64_t disableFrame = -1;
    bool minDistance = false;
    float minDistanceToPlayer = 5.0f; // world units
    TriggerEvent onExecute;

    // The platform whose igniters this world's triggers enable (a phone build: Mobile).
    static Platforms RunningPlatform();
    static void SetRunningPlatform(Platforms platform);
    // The platform of that name, letter case aside ("desktop" is Desktop); none for other names.
    static std::optional<Platforms> PlatformNamed(std::string_view name);
    // The platform's name as PlatformNamed reads it ("Desktop"); empty for a number that is none.
    static std::string_view PlatformName(Platforms platform);

    virtual void Execute(Engine::GameObject* target, const Parameters& parameters);
    // With the trigger's own object and no extra values.
    virtual void Execute();

    // The igniter the trigger enabled at creation (empty before that).
    Igniter* ChosenIgniter() const;

    void OnCreated() override;
    void OnDisabled() override;

    static void Reflect(Engine::TypeBuilder<Trigger>& type);

private:
    void ChooseIgniter();
    bool PlayerOutOfRange() const;
    void RunItem(const Item& item, Engine::GameObject* target, const Parameters& parameters);

    Engine::Ref<Igniter> chosen;
};

} // namespace Loomwork::Core
