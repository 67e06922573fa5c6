#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/core/conditions/ICondition.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Core::Testing
{

using Journal = std::vector<std::string>;

// Instant: writes its label into the journal and remembers what it was called with.
class RecordingAction : public IAction
{
    ENGINE_COMPONENT(RecordingAction, IAction)

public:
    // Points to a journal owned elsewhere; while it is null nothing is written, but target and
    // parameters are still remembered.
    Journal* journal = nullptr;
    std::string label;
    Target lastTarget;
    Parameters lastParameters;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan, int, const Parameters& parameters) override
    {
        if (journal != nullptr)
            journal->push_back(label);
        lastTarget = target;
        lastParameters = parameters;
        // True reports the action as done on the spot, so the list moves on without waiting a
        // frame.
        return true;
    }
};

// Timed: writes its label when it starts, waits `waitFrames` frames, then produces the offset of
// this run (the last entry of `offsets` repeats).
class TimedAction : public IAction
{
    ENGINE_COMPONENT(TimedAction, IAction)

public:
    Journal* journal = nullptr;
    std::string label;
    // One offset per run: with {2, 0} the first run produces 2 and each later one 0. It must hold
    // at least one entry, since size() - 1 serves as the last index.
    std::vector<int> offsets{0};
    int waitFrames = 0;
    int runs = 0;
    int stops = 0;
    Target lastTarget;
    Parameters lastParameters;

    using IAction::Execute;
    // Target and parameters are taken by value because the coroutine goes on after the call
    // returns, when references to the caller's objects could dangle.
    Engine::Routine Execute(Target target, ActionSpan, int, Parameters parameters) override
    {
        if (journal != nullptr)
            journal->push_back(label);
        lastTarget = target;
        lastParameters = parameters;
        // The counter is raised after it is read, so the first run uses index 0.
        const int run = runs++;
        const int offset = offsets[std::min<std::size_t>(static_cast<std::size_t>(run), offsets.size() - 1)];
        for (int frame = 0; frame < waitFrames; ++frame)
            co_yield Engine::WaitFrame{};
        co_yield offset;
    }
    void Stop() override { ++stops; }
};

// The ways an action can fail to hand its list an offset.
enum class Misbehaviour
{
    ThrowsInstantly,
    ThrowsWhileRunning,
    EndsWithoutValue,
    ProducesNull,
    ThrowsCreatingRoutine
};

class MisbehavingAction : public IAction
{
    ENGINE_COMPONENT(MisbehavingAction, IAction)

public:
    Misbehaviour mode = Misbehaviour::EndsWithoutValue;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target&, ActionSpan, int) override
    {
        if (mode == Misbehaviour::ThrowsInstantly)
            throw std::runtime_error("broken instant action");
        // In the other modes the action reports that it isn't done, which sends the list on to
        // Execute, where those failures happen.
        return false;
    }
    // This is a plain function and not a coroutine, so ThrowsCreatingRoutine throws in the call
    // itself. Inside a coroutine body the exception would belong to the routine instead, which is
    // why the body is a separate function.
    Engine::Routine Execute(Target target, ActionSpan actions, int index) override
    {
        if (mode == Misbehaviour::ThrowsCreatingRoutine)
            throw std::runtime_error("no routine for you");
        return Body(mode, target, actions, index);
    }

private:
    static Engine::Routine Body(Misbehaviour mode, Target, ActionSpan, int)
    {
        if (mode == Misbehaviour::ThrowsWhileRunning)
        {
            // Waiting a frame first makes the exception come from a later step and not from the
            // start of the list.
            co_yield Engine::WaitFrame{};
            throw std::runtime_error("broken timed action");
        }
        if (mode == Misbehaviour::ProducesNull)
            co_yield nullptr;
        // EndsWithoutValue arrives here without having yielded anything, while ProducesNull
        // arrives after yielding a null.
        co_return;
    }
};

// Gives a preset answer and counts how often it was asked, so tests can show that a condition was
// skipped.
class FixedCondition : public ICondition
{
    ENGINE_COMPONENT(FixedCondition, ICondition)

public:
    bool result = true;
    int checks = 0;
    Parameters lastParameters;

    using ICondition::Check;
    bool Check(const Target&, const Parameters& parameters) override
    {
        ++checks;
        lastParameters = parameters;
        return result;
    }
};

class CoreFixture : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        RegisterCoreTypes();
    }

    // A list on a new object holding the given actions (nullptr entries stay empty).
    IActionsList* MakeList(std::initializer_list<IAction*> entries, Engine::GameObject* object = nullptr)
    {
        // Passing an object puts the list next to that object's other components instead of on a
        // new one.
        if (object == nullptr)
            object = Create("List");
        auto* list = object->AddComponent<IActionsList>();
        for (IAction* action : entries)
            list->actions.emplace_back(action);
        return list;
    }

    RecordingAction* Recording(const std::string& label)
    {
        auto* action = Create("Action " + label)->AddComponent<RecordingAction>();
        // The action keeps a pointer into the fixture, so it must not run after the fixture is
        // gone.
        action->journal = &journal;
        action->label = label;
        return action;
    }

    TimedAction* Timed(const std::string& label, std::vector<int> offsets = {0}, int waitFrames = 0)
    {
        auto* action = Create("Action " + label)->AddComponent<TimedAction>();
        action->journal = &journal;
        action->label = label;
        action->offsets = std::move(offsets);
        action->waitFrames = waitFrames;
        return action;
    }

    ActionWait* Wait(float seconds)
    {
        auto* wait = Create("Wait")->AddComponent<ActionWait>();
        wait->waitTime = seconds;
        return wait;
    }

    // An Actions component owning a list of the given actions (the list it makes for itself).
    Actions* MakeActions(std::initializer_list<IAction*> entries, bool runInBackground = true)
    {
        auto* actions = Create("Actions")->AddComponent<Actions>();
        for (IAction* action : entries)
            actions->GetActionsList()->actions.emplace_back(action);
        actions->runInBackground = runInBackground;
        return actions;
    }

    // Shared by the recording and timed actions made here, so its order is the order in which they
    // ran, whatever list they were in.
    Journal journal;
};

} // namespace Loomwork::Core::Testing
