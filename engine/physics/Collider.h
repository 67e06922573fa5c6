#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;

class PhysicsSystem;
class Rigidbody;
class Transform;

// A shape on a game object that collides, is found by queries, or (as a trigger) reports what
// enters it. It takes the object's position, rotation, scale and layer; changes to the fields,
// the transform or the layer are picked up before the next physics step (and at once through the
// setters). A solid collider on an object with a Rigidbody moves with that body.
class Collider : public Component
{
    ENGINE_COMPONENT(Collider, Component)

public:
    static void Reflect(TypeBuilder<Collider>& type);

    ~Collider() override;

    // A trigger volume reports overlaps and pushes nothing.
    bool isTrigger = false;
    // The surface simulated bodies meet.
    PhysicsMaterial material;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // The body this collider moves with (a Rigidbody on the same object), or null.
    Rigidbody* GetAttachedRigidbody() const;
    // The shape in the object's frame with the object's scale applied.
    virtual ColliderShape BuildShape(const Vector3& lossyScale) const = 0;
    // Re-reads the fields and the transform now instead of before the next step.
    void Refresh();

    // Not set while the collider is not in a physics world (PhysicsWorld::FindShape reads it).
    PhysicsShapeId GetPhysicsShape() const { return shape; }

    void OnEnabled() final;
    void OnDisabled() final;

protected:
    Collider();
    // Character controllers are never triggers and never part of a body.
    virtual bool IsController() const { return false; }

private:
    friend class PhysicsSystem;
    friend class CharacterController;

    PhysicsSystem* system = nullptr;
    PhysicsShapeId shape;
    PhysicsObjectId ownObject;  // the collider's own object when it is not part of a body
    PhysicsObjectId bodyObject; // the body's object holding the shape when it is part of one
    std::size_t slot = 0;
    // What the physics shape was last built from.
    ColliderShape builtShape;
    Vector3 builtScale{1.0F, 1.0F, 1.0F};
    bool builtTrigger = false;
    PhysicsMaterial builtMaterial;
    int builtLayer = 0;
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    Vector3 syncedCenter;     // a controller's: where its capsule object was last put
    bool rangeWarned = false; // told once that it is outside the physics world's range
    // What the hierarchy look-ups found, as of Transform::StructureVersion() lookupVersion (0: not
    // looked up in this registration): the registered body on its own object and the instance id
    // of the nearest registered body at or above it (0 for none).
    std::uint64_t lookupVersion = 0;
    Rigidbody* lookupOwnBody = nullptr;
    std::int64_t lookupGroup = 0;
    // The object's transform, kept while registered.
    const Transform* registeredTransform = nullptr;
    // What the last sync that found nothing to rebuild read: the transform's pose version (0: none
    // since the shape was attached), its scale, Transform::StructureVersion(),
    // GameObject::LayerVersion() and a controller's detectCollisions. While they and the fields
    // stay the same, a sync has nothing to do.
    std::uint64_t syncedPose = 0;
    std::uint64_t syncedStructure = 0;
    std::uint64_t syncedLayers = 0;
    Vector3 syncedScale;
    bool syncedDetect = false;
};

} // namespace Engine
