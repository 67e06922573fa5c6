#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/reflection/Reflect.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Loomwork::Variables
{

// A colour given as HTML text, parsed the first time it is asked for.
struct HexColor
{
    std::string hex = "#ffffff";
    bool init = false;
    Engine::Color color = Engine::Color::White();

    Engine::Color GetColor();
    // "#rrggbb" or "#rrggbbaa"; white for anything else.
    static Engine::Color Parse(std::string_view text);

    static void Reflect(Engine::TypeBuilder<HexColor>& type);
};

// The 32 tags a variable's tag bits refer to, each with a name and a colour of the table below.
class GlobalTags : public Engine::DataAsset
{
public:
    static constexpr std::array<std::string_view, 12> COLOR_NAMES = {"Red",    "Pink", "Grape",  "Violet",
                                                                     "Indigo", "Blue", "Cyan",   "Teal",
                                                                     "Green",  "Lime", "Yellow", "Orange"};
    static constexpr std::array<std::string_view, 12> COLOR_HEXS = {
        "#f03e3e", "#d6336c", "#ae3ec9", "#7048e8", "#4263eb", "#1c7ed6",
        "#1098ad", "#0ca678", "#37b24d", "#74b816", "#f59f00", "#f76707"};

    struct Tag
    {
        std::string name;
        int32_t color = 0; // index into the colour table
        // The table's colour; white for an index outside it.
        Engine::Color GetColor() const;
        static void Reflect(Engine::TypeBuilder<Tag>& type);
    };

    std::array<Tag, 32> tags{};

    static void Reflect(Engine::TypeBuilder<GlobalTags>& type);
};

} // namespace Loomwork::Variables
