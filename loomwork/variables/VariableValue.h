#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <stdexcept>
#include <string>
#include <variant>

namespace Loomwork::Variables
{

// A texture named by the resource path of its image, so it survives a save record.
struct TextureReference
{
    std::string path;
    bool operator==(const TextureReference&) const = default;
    static void Reflect(Engine::TypeBuilder<TextureReference>& type)
    {
        type.Name("Loomwork.Variables.TextureReference").Field("path", &TextureReference::path);
    }
};

// What a variable holds, read or written through the facade: empty, or a value of one of the nine
// kinds, in the order of Variable::DataType.
using VariableValue =
    std::variant<std::monostate, std::string, float, bool, Engine::Color, Engine::Vector2, Engine::Vector3,
                 TextureReference, Engine::Ref<Engine::Sprite>, Engine::Ref<Engine::GameObject>>;

// A value of the wrong kind written into a variable, or read where another kind is needed: a
// programming error of the content or the code that caused it.
class VariableTypeError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

inline bool IsEmpty(const VariableValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

} // namespace Loomwork::Variables
