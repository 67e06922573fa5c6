#pragma once

#include <string>

#include "engine/physics/IContactHandler.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Engine
{
class Collider;
}

namespace Loomwork::Core
{

// Base of the collision igniters. At its moment of a physical collision (the beginning for the
// enter igniters, the end for the exit ones), when the other object passes the igniter's filter,
// it writes its own object into `storeSelf` and the other object into `storeCollider` (both read
// with an empty context), then fires with the other object as invoker.
class CollisionIgniter : public Igniter, public Engine::IContactHandler
{
    ENGINE_COMPONENT(CollisionIgniter, Igniter)

public:
    Variables::VariableProperty storeSelf{Variables::VarType::GlobalVariable};
    Variables::VariableProperty storeCollider{Variables::VarType::GlobalVariable};

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

protected:
    enum class Moment
    {
        Begins,
        Ends,
    };

    explicit CollisionIgniter(Moment moment) : moment(moment) {}

    // Whether a collision with `other` fires the igniter.
    virtual bool Accepts(const Engine::GameObject& other) const = 0;

    // The fields as content names them: the trigger, the filter's field, then the stores.
    template <class T, class Filter>
    static void ReflectFields(Engine::TypeBuilder<T>& type, const char* filterName, Filter filter)
    {
        type.template Base<Igniter>()
            .Field(filterName, filter)
            .Field("storeSelf", &CollisionIgniter::storeSelf)
            .Field("storeCollider", &CollisionIgniter::storeCollider);
    }

private:
    void Ignite(const Engine::Collision& collision);

    Moment moment;
};

// Collision igniters that answer only `otherCollider`'s object, when it is set.
class ColliderCollisionIgniter : public CollisionIgniter
{
    ENGINE_COMPONENT(ColliderCollisionIgniter, CollisionIgniter)

public:
    Engine::Ref<Engine::Collider> otherCollider;

protected:
    using CollisionIgniter::CollisionIgniter;

    bool Accepts(const Engine::GameObject& other) const override;

    template <class T> static void ReflectFields(Engine::TypeBuilder<T>& type)
    {
        CollisionIgniter::ReflectFields(type, "otherCollider", &ColliderCollisionIgniter::otherCollider);
    }
};

// Collision igniters that answer only objects carrying `withTag`.
class TagCollisionIgniter : public CollisionIgniter
{
    ENGINE_COMPONENT(TagCollisionIgniter, CollisionIgniter)

public:
    std::string withTag;

protected:
    using CollisionIgniter::CollisionIgniter;

    bool Accepts(const Engine::GameObject& other) const override;

    template <class T> static void ReflectFields(Engine::TypeBuilder<T>& type)
    {
        CollisionIgniter::ReflectFields(type, "withTag", &TagCollisionIgniter::withTag);
    }
};

} // namespace Loomwork::Core
