#pragma once

#include <string>

#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Engine
{
class Collider;
}

namespace Loomwork::Core
{

// Base of the trigger-volume igniters. On its first frame the igniter gives its object a kinematic
// body when it has none (the engine reports volumes only with a body on one side). When a collider
// enters the object's volume (the enter igniters) or leaves it (the exit ones) and its object
// passes the igniter's filter, the igniter fires with that object as invoker, after writing its
// own object into `storeSelf` and the other object into `storeCollider` (both read with an empty
// context). The enter igniters write the stores for every entering collider, filtered out or not;
// the exit ones only when they fire.
class VolumeIgniter : public Igniter, public Engine::ITriggerHandler
{
    ENGINE_COMPONENT(VolumeIgniter, Igniter)

public:
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnFirstFrame() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    enum class Moment
    {
        Enters,
        Leaves,
    };

    explicit VolumeIgniter(Moment moment) : moment(moment) {}

    // Whether a collider of `other` entering or leaving fires the igniter.
    virtual bool Accepts(const Engine::GameObject& other) const = 0;

    // The fields as content names them: the trigger, the filter's field, then the stores.
    template <class T, class Filter>
    static void ReflectFields(Engine::TypeBuilder<T>& type, const char* filterName, Filter filter)
    {
        type.template Base<Igniter>()
            .Field(filterName, filter)
            .Field("storeSelf", &VolumeIgniter::storeSelf)
            .Field("storeCollider", &VolumeIgniter::storeCollider);
    }

    Moment moment;

private:
    void Ignite(Engine::GameObject& other);
};

// Volume igniters that answer only `otherCollider`'s object, when it is set.
class ColliderVolumeIgniter : public VolumeIgniter
{
    ENGINE_COMPONENT(ColliderVolumeIgniter, VolumeIgniter)

public:
    Engine::Ref<Engine::Collider> otherCollider;

protected:
    using VolumeIgniter::VolumeIgniter;

    bool Accepts(const Engine::GameObject& other) const override;

    template <class T> static void ReflectFields(Engine::TypeBuilder<T>& type)
    {
        VolumeIgniter::ReflectFields(type, "otherCollider", &ColliderVolumeIgniter::otherCollider);
    }
};

// Volume igniters that answer only objects carrying `objectWithTag`. An empty tag matches nothing
// entering and everything leaving.
class TagVolumeIgniter : public VolumeIgniter
{
    ENGINE_COMPONENT(TagVolumeIgniter, VolumeIgniter)

public:
    std::string objectWithTag;

protected:
    using VolumeIgniter::VolumeIgniter;

    bool Accepts(const Engine::GameObject& other) const override;

    template <class T> static void ReflectFields(Engine::TypeBuilder<T>& type)
    {
        VolumeIgniter::ReflectFields(type, "objectWithTag", &TagVolumeIgniter::objectWithTag);
    }
};

} // namespace Loomwork::Core
