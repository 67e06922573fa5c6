#pragma once

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"

namespace Loomwork::Characters
{

// A label designers attach to a set of clips; it carries no behaviour.
class AnimationClipGroup : public Engine::DataAsset
{
public:
    std::string message;

    static void Reflect(Engine::TypeBuilder<AnimationClipGroup>& type)
    {
        type.Name("Loomwork.Characters.AnimationClipGroup")
            .Base<Engine::DataAsset>()
            .Field("message", &AnimationClipGroup::message);
    }
};

} // namespace Loomwork::Characters
