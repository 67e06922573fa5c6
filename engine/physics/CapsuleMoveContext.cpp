/*
 * Holds a capsule move's state between calls. The mover tries FindAnswer before asking the
 * listener, then checks IsCurrent before SetAnswer, so no answer outlives a world change. Once the
 * move ends, CharacterController reads LookedAt to decide whether the outcome may be reused.
 */
#include "engine/physics/CapsuleMoveContext.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleMoveCandidate.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{

CapsuleMoveContext::CapsuleMoveContext() = default;
// Defined here because the vector's element type is only forward declared in the header.
CapsuleMoveContext::~CapsuleMoveContext() = default;

bool CapsuleMoveContext::IsCurrent(const PhysicsWorld& physics) const
{
    return world == &physics && revision == physics.Revision();
}

std::size_t CapsuleMoveContext::ShapeCount() const
{
    return candidates.size();
}

bool CapsuleMoveContext::FindAnswer(PhysicsShapeId shape, CharacterContactResponse& answer) const
{
    for (const CapsuleMoveCandidate& candidate : candidates)
    {
        // An unanswered candidate still holds the default Block, which must not pass for a reply.
        if (candidate.answered && candidate.handle == shape)
        {
            answer = candidate.answer;
            return true;
        }
    }
    return false;
}

void CapsuleMoveContext::SetAnswer(PhysicsShapeId shape, CharacterContactResponse answer)
{
    for (CapsuleMoveCandidate& candidate : candidates)
    {
        if (candidate.handle == shape)
        {
            candidate.answered = true;
            candidate.answer = answer;
        }
    }
}

void CapsuleMoveContext::Look(const Vector3& min, const Vector3& max) const
{
    // The first box replaces the stored bounds; merging would stretch it to stale ones.
    if (!looked)
    {
        lookedMin = min;
        lookedMax = max;
        looked = true;
        return;
    }
    lookedMin = Vector3::Min(lookedMin, min);
    lookedMax = Vector3::Max(lookedMax, max);
}

bool CapsuleMoveContext::LookedAt(Vector3& min, Vector3& max, bool& within) const
{
    if (!looked)
    {
        // Nothing looked at counts as within; min and max stay untouched.
        within = true;
        return false;
    }
    min = lookedMin;
    max = lookedMax;
    // Bounds computed two ways differ by a few units in the last place of the coordinates.
    const float size =
        std::max({std::fabs(gatheredMin.x), std::fabs(gatheredMin.y), std::fabs(gatheredMin.z),
                  std::fabs(gatheredMax.x), std::fabs(gatheredMax.y), std::fabs(gatheredMax.z)});
    // With a largest coordinate of 100 the margin is 0.001 + 0.001 = 0.002.
    const float margin = 1e-3F + size * 1e-5F;
    within = min.x >= gatheredMin.x + margin && min.y >= gatheredMin.y + margin &&
             min.z >= gatheredMin.z + margin && max.x <= gatheredMax.x - margin &&
             max.y <= gatheredMax.y - margin && max.z <= gatheredMax.z - margin;
    return true;
}

} // namespace Engine
