#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/services/GlobalID.h"
#include "loomwork/persistence/IGameSave.h"
#include "loomwork/variables/MBVariable.h"
#include "loomwork/variables/VariableMap.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Loomwork::Variables
{

// A scene object's own variables: live copies of the design-time ones (the MBVariable components
// it names), saved as "variables:local:{gid}".
class LocalVariables : public Core::GlobalID, public Core::IGameSave
{
    ENGINE_COMPONENT(LocalVariables, Core::GlobalID)

public:
    // Every initialized component of the world by gid.
    using Registry = std::unordered_map<std::string, Engine::Ref<LocalVariables>>;
    static Registry& REGISTER();

    std::vector<Engine::Ref<MBVariable>> references;
    bool initalized = false;
    bool isBeingDestroyed = false;
    VariableMap variables;

    // The live variable (initializing first, so it can be read before the first frame), or null.
    Variable* Get(std::string_view name);
    void Initialize(bool force);
    virtual void RequireInit(bool force);
    // Whether it registers with the save manager (a list only when its record means something).
    virtual bool SavesItself() const { return true; }

    // The variable a name or a "/"-separated path finds from `target` (and, with inChildren, its
    // active descendants): each further segment is looked up on the object the variable so far
    // holds; a segment after a variable that holds no object is skipped.
    static Variable* Find(Engine::GameObject* target, std::string_view name, bool inChildren);

    std::string GetUniqueName() const override;
    const Engine::TypeInfo& GetSaveDataType() const override;
    Core::SaveData GetSaveData() override;
    void ResetData() override { RequireInit(true); }
    void OnLoad(const Core::SaveData& data) override;

    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<LocalVariables>& type);

protected:
    void Unregister();

private:
    static Variable* FindSingle(Engine::GameObject* target, std::string_view name, bool inChildren);
};

} // namespace Loomwork::Variables
