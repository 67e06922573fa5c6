#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "loomwork/persistence/IGameSave.h"
#include "loomwork/persistence/SaveData.h"

#include <cstdint>
#include <string>

namespace Loomwork::Core
{

// One registration with the save manager. A component that is destroyed keeps its registration,
// answering with the unique name it had and the save data it held at the end of its destruction,
// until a component registers again under that name.
class Storage
{
public:
    Storage(IGameSave* gameSave, int32_t order) : target(gameSave), priority(order) { Track(); }

    IGameSave* target = nullptr; // valid while the registered object lives
    int32_t priority = 50;       // lower values load earlier
    std::string uniqueName;
    bool destroyed = false;
    SaveData finalData; // what a destroyed component answers in place of GetSaveData

    // Points the registration at a (new) component.
    void Replace(IGameSave* gameSave, int32_t order)
    {
        target = gameSave;
        priority = order;
        destroyed = false;
        finalData = {};
        Track();
    }

    bool IsLive() const { return target != nullptr && !destroyed && (!tracked || lifetime); }
    // False for a registered object that went away without its destruction being seen (nothing
    // to save for it any more).
    bool HasTarget() const { return target != nullptr && (destroyed || !tracked || lifetime); }

private:
    void Track()
    {
        uniqueName = target != nullptr ? target->GetUniqueName() : std::string();
        const auto* object = dynamic_cast<const Engine::Object*>(target);
        tracked = object != nullptr;
        lifetime = Engine::Ref<const Engine::Object>(object);
    }

    // Components are engine objects; the reference tells when one is gone. Other IGameSave
    // implementations outlive their registration.
    Engine::Ref<const Engine::Object> lifetime;
    bool tracked = false;
};

} // namespace Loomwork::Core
