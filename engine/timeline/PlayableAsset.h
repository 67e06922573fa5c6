#pragma once

#include <memory>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace Engine
{

class GameObject;

// The content of a clip: settings kept in the timeline asset, from which a behaviour is made
// each time a director starts playing.
class PlayableAsset
{
public:
    virtual ~PlayableAsset() = default;

    // `owner` is the director's game object.
    virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour(GameObject& owner) const = 0;

    static void Reflect(TypeBuilder<PlayableAsset>& type) { type.Name("Engine.PlayableAsset"); }
};

} // namespace Engine
