/*
 * Registers the saved pose with the reflection system, giving its position and rotation the field
 * names they are known by.
 */
#include "loomwork/characters/CharacterSaveData.h"

namespace Loomwork::Characters
{

void CharacterSaveData::Reflect(Engine::TypeBuilder<CharacterSaveData>& type)
{
    type.Name("Loomwork.Characters.Character.SaveData")
        .Field("position", &CharacterSaveData::position)
        .Field("rotation", &CharacterSaveData::rotation);
}

} // namespace Loomwork::Characters
