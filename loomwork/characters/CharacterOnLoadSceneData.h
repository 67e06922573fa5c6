#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Loomwork::Characters
{

// Where the player is to stand once the next scene has loaded; taken once, by the player that
// scene creates.
struct CharacterOnLoadSceneData
{
    bool active = false;
    Engine::Vector3 position;
    Engine::Quaternion rotation = Engine::Quaternion::Identity();

    CharacterOnLoadSceneData() = default;
    CharacterOnLoadSceneData(const Engine::Vector3& placePosition, const Engine::Quaternion& placeRotation)
        : active(true), position(placePosition), rotation(placeRotation)
    {
    }

    void Consume() { active = false; }
};

} // namespace Loomwork::Characters
