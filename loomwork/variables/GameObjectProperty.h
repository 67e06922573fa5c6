#pragma once

#include "loomwork/variables/BaseProperty.h"

namespace Loomwork::Variables
{

// A scene object field: the value itself or a variable holding one.
class GameObjectProperty final : public BaseProperty<Engine::Ref<Engine::GameObject>>
{
public:
    using BaseProperty::BaseProperty;

    static void Reflect(Engine::TypeBuilder<GameObjectProperty>& type)
    {
        type.Name("Loomwork.Variables.GameObjectProperty")
            .Base<BaseProperty<Engine::Ref<Engine::GameObject>>>();
    }
};

} // namespace Loomwork::Variables
