#pragma once

#include "loomwork/variables/LocalVariables.h"

#include <cstdint>
#include <vector>

namespace Loomwork::Variables
{

// An ordered list of values of one kind on a scene object, with a cursor (`iterator`) that some
// reads move. Saved as "variables:list:{gid}" when its save flag is set and its kind can be saved.
class ListVariables : public LocalVariables
{
    ENGINE_COMPONENT(ListVariables, LocalVariables)

public:
    enum class Position : int32_t
    {
        Index = 0,
        First = 1,
        Last = 2,
        Previous = 3,
        Current = 4,
        Next = 5,
        Random = 6
    };

    bool save = true;
    DataType type = DataType::GameObject;
    std::vector<Variable> variables; // the elements (the base's named variables are not used)
    int32_t iterator = 0;

    // The element at an index (the cursor moves to it), or null when out of range.
    Variable* Get(int32_t index);
    Variable* Get(Position position, int32_t index);
    // A new element at the index, clamped to [0, count]; the cursor stays.
    void Push(const VariableValue& value, int32_t index);
    void Push(const VariableValue& value, Position position, int32_t index);
    void Remove(int32_t index);
    void Remove(Position position, int32_t index);
    void SetInterator(int32_t value);
    void NextIterator();
    void PrevIterator();
    int32_t Count() const { return static_cast<int32_t>(variables.size()); }

    // Lists of objects, or with saving off, have no record: loading one would only wipe the list.
    bool IsSaved() const { return save && Variable::CanSave(type); }
    bool SavesItself() const override { return IsSaved(); }

    void RequireInit(bool force) override;

    std::string GetUniqueName() const override;
    Core::SaveData GetSaveData() override;
    void OnLoad(const Core::SaveData& data) override;
    void OnFirstFrame() override;

    static void Reflect(Engine::TypeBuilder<ListVariables>& type);

private:
    int32_t IndexFor(Position position, int32_t index, bool removing);
};

} // namespace Loomwork::Variables
