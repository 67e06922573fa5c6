#pragma once

#include "engine/physics/CharacterContact.h"

namespace Engine
{

class PhysicsShape;

// Decides, during a character's move, what each thing it meets does to it: block it (slide along),
// let it through, or be pushed. Pets and creatures pass through or shove each other this way.
class ICharacterContactListener
{
public:
    virtual ~ICharacterContactListener() = default;

    // Asked once per shape and move, the first time a sweep of the move meets it (also during a
    // step up that is then given up). `shape.Owner()` is the collider. The listener must not change
    // the physics world (destroy, move or switch colliders): a move that finds the world changed
    // after asking stops where it is, with an error line. Do such things after the move, from
    // its contacts.
    virtual CharacterContactResponse OnCharacterContact(const PhysicsShape& shape,
                                                        const CharacterContact& contact) = 0;
};

} // namespace Engine
