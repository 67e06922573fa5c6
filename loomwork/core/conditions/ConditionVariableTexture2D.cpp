/*
 * Compares the texture reference a variable holds with the expected one, after refusing values of
 * another kind.
 */
#include "loomwork/core/conditions/ConditionVariableTexture2D.h"

#include <variant>

namespace Loomwork::Core
{

bool ConditionVariableTexture2D::Compare(Engine::GameObject* target)
{
    const Variables::VariableValue held = variable.Get(target);
    const auto* texture = std::get_if<Variables::TextureReference>(&held);
    if (texture == nullptr && !Variables::IsEmpty(held))
        return false;
    // An empty variable is given a default reference, so one comparison serves both cases and
    // empty matches a `compareTo` that yields a default reference.
    const Variables::TextureReference mine = texture != nullptr ? *texture : Variables::TextureReference();
    return mine == compareTo.GetValue(target);
}

void ConditionVariableTexture2D::Reflect(Engine::TypeBuilder<ConditionVariableTexture2D>& type)
{
    type.Name("Loomwork.Core.ConditionVariableTexture2D")
        .Base<ConditionVariableValue<Variables::Texture2DProperty>>();
}

} // namespace Loomwork::Core
