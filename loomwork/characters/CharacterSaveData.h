#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"

namespace Loomwork::Characters
{

// A character's saved pose: where it stood and how it was turned.
struct CharacterSaveData
{
    Engine::Vector3 position;
    Engine::Quaternion rotation = Engine::Quaternion::Identity();

    static void Reflect(Engine::TypeBuilder<CharacterSaveData>& type);
};

} // namespace Loomwork::Characters
