/*
 * Answers static path queries by forwarding each one to the mesh of whichever world is current at
 * that moment.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationSystem.h"
#include "engine/world/World.h"

namespace Engine
{

namespace
{

NavigationMesh* CurrentMesh()
{
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    return NavigationSystem::Of(*world).GetMesh();
}

} // namespace

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask)
{
    // Reset before the lookup, so that without a mesh the caller never reads a hit left from an
    // earlier query.
    hit = NavMeshHit{};
    NavigationMesh* mesh = CurrentMesh();
    return mesh != nullptr && mesh->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path)
{
    path.Clear();
    NavigationMesh* mesh = CurrentMesh();
    return mesh != nullptr && mesh->CalculatePath(source, target, areaMask, path);
}

} // namespace Engine
