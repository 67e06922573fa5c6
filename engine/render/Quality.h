#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"

namespace Engine
{

template <class T> class TypeBuilder;

// One graphics quality level: how sharp the shadows are, how edges are smoothed and at what
// fraction of the output size the 3D pass is drawn.
struct QualityLevel
{
    std::string name;
    // The side of the square shadow map, in texels.
    int shadowMapSize = 1024;
    // Samples per pixel of the 3D pass; 1 draws without multisampling.
    int msaaSamples = 1;
    // The 3D pass is drawn at this fraction of the output size and scaled up to it (the UI is
    // always drawn at the full size).
    float renderScale = 1.0f;

    bool operator==(const QualityLevel&) const = default;

    static void Reflect(TypeBuilder<QualityLevel>& type);
};

// The quality levels designers define (the data asset "Settings/QualitySettings") and the one a
// new player starts with.
class QualitySettings : public DataAsset
{
public:
    static constexpr std::string_view RESOURCE_PATH = "Settings/QualitySettings";

    std::vector<QualityLevel> levels;
    int defaultLevel = 0;

    // Low, Medium and High: what the game has when the asset is missing or does not load.
    static std::vector<QualityLevel> BuiltInLevels();
    static constexpr int BUILT_IN_DEFAULT = 1;

    void CheckContent(std::vector<ReadError>& problems) const override;
    static void Reflect(TypeBuilder<QualitySettings>& type);
};

// The graphics quality level of the current world: the list of levels and the one in use. The
// renderer draws with Applied() every frame.
//
// Switching is cheap or expensive in part: the render scale is cheap and changes at once; the
// multisample count and the shadow map size make the renderer allocate new buffers, so a switch
// that does not apply expensive settings keeps the ones in effect until a later switch applies
// them.
//
// The level chosen is written by name into the preference store (PREF_KEY, committed with the
// store's next save) and taken again when a later run first asks; a stored name no level has
// any more gives the asset's default level.
class Quality
{
public:
    static constexpr std::string_view PREF_KEY = "graphics.qualityLevel";

    static const std::vector<QualityLevel>& Levels();
    static int GetLevel();
    static const QualityLevel& Current();
    // Switches to the level at `index`, clamped into the list with a warning when outside it.
    // Returns the level now in use.
    static int SetLevel(int index, bool applyExpensive = true);
    // What the renderer draws with: the current level's cheap settings and the expensive ones
    // last applied.
    static QualityLevel Applied();
    // Replaces the levels (tests, tools): the level in use becomes `level`, applied in full, and
    // nothing is stored.
    static void UseLevels(std::vector<QualityLevel> levels, int level);
};

} // namespace Engine
