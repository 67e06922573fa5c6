#pragma once

#include <cstdint>

#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/services/WorldScopedValue.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/core/actions/Parameters.h"

namespace Loomwork::Core
{

// The component designers place to own and start an action list. A running list ignores further
// requests (nothing is queued). A foreground list (`runInBackground` false) runs only while no
// other foreground list runs anywhere in its world: IS_BLOCKING_ACTION_RUNNING (one flag per
// world) is raised for its run and lowered when that run ends or when this component is destroyed,
// and only ever on behalf of the run that raised it.
class Actions : public Engine::Component
{
    ENGINE_COMPONENT(Actions, Engine::Component)

public:
    using Target = IAction::Target;
    using ExecuteEvent = Engine::EventHook<Engine::GameObject*>;

    struct BlockingFlag;
    static inline Engine::WorldScopedValue<bool, BlockingFlag> IS_BLOCKING_ACTION_RUNNING;

    Engine::Ref<IActionsList> actionsList;
    bool runInBackground = true;
    bool destroyAfterFinishing = false;
    bool isDestroyed = false;
    ExecuteEvent onExecute;
    Engine::EventHook<> onFinish;

    virtual void Execute(const Target& target, const Parameters& parameters);
    virtual void Execute(const Parameters& parameters);
    virtual void Execute();
    virtual void ExecuteWithTarget(const Target& target);
    // The completion callback handed to the list.
    virtual void OnFinish();
    virtual void Stop();

    // The own list, added to the own object when missing.
    IActionsList* GetActionsList();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<Actions>& type);

private:
    void ReleaseForeground();

    // The foreground run this component started and has not yet seen end (0: none).
    std::uint64_t foregroundRun = 0;
};

} // namespace Loomwork::Core
