/*
 * Keeps the listener's answers beside the gathered shapes, so that later sweeps of a move can look
 * them up instead of asking again. Lookups scan the list from the front.
 */
#include "engine/physics/CapsuleMoveContext.h"

#include "engine/physics/CapsuleMoveCandidate.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{

CapsuleMoveContext::CapsuleMoveContext() = default;
// Defined here because destroying the vector needs the complete CapsuleMoveCandidate, which the
// header only declares.
CapsuleMoveContext::~CapsuleMoveContext() = default;

bool CapsuleMoveContext::IsCurrent(const PhysicsWorld& physics) const
{
    // The revision alone is not enough: two worlds may have the same number.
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
        // An unasked candidate already holds Block as its default, so only `answered` tells a real
        // answer; without one the output is left untouched.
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

} // namespace Engine
