/*
 * Parses HTML colour text for HexColor and for the tags, which look their text up in a fixed
 * table, and describes these types for reflection.
 */
#include "loomwork/variables/GlobalTags.h"

#include <charconv>

namespace Loomwork::Variables
{

Engine::Color HexColor::GetColor()
{
    // The parse happens once: changing hex afterwards has no effect until init is false again.
    if (!init)
    {
        color = Parse(hex);
        init = true;
    }
    return color;
}

Engine::Color HexColor::Parse(std::string_view text)
{
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9))
        return Engine::Color::White();
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three rounds and leave alpha at 1; nine give a fourth round that fills
    // it. In "#f03e3e" the first pair, f0, is 240, so red is about 0.94.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i * 2;
        auto result = std::from_chars(begin, begin + 2, value, 16);
        // from_chars accepts a partial match such as "1g", so the end pointer must also show that
        // both digits were read.
        if (result.ec != std::errc() || result.ptr != begin + 2)
            return Engine::Color::White();
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

void HexColor::Reflect(Engine::TypeBuilder<HexColor>& type)
{
    type.Name("Loomwork.Variables.HexColor")
        .Field("hex", &HexColor::hex)
        .Field("init", &HexColor::init)
        .Field("color", &HexColor::color);
}

Engine::Color GlobalTags::Tag::GetColor() const
{
    if (color < 0 || static_cast<size_t>(color) >= COLOR_HEXS.size())
        return Engine::Color::White();
    return HexColor::Parse(COLOR_HEXS[static_cast<size_t>(color)]);
}

void GlobalTags::Tag::Reflect(Engine::TypeBuilder<Tag>& type)
{
    type.Name("Loomwork.Variables.GlobalTags.Tag").Field("name", &Tag::name).Field("color", &Tag::color);
}

void GlobalTags::Reflect(Engine::TypeBuilder<GlobalTags>& type)
{
    type.Name("Loomwork.Variables.GlobalTags").Base<Engine::DataAsset>().Field("tags", &GlobalTags::tags);
}

} // namespace Loomwork::Variables
