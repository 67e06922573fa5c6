/*
 * Keeps an ordered list of values of one kind on a scene object and moves a cursor through it. The
 * elements start as copies of the referenced design-time variables, made on first use: reads,
 * pushes, removals and cursor moves call Initialize before they touch the list. Calls that take a
 * position end in the ones that take an index, which handle the range and raise the add and remove
 * events. Loading goes through the same Remove and Push, so listeners hear a loaded list as single
 * changes.
 */
#include "loomwork/variables/ListVariables.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/variables/VariablesManager.h"
#include "loomwork/variables/VariablesRecord.h"

#include <algorithm>

namespace Loomwork::Variables
{

namespace
{

// A random name of 32 lower-case hexadecimal digits.
std::string ElementName()
{
    std::string guid = Core::GlobalID::NewGuid();
    std::erase(guid, '-');
    return guid;
}

} // namespace

// Rebuilds the elements from the references. An empty entry is logged and skipped, so the list can
// be shorter than `references`.
void ListVariables::RequireInit(bool force)
{
    if (initalized && !force)
        return;
    initalized = true;
    variables.clear();
    for (const Engine::Ref<MBVariable>& reference : references)
    {
        if (MBVariable* holder = reference.Get())
            variables.push_back(Variable::CopyOf(holder->variable));
        else
            Engine::Log::Error("ListVariables: an empty entry in references", this);
    }
}

Variable* ListVariables::Get(int32_t index)
{
    Initialize(false);
    // In an empty list even index 0 is out of range. A refused index leaves the cursor alone.
    if (index < 0 || index >= Count())
        return nullptr;
    iterator = index;
    return &variables[static_cast<size_t>(index)];
}

Variable* ListVariables::Get(Position position, int32_t index)
{
    // Count is read below before the index overload runs, so the list has to be filled here first.
    Initialize(false);
    switch (position)
    {
    case Position::Index:
        return Get(index);
    case Position::First:
        return Get(0);
    case Position::Last:
        return Get(Count() - 1);
    // Moves wrap: with three elements, Previous from 0 lands on 2 and Next from 2 lands on 0.
    case Position::Previous:
        PrevIterator();
        return Get(iterator);
    case Position::Current:
        return Get(iterator);
    case Position::Next:
        NextIterator();
        return Get(iterator);
    case Position::Random:
        return Get(Engine::Random::Range(0, Count()));
    }
    return nullptr;
}

// Neither moves the cursor nor wraps, so the result may lie outside the list: with the cursor on
// 0, Previous gives -1, which Push clamps to 0 and Remove ignores. Callers initialize first.
int32_t ListVariables::IndexFor(Position position, int32_t index, bool removing)
{
    switch (position)
    {
    case Position::Index:
        return index;
    case Position::First:
        return 0;
    case Position::Last:
        // With three elements, a push at Last gets 3, behind the final element; a removal gets 2,
        // the final element itself.
        return removing ? Count() - 1 : Count();
    case Position::Previous:
        return iterator - 1;
    case Position::Current:
        return iterator;
    case Position::Next:
        return iterator + 1;
    case Position::Random:
        return Engine::Random::Range(0, Count());
    }
    return index;
}

void ListVariables::Push(const VariableValue& value, int32_t index)
{
    Initialize(false);
    // Built before the insert, so a value of the wrong kind throws VariableTypeError while the
    // list is still unchanged.
    Variable element(ElementName(), type, value, save);
    const int32_t at = std::clamp(index, 0, Count());
    variables.insert(variables.begin() + at, std::move(element));
    // Listeners get the clamped index and the value as passed: a number list stores the text "5"
    // as 5 but reports the text.
    VariablesManager::Events().OnListAdd(&GetGameObject(), at, value);
}

void ListVariables::Push(const VariableValue& value, Position position, int32_t index)
{
    Initialize(false);
    Push(value, IndexFor(position, index, false));
}

void ListVariables::Remove(int32_t index)
{
    Initialize(false);
    if (index < 0 || index >= Count())
        return;
    // Copied before the erase, because the event reports the removed value.
    VariableValue previous = variables[static_cast<size_t>(index)].Get();
    variables.erase(variables.begin() + index);
    VariablesManager::Events().OnListRemove(&GetGameObject(), index, previous);
}

void ListVariables::Remove(Position position, int32_t index)
{
    Initialize(false);
    Remove(IndexFor(position, index, true));
}

void ListVariables::SetInterator(int32_t value)
{
    Initialize(false);
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp must not get a
    // reversed range.
    iterator = std::clamp(value, 0, std::max(Count() - 1, 0));
}

void ListVariables::NextIterator()
{
    Initialize(false);
    iterator = iterator + 1 >= Count() ? 0 : iterator + 1;
}

void ListVariables::PrevIterator()
{
    Initialize(false);
    iterator = iterator - 1 < 0 ? std::max(Count() - 1, 0) : iterator - 1;
}

std::string ListVariables::GetUniqueName() const
{
    return "variables:list:" + gid;
}

Core::SaveData ListVariables::GetSaveData()
{
    Initialize(false);
    return VariablesRecord::Make(variables);
}

void ListVariables::OnLoad(const Core::SaveData& data)
{
    if (isBeingDestroyed || !IsSaved())
        return;
    const DatabaseVariables::Container* loaded = VariablesRecord::Read(data, GetUniqueName());
    if (loaded == nullptr)
        return;
    Initialize(false);
    // The record is copied first: removing and pushing raise events whose listeners may save.
    std::vector<VariableValue> values;
    values.reserve(loaded->variables.size());
    for (const Variable& element : loaded->variables)
        values.push_back(element.Get());
    // Removing one at a time raises an event for each element, which a plain clear would not.
    while (!variables.empty())
        Remove(0);
    for (size_t i = 0; i < values.size(); ++i)
    {
        try
        {
            // Appends at the current size, not at i: if element 1 was skipped, element 2 goes to
            // index 1.
            Push(values[i], static_cast<int32_t>(variables.size()));
        }
        catch (const VariableTypeError& error)
        {
            Engine::Log::Warning("Save record " + GetUniqueName() + ": element " + std::to_string(i) +
                                     " is skipped: " + error.what(),
                                 this);
        }
    }
}

void ListVariables::OnFirstFrame()
{
    // Forced, so the elements are built from the references again even if an earlier read already
    // did so.
    Initialize(true);
    if (!IsSaved())
        return;
    if (Core::SaveLoadManager* saves = Core::SaveLoadManager::Instance())
        saves->Initialize(*this, Core::SaveLoadManager::DEFAULT_PRIORITY);
}

void ListVariables::Reflect(Engine::TypeBuilder<ListVariables>& type)
{
    type.Name("Loomwork.Variables.ListVariables")
        .Base<LocalVariables>()
        .Field("save", &ListVariables::save)
        // Named apart in content, where "type" already names the component's own type.
        .Field("listType", &ListVariables::type)
        .Choices({"null", "string", "number", "bool", "color", "vector2", "vector3", "texture2D", "sprite",
                  "gameObject"});
}

} // namespace Loomwork::Variables
