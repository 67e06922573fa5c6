/*
 * Starts an owned action list, guards it against overlapping starts and cleans up when it ends.
 * The Execute overloads lead to the two-argument one, which claims the foreground if needed,
 * raises onExecute and hands the list a callback to OnFinish. Foreground ownership is tracked by
 * run number in state kept per world, so a late finish cannot lower a flag that another run has
 * raised.
 */
#include "loomwork/core/actions/Actions.h"

#include "engine/log/Log.h"

#include "engine/services/WorldServices.h"

namespace Loomwork::Core
{

namespace
{

// Which run of the world holds the foreground flag, so a run can only ever lower the flag it
// raised itself.
struct ForegroundState
{
    // Zero means no run holds the flag; lastRun is incremented before use, so the first run is 1
    // and 0 stays free.
    std::uint64_t holder = 0;
    std::uint64_t lastRun = 0;
};

ForegroundState& Foreground()
{
    return Engine::WorldServices::Current().Get<ForegroundState>();
}

} // namespace

// Returns the referenced list, or adds a new one to the own object and remembers it, so later
// calls find the same list.
IActionsList* Actions::GetActionsList()
{
    if (IActionsList* list = actionsList.Get())
        return list;
    IActionsList* created = GetGameObject().AddComponent<IActionsList>();
    actionsList = created;
    return created;
}

void Actions::Execute(const Target& target, const Parameters& parameters)
{
    IActionsList* list = GetActionsList();
    if (list == nullptr || list->isExecuting)
    {
        if (list != nullptr && Engine::Log::IsEnabled(Engine::LogLevel::Debug))
            Engine::Log::Debug("Actions ignored a start: its list is already running", this);
        return;
    }
    if (!runInBackground)
    {
        if (IS_BLOCKING_ACTION_RUNNING)
        {
            if (Engine::Log::IsEnabled(Engine::LogLevel::Debug))
                Engine::Log::Debug("Actions ignored a start: another foreground list is running", this);
            return;
        }
        // The flag goes up before onExecute is raised, so a foreground list started by one of its
        // handlers is refused.
        ForegroundState& foreground = Foreground();
        IS_BLOCKING_ACTION_RUNNING = true;
        foregroundRun = ++foreground.lastRun;
        foreground.holder = foregroundRun;
    }
    if (Engine::Log::IsEnabled(Engine::LogLevel::Debug))
    {
        Engine::GameObject* invoker = target.Get();
        Engine::Log::Debug(
            "Actions started a list of " + std::to_string(list->actions.size()) + " actions" +
                (invoker != nullptr ? ", invoked by '" + invoker->GetName() + "'" : std::string()),
            this);
    }
    onExecute.Invoke(target.Get());
    list->Execute(
        target,
        [self = Engine::Ref<Actions>(this)]
        {
            if (Actions* owner = self.Get())
                owner->OnFinish();
        },
        parameters);
}

void Actions::Execute(const Parameters& parameters)
{
    Execute(Target(), parameters);
}

void Actions::Execute()
{
    Execute(Target(), Parameters());
}

void Actions::ExecuteWithTarget(const Target& target)
{
    Execute(target, Parameters::None());
}

// Handlers of onFinish run while the foreground flag is still raised, so a foreground list started
// from one of them is refused. Destruction comes last and is skipped when it has already been
// requested.
void Actions::OnFinish()
{
    if (Engine::Log::IsEnabled(Engine::LogLevel::Debug))
        Engine::Log::Debug("Actions finished its list", this);
    onFinish.Invoke();
    ReleaseForeground();
    if (destroyAfterFinishing && !isDestroyed && !GetGameObject().IsDestroyRequested())
    {
        Engine::Object::Destroy(&GetGameObject());
    }
}

// Does not create a missing list, and leaves the foreground flag to OnFinish or OnDestroyed.
void Actions::Stop()
{
    if (IActionsList* list = actionsList.Get())
        list->Stop();
}

// Can be called repeatedly: once foregroundRun is 0 it returns at once. Run 3 lowers the flag only
// while holder is 3; if holder is 4, it just forgets its own number.
void Actions::ReleaseForeground()
{
    if (foregroundRun == 0)
        return;
    ForegroundState& foreground = Foreground();
    if (foreground.holder == foregroundRun)
    {
        IS_BLOCKING_ACTION_RUNNING = false;
        foreground.holder = 0;
    }
    foregroundRun = 0;
}

void Actions::OnCreated()
{
    GetActionsList();
}

void Actions::OnEnabled()
{
    // Adds a list again if the earlier one has since been removed; otherwise this changes nothing.
    GetActionsList();
}

void Actions::OnDestroyed()
{
    isDestroyed = true;
    // The list itself keeps running on the shared host; only the flag is handed back.
    ReleaseForeground();
}

void Actions::Reflect(Engine::TypeBuilder<Actions>& type)
{
    type.Name("Loomwork.Core.Actions")
        .Field("actionsList", &Actions::actionsList)
        .Field("runInBackground", &Actions::runInBackground)
        .Field("destroyAfterFinishing", &Actions::destroyAfterFinishing)
        .Field("onExecute", &Actions::onExecute)
        .Field("onFinish", &Actions::onFinish);
}

} // namespace Loomwork::Core
