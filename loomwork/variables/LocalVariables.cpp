/*
 * Gives a scene object its own named variables and finds them by name or by path across objects.
 * Initialize enters the component in the world's registry and fills the map with copies of the
 * referenced design-time variables; lookups, saving and loading call it first, so they work before
 * the first frame. From the first frame the component is handed to the save manager, if there is
 * one. Destruction takes it out of the registry and tells the save manager.
 */
#include "loomwork/variables/LocalVariables.h"

#include "engine/log/Log.h"
#include "engine/services/WorldServices.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/VariablesManager.h"
#include "loomwork/variables/VariablesRecord.h"

namespace Loomwork::Variables
{

namespace
{

// A type of its own around the map, by which the world's services look it up.
struct LocalRegistry
{
    LocalVariables::Registry entries;
};

} // namespace

LocalVariables::Registry& LocalVariables::REGISTER()
{
    return Engine::WorldServices::Current().Get<LocalRegistry>().entries;
}

Variable* LocalVariables::Get(std::string_view name)
{
    Initialize(false);
    return variables.Find(name);
}

// Runs on each access. An id already in the registry keeps its entry, since try_emplace does not
// overwrite. RequireInit is virtual, so a list fills its own elements through this same call.
void LocalVariables::Initialize(bool force)
{
    REGISTER().try_emplace(GetID(), Engine::Ref<LocalVariables>(this));
    RequireInit(force);
}

void LocalVariables::RequireInit(bool force)
{
    if (initalized && !force)
        return;
    // Without force, later calls stop above, so values changed in play are kept; ResetData forces
    // the rebuild and returns them to the design-time ones.
    initalized = true;
    variables.Clear();
    for (const Engine::Ref<MBVariable>& reference : references)
    {
        if (MBVariable* holder = reference.Get())
            variables.Add(Variable::CopyOf(holder->variable));
        else
            Engine::Log::Error("LocalVariables: an empty entry in references", this);
    }
}

Variable* LocalVariables::FindSingle(Engine::GameObject* target, std::string_view name, bool inChildren)
{
    Variable* found = nullptr;
    // Returns true to go on to the next object and false once a variable is found. A failed lookup
    // writes null into `found`, so it is still null if no object matches.
    auto search = [&](const Engine::GameObject& object)
    {
        // Nearly every object carries one set of locals: that one is asked without making a list.
        LocalVariables* first = object.GetComponent<LocalVariables>();
        if (first == nullptr)
            return true;
        if ((found = first->Get(name)) != nullptr)
            return false;
        for (LocalVariables* component : object.GetComponents<LocalVariables>())
        {
            if (component != first && (found = component->Get(name)) != nullptr)
                return false;
        }
        return true;
    };
    if (inChildren)
        target->VisitTree(false, search);
    else
        search(*target);
    return found;
}

Variable* LocalVariables::Find(Engine::GameObject* target, std::string_view name, bool inChildren)
{
    if (target == nullptr || name.empty())
        return nullptr;
    size_t slash = name.find('/');
    if (slash == std::string_view::npos)
        return FindSingle(target, name, inChildren);
    // For "chest/key" this looks up "chest"; the loop then takes "key" and searches the object
    // that "chest" holds.
    Variable* current = FindSingle(target, name.substr(0, slash), inChildren);
    while (current != nullptr && slash != std::string_view::npos)
    {
        const size_t start = slash + 1;
        // Moved on before the `continue` below, so a skipped segment still brings the loop nearer
        // its end. If "gold" is a number, "gold/x" returns "gold" itself.
        slash = name.find('/', start);
        std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (current->type != DataType::GameObject)
            continue;
        Engine::GameObject* holder = current->varObj.value.Get();
        // A variable of the object kind that holds no object ends the path with null; it is not
        // skipped like the other kinds.
        current = holder != nullptr ? FindSingle(holder, segment, inChildren) : nullptr;
    }
    return current;
}

std::string LocalVariables::GetUniqueName() const
{
    return "variables:local:" + gid;
}

// Lists inherit this type, as their records are read back as the same container.
const Engine::TypeInfo& LocalVariables::GetSaveDataType() const
{
    return Engine::TypeOf<DatabaseVariables::Container>();
}

Core::SaveData LocalVariables::GetSaveData()
{
    Initialize(false);
    return VariablesRecord::Make(variables);
}

void LocalVariables::OnLoad(const Core::SaveData& data)
{
    if (isBeingDestroyed)
        return;
    const DatabaseVariables::Container* loaded = VariablesRecord::Read(data, GetUniqueName());
    if (loaded == nullptr)
        return;
    // The design-time copies must be in place before the record is adopted into them.
    Initialize(false);
    Engine::GameObject* owner = &GetGameObject();
    VariablesRecord::Adopt(variables, *loaded,
                           [owner](const std::string& name)
                           { VariablesManager::Events().OnChangeLocal(owner, name); });
}

void LocalVariables::OnFirstFrame()
{
    Initialize(false);
    if (Core::SaveLoadManager* saves = Core::SaveLoadManager::Instance())
        saves->Initialize(*this, Core::SaveLoadManager::DEFAULT_PRIORITY);
}

void LocalVariables::Unregister()
{
    // Only this component's own entry: a copy of the object shares the gid and may own it now.
    Registry& registry = REGISTER();
    auto entry = registry.find(gid);
    // An entry whose reference has gone empty is removed as well, since no live component owns it.
    if (entry != registry.end() && (entry->second.Get() == this || !entry->second))
        registry.erase(entry);
}

void LocalVariables::OnDestroyed()
{
    // On application exit nothing is unregistered or reported to the save manager.
    if (exitingApplication || Core::SaveLoadManager::IsApplicationExiting())
        return;
    Unregister();
    // Set before the save manager is called, so an OnLoad arriving from here on does nothing.
    isBeingDestroyed = true;
    if (!SavesItself())
        return;
    if (Core::SaveLoadManager* saves = Core::SaveLoadManager::Instance())
        saves->OnDestroyIGameSave(this);
}

void LocalVariables::Reflect(Engine::TypeBuilder<LocalVariables>& type)
{
    type.Name("Loomwork.Variables.LocalVariables")
        .Base<Core::GlobalID>()
        .Field("references", &LocalVariables::references);
}

} // namespace Loomwork::Variables
