#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IActionGatherByDistance.h"
#include "loomwork/variables/StringProperty.h"

namespace Loomwork::Core
{

// Lists, nearest first, the objects in range that carry the tag.
class ActionGatherTagsByDistance : public IActionGatherByDistance
{
    ENGINE_COMPONENT(ActionGatherTagsByDistance, IActionGatherByDistance)

public:
    Variables::StringProperty withTag;

    using IActionGatherByDistance::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionGatherTagsByDistance>& type);

protected:
    bool Accepts(Engine::GameObject& item) override { return item.CompareTag(tag); }

private:
    // The tag read once per run, not once per object.
    std::string tag;
};

} // namespace Loomwork::Core
