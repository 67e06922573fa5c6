/*
 * Stores one named value whose kind is chosen at run time. Each kind has its own holder, and
 * `type` decides which holder Get, Update and CanSave use; the others are left alone. Writes go
 * through Update, which either stores a matching value or throws VariableTypeError with a readable
 * message. Numbers also accept text that parses completely, and kinds with an empty state accept
 * an empty value. ToText turns a value of any kind into text without needing a Variable.
 */
#include "loomwork/variables/Variable.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Loomwork::Variables
{

namespace
{

// The table is indexed by the variant's active alternative, so its order must follow the
// alternatives of VariableValue: index 2 gives "a number". A new alternative needs an entry here.
const char* KindName(const VariableValue& value)
{
    static constexpr const char* NAMES[] = {"nothing",  "a text",        "a number",    "a flag",
                                            "a colour", "a 2D vector",   "a 3D vector", "a texture",
                                            "a sprite", "a scene object"};
    return NAMES[value.index()];
}

// A flag written to the number 'gold' reads "Variable 'gold' holds a number and cannot take a
// flag". It never returns, so callers need no code after it.
[[noreturn]] void WrongKind(const Variable& variable, const char* expected, const VariableValue& value)
{
    throw VariableTypeError(
        fmt::format("Variable '{}' holds {} and cannot take {}", variable.name, expected, KindName(value)));
}

// Makes no conversion: the value must hold exactly T. Otherwise it throws and the holder keeps its
// old value.
template <class T, class Holder>
void StoreExact(Variable& variable, Holder& holder, const char* expected, const VariableValue& value)
{
    if (const T* typed = std::get_if<T>(&value))
    {
        holder.value = *typed;
        return;
    }
    WrongKind(variable, expected, value);
}

// For kinds that can be empty: an empty value resets the holder to T{}, such as an empty text or a
// reference to nothing. Kinds stored through StoreExact refuse an empty value.
template <class T, class Holder>
void StoreOrEmpty(Variable& variable, Holder& holder, const char* expected, const VariableValue& value)
{
    if (IsEmpty(value))
    {
        holder.value = T{};
        return;
    }
    StoreExact<T>(variable, holder, expected, value);
}

} // namespace

// The name and kind are set before Update runs, because it picks the holder by kind and names the
// variable in its error. A value that does not fit throws, and no variable is made.
Variable::Variable(std::string variableName, DataType kind, const VariableValue& value, bool saved)
    : name(std::move(variableName)), type(kind)
{
    Update(value);
    save = saved;
}

Variable Variable::CopyOf(const Variable& source)
{
    Variable copy = source;
    // Tags are the one thing not taken over from the source; the copy starts with 0.
    copy.tags = 0;
    return copy;
}

VariableValue Variable::Get() const
{
    switch (type)
    {
    case DataType::String:
        return varStr.value;
    case DataType::Number:
        return varNum.value;
    case DataType::Bool:
        return varBol.value;
    case DataType::Color:
        return varCol.value;
    case DataType::Vector2:
        return varVc2.value;
    case DataType::Vector3:
        return varVc3.value;
    case DataType::Texture2D:
        return varTxt.value;
    case DataType::Sprite:
        return varSpr.value;
    case DataType::GameObject:
        return varObj.value;
    case DataType::Null:
        break;
    }
    // A Null variable reads as the empty value, whatever its holders contain.
    return {};
}

void Variable::Set(DataType kind, const VariableValue& value)
{
    // The kind changes first, because Update chooses the holder by it.
    type = kind;
    Update(value);
}

void Variable::Update(const VariableValue& value)
{
    switch (type)
    {
    case DataType::Number:
        if (const float* number = std::get_if<float>(&value))
        {
            varNum.value = *number;
            return;
        }
        if (const std::string* text = std::get_if<std::string>(&value))
        {
            float parsed = 0.0f;
            auto result = std::from_chars(text->data(), text->data() + text->size(), parsed);
            // The whole text must be a number: "12.5" is stored as 12.5, while "12px" stops at the
            // "p" and is refused. Empty text, a leading space and a number too large for a float
            // fail too.
            if (result.ec == std::errc() && result.ptr == text->data() + text->size())
            {
                varNum.value = parsed;
                return;
            }
        }
        // Reached by unparsable text and by values that are neither number nor text, the empty one
        // included. The number parsed so far was kept in a local, so varNum is unchanged.
        WrongKind(*this, "a number", value);
    case DataType::Bool:
        StoreExact<bool>(*this, varBol, "a flag", value);
        return;
    case DataType::Color:
        StoreExact<Engine::Color>(*this, varCol, "a colour", value);
        return;
    case DataType::Vector2:
        StoreExact<Engine::Vector2>(*this, varVc2, "a 2D vector", value);
        return;
    case DataType::Vector3:
        StoreExact<Engine::Vector3>(*this, varVc3, "a 3D vector", value);
        return;
    case DataType::String:
        StoreOrEmpty<std::string>(*this, varStr, "a text", value);
        return;
    case DataType::Texture2D:
        StoreOrEmpty<TextureReference>(*this, varTxt, "a texture", value);
        return;
    case DataType::Sprite:
        StoreOrEmpty<Engine::Ref<Engine::Sprite>>(*this, varSpr, "a sprite", value);
        return;
    case DataType::GameObject:
        StoreOrEmpty<Engine::Ref<Engine::GameObject>>(*this, varObj, "a scene object", value);
        return;
    case DataType::Null:
        // A Null variable has no holder, so a value written to it is dropped without an error.
        return;
    }
}

// Asks only the holder of the current kind and does not look at the `save` flag, which callers
// must check themselves. Null has nothing to save.
bool Variable::CanSave() const
{
    switch (type)
    {
    case DataType::String:
        return varStr.CanSave();
    case DataType::Number:
        return varNum.CanSave();
    case DataType::Bool:
        return varBol.CanSave();
    case DataType::Color:
        return varCol.CanSave();
    case DataType::Vector2:
        return varVc2.CanSave();
    case DataType::Vector3:
        return varVc3.CanSave();
    case DataType::Texture2D:
        return varTxt.CanSave();
    case DataType::Sprite:
        return varSpr.CanSave();
    case DataType::GameObject:
        return varObj.CanSave();
    case DataType::Null:
        break;
    }
    return false;
}

// The visitor needs an overload for each alternative of VariableValue, or std::visit does not
// compile. Empty values and references give "null", but an empty text stays empty, so the two can
// be told apart.
std::string Variable::ToText(const VariableValue& value)
{
    struct Visitor
    {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(float number) const { return fmt::format("{}", number); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const Engine::Color& c) const
        {
            return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
        }
        std::string operator()(const Engine::Vector2& v) const { return fmt::format("({}, {})", v.x, v.y); }
        std::string operator()(const Engine::Vector3& v) const
        {
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
        std::string operator()(const TextureReference& texture) const
        {
            return texture.path.empty() ? "null" : texture.path;
        }
        std::string operator()(const Engine::Ref<Engine::Sprite>& sprite) const
        {
            // A reference is shown by the name of what it points to, and is tested first because
            // an empty one has no object to ask.
            return sprite ? sprite->GetName() : "null";
        }
        std::string operator()(const Engine::Ref<Engine::GameObject>& object) const
        {
            return object ? object->GetName() : "null";
        }
    };
    return std::visit(Visitor{}, value);
}

// Every holder is a field of its own, not just the one in use. The kind names repeat the choices
// of a list's "listType", so a new kind has to be added in both places.
void Variable::Reflect(Engine::TypeBuilder<Variable>& type)
{
    type.Name("Loomwork.Variables.Variable")
        .Field("name", &Variable::name)
        .Field("save", &Variable::save)
        .Field("type", &Variable::type)
        .Choices({"null", "string", "number", "bool", "color", "vector2", "vector3", "texture2D", "sprite",
                  "gameObject"})
        .Field("tags", &Variable::tags)
        .Field("varStr", &Variable::varStr)
        .Field("varNum", &Variable::varNum)
        .Field("varBol", &Variable::varBol)
        .Field("varCol", &Variable::varCol)
        .Field("varVc2", &Variable::varVc2)
        .Field("varVc3", &Variable::varVc3)
        .Field("varTxt", &Variable::varTxt)
        .Field("varSpr", &Variable::varSpr)
        .Field("varObj", &Variable::varObj);
}

} // namespace Loomwork::Variables
