/*
 * Turns the state at the end of a run into text and hashes that text. Describe writes one line for
 * each character, global variable and save record, sending floating-point values through Number
 * and records through CanonicalRecord; Of hashes the bytes of the result. Any change to the
 * wording, order or rounding of the text therefore changes the hashes, and two differing hashes
 * can be explained by comparing the two texts.
 */
#include "app/StateHash.h"

#include "app/SavedRecords.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflection/JsonParser.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "loomwork/characters/Character.h"
#include "loomwork/persistence/SavesData.h"
#include "loomwork/variables/GlobalVariablesManager.h"
#include "loomwork/variables/Variable.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

namespace Quillmark
{

namespace
{

// Walks the value recursively and appends it without whitespace. Integers and floats stay
// distinct: 1 is written as 1, but 1.0 as 1.000.
void AppendJson(const Engine::Json& value, std::string& out)
{
    if (value.is_object())
    {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items())
        {
            out += first ? "" : ",";
            first = false;
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += Engine::Json(key).dump();
            out += ':';
            AppendJson(member, out);
        }
        out += '}';
    }
    else if (value.is_array())
    {
        out += '[';
        for (size_t index = 0; index < value.size(); ++index)
        {
            out += index == 0 ? "" : ",";
            AppendJson(value[index], out);
        }
        out += ']';
    }
    else if (value.is_number_float())
    {
        out += StateHash::Number(value.get<double>());
    }
    else
    {
        // Strings, integers, booleans and null end up here. The replace handler substitutes
        // invalid UTF-8, where the default one would throw.
        out += value.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
    }
}

std::string VariableText(const Loomwork::Variables::VariableValue& value)
{
    return std::visit(
        [](const auto& held) -> std::string
        {
            using T = std::decay_t<decltype(held)>;
            // The branches are chosen at compile time, so each need only compile for its own type.
            // The last one takes the object references, which may be null.
            if constexpr (std::is_same_v<T, std::monostate>)
                return "empty";
            else if constexpr (std::is_same_v<T, std::string>)
                return Engine::Json(held).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
            else if constexpr (std::is_same_v<T, float>)
                return StateHash::Number(held);
            else if constexpr (std::is_same_v<T, bool>)
                return held ? "true" : "false";
            else if constexpr (std::is_same_v<T, Engine::Color>)
                return StateHash::Number(held.r) + " " + StateHash::Number(held.g) + " " +
                       StateHash::Number(held.b) + " " + StateHash::Number(held.a);
            else if constexpr (std::is_same_v<T, Engine::Vector2>)
                return StateHash::Number(held.x) + " " + StateHash::Number(held.y);
            else if constexpr (std::is_same_v<T, Engine::Vector3>)
                return StateHash::Number(held.x) + " " + StateHash::Number(held.y) + " " +
                       StateHash::Number(held.z);
            else if constexpr (std::is_same_v<T, Loomwork::Variables::TextureReference>)
                return "texture " + held.path;
            else
                return held ? "object " + std::string(held->GetName()) : "object none";
        },
        value);
}

} // namespace

std::string StateHash::Number(double value)
{
    // Spelled out here because printf's text for NaN and infinity differs between C libraries.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // 1.23456 becomes 1234.56, then 1235, then 1.235. -0.0004 rounds to -0, which would print as
    // -0.000 without the next step.
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0.0)
        rounded = 0.0; // -0 and 0 alike
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", rounded);
    return text;
}

std::string StateHash::CanonicalRecord(std::string_view text)
{
    Engine::Json json;
    std::string error;
    // A record that does not parse still counts towards the hash, byte for byte.
    if (!Engine::JsonParser::Parse(text, json, error))
        return std::string(text);
    std::string out;
    AppendJson(json, out);
    return out;
}

std::string StateHash::Describe(Engine::World& world, const Engine::PreferenceStore& store)
{
    std::string text;
    for (auto* character : world.FindObjectsOfType<Loomwork::Characters::Character>(true))
    {
        const Engine::Transform& transform = character->GetGameObject().GetTransform();
        const Engine::Vector3 position = transform.GetPosition();
        Engine::Quaternion rotation = transform.GetRotation();
        // q and -q are one rotation; the one with w >= 0 is written.
        if (rotation.w < 0.0f)
            rotation = Engine::Quaternion(-rotation.x, -rotation.y, -rotation.z, -rotation.w);
        text += "character " + std::string(character->GetGameObject().GetName()) + " " + Number(position.x) +
                " " + Number(position.y) + " " + Number(position.z) + " " + Number(rotation.x) + " " +
                Number(rotation.y) + " " + Number(rotation.z) + " " + Number(rotation.w) + "\n";
    }
    // Without a manager the text has no global lines, and a name that yields no variable is
    // skipped.
    if (auto* globals = Loomwork::Variables::GlobalVariablesManager::Instance())
    {
        for (const std::string& name : globals->GetNames())
        {
            if (const auto* variable = globals->Get(name))
                text += "global " + name + " " + VariableText(variable->Get()) + "\n";
        }
    }
    for (const auto& [key, record] : SavedRecords::Read(store))
    {
        // Of the profile list only each entry's number is written, so a change to anything else in
        // an entry does not alter the hash.
        if (key == Loomwork::Core::SavesData::KEY)
        {
            std::string problem;
            text += "record " + key + " profiles";
            for (const auto& entry : Loomwork::Core::SavesData::ReadRecord(record, problem))
                text += " " + std::to_string(entry.first);
            text += "\n";
            continue;
        }
        text += "record " + key + " " + CanonicalRecord(record) + "\n";
    }
    return text;
}

std::uint64_t StateHash::Of(Engine::World& world, const Engine::PreferenceStore& store)
{
    // FNV-1a, 64 bits: fixed by its definition, so every build agrees.
    std::uint64_t hash = 14695981039346656037ull;
    // Read as unsigned char, because a negative char would be sign-extended and flip the upper
    // bits of the hash too. The multiplication wraps modulo 2^64, as unsigned arithmetic is
    // defined to.
    for (unsigned char byte : Describe(world, store))
    {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string StateHash::Hex(std::uint64_t hash)
{
    // Sixteen digits and the terminator. Leading zeros are kept, so 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace Quillmark
