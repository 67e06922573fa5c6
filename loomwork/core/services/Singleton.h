#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/services/WorldScopedValue.h"
#include "engine/services/WorldServices.h"
#include "engine/world/World.h"

namespace Loomwork::Core
{

// Base of the framework's long-lived managers. The first caller of Instance() gets the manager
// placed in a loaded scene if there is one, or else a new one on an object of its own named
// "<full type name>(singleton)", which is set up through OnCreate and, unless the manager opts
// out, kept across scene loads. Once the application has begun to quit no manager is made any
// more: Instance() then gives the existing one or nothing, so code running at shutdown checks
// for an empty manager (or IsApplicationExiting) instead of bringing one back.
//
// Every T has its own instance and exiting flag in each world; they go with the world, so the next
// world starts without a manager.
template <class T> class Singleton : public Engine::Component
{
    ENGINE_COMPONENT(Singleton, Engine::Component)

public:
    // A debug switch shared by every world.
    static inline bool SHOW_DEBUG = false;
    struct ExitingFlag;
    static inline Engine::WorldScopedValue<bool, ExitingFlag> IS_EXITING;

    static constexpr std::string_view MSG_MULTI_INSTANCE =
        "[Singleton] Several instances of a singleton exist; using the one on '{0}'";
    static constexpr std::string_view MSG_INSTANCE_ALREADY =
        "[Singleton] Instance {0} already destroyed on application exit";

    static T* Instance()
    {
        if (T* live = Live().Get())
            return live;
        return FindOrCreate();
    }

    // Does nothing; calling it through Instance() makes sure the manager exists.
    void WakeUp() {}

    // The application has begun to quit: this manager kind's exiting flag is set, or the world has
    // quit. isExiting() reads the same through a manager.
    static bool IsApplicationExiting()
    {
        const Engine::World* world = Engine::World::Current();
        return IS_EXITING || (world != nullptr && world->HasQuit());
    }
    bool isExiting() const { return IsApplicationExiting(); }

    // "<full type name>(singleton)", the name of a manager's own object.
    static std::string ObjectName() { return FullTypeName() + "(singleton)"; }

    void OnApplicationQuit() override { IS_EXITING = true; }

protected:
    // Builds the manager's state when Instance() creates it; not called for a manager that was
    // placed in a scene.
    virtual void OnCreate() {}
    virtual bool ShouldNotDestroyOnLoad() { return true; }

private:
    static std::string FullTypeName()
    {
        if constexpr (Engine::Reflected<T>)
        {
            const std::string& name = Engine::TypeOf<T>().Name();
            if (!name.empty())
                return name;
        }
        return T::StaticType().FullName();
    }

    // The manager of the world running on this thread.
    struct LiveInstance
    {
        Engine::Ref<T> instance;
    };
    static Engine::Ref<T>& Live() { return Engine::WorldServices::Current().Get<LiveInstance>().instance; }

    static T* FindOrCreate()
    {
        Engine::World* world = Engine::World::Current();
        if (world == nullptr)
            return nullptr;
        if (IsApplicationExiting())
        {
            if (SHOW_DEBUG)
                Engine::Log::Warning(fmt::format(fmt::runtime(MSG_INSTANCE_ALREADY), FullTypeName()));
            return nullptr;
        }

        std::vector<T*> found = world->FindObjectsOfType<T>();
        if (!found.empty())
        {
            T* chosen = found.front();
            Live() = chosen;
            if (SHOW_DEBUG)
            {
                if (found.size() > 1)
                {
                    Engine::Log::Warning(
                        fmt::format(fmt::runtime(MSG_MULTI_INSTANCE), chosen->GetGameObject().GetName()));
                }
                else
                {
                    Engine::Log::Info(fmt::format("[Singleton] Using instance already created '{}'",
                                                  chosen->GetGameObject().GetName()));
                }
            }
            return chosen;
        }

        Engine::GameObject* object = world->CreateGameObject(ObjectName());
        T* created = object->AddComponent<T>();
        if (created == nullptr)
            return nullptr;
        Live() = created;
        // Through the base, so managers may keep their overrides private.
        Singleton& self = *created;
        self.OnCreate();
        if (self.ShouldNotDestroyOnLoad())
            object->MarkSurviveSceneLoads();
        if (SHOW_DEBUG)
        {
            Engine::Log::Info(
                fmt::format("[Singleton] An instance of {} was created and is kept across scene changes",
                            FullTypeName()));
        }
        return Live().Get();
    }
};

} // namespace Loomwork::Core
