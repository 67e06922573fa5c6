/*
 * Reads the marker's place and facing from its object's transform at each call, so moving or
 * turning the object changes what the next call returns, and registers the editable fields for
 * reflection.
 */
#include "loomwork/characters/NavigationMarker.h"

#include "engine/scene/GameObject.h"

namespace Loomwork::Characters
{

Engine::Vector3 NavigationMarker::GetPosition() const
{
    return GetGameObject().GetTransform().GetPosition();
}

Engine::Vector3 NavigationMarker::GetFacing() const
{
    return GetGameObject().GetTransform().Forward();
}

void NavigationMarker::Reflect(Engine::TypeBuilder<NavigationMarker>& type)
{
    type.Name("Loomwork.Characters.NavigationMarker")
        .Field("color", &NavigationMarker::color)
        .Field("label", &NavigationMarker::label)
        .Field("stopThreshold", &NavigationMarker::stopThreshold);
}

} // namespace Loomwork::Characters
