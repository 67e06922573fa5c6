/*
 * Registers the surface settings with the reflection system, together with the limits their values
 * have to keep.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "engine/reflection/Reflect.h"

namespace Engine
{

void PhysicsMaterial::Reflect(TypeBuilder<PhysicsMaterial>& type)
{
    type.Name("Engine.PhysicsMaterial")
        .Field("friction", &PhysicsMaterial::friction)
        .AtLeast(0)
        .Field("restitution", &PhysicsMaterial::restitution)
        .Range(0, 1);
}

} // namespace Engine
