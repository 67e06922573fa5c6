#pragma once

#include <initializer_list>

#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{

// Runs built-in actions in a list of their own, the way content runs them.
class BuiltinActionsFixture : public CoreFixture
{
protected:
    template <class T> T* Make() { return Create("Action")->AddComponent<T>(); }

    // Starts a list of the given actions with `invoker`; `finished` turns true when it ends.
    IActionsList* Run(std::initializer_list<IAction*> entries, Engine::GameObject* invoker = nullptr)
    {
        finished = false;
        IActionsList* list = MakeList(entries);
        list->Execute(
            IAction::Target(invoker), [this] { finished = true; }, Parameters::None());
        return list;
    }

    bool finished = false;
};

} // namespace Loomwork::Core::Testing
