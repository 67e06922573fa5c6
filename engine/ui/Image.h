#pragma once

#include <memory>

#include "engine/reflection/RefTraits.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A sprite (or a plain coloured rectangle without one), optionally filled only in part, as health
// bars and cooldowns draw it.
class Image : public Graphic, public ILayoutElement
{
    ENGINE_COMPONENT(Image, Graphic)

public:
    enum class Type : int
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3
    };
    enum class FillMethod : int
    {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };

    // A sprite asset ({"asset": ...} in content); none draws a plain rectangle.
    AssetRef<Sprite> sprite;
    // Shown whole in place of the sprite when set: a texture filled while the game runs (a video's
    // frames). Runtime state, not read from content. Carried to a copy of the object only when it
    // is an image, as a mesh renderer's main texture is.
    std::shared_ptr<const Texture> texture;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float GetFillAmount() const { return fillAmount; }
    // Clamped to 0..1; not-a-number counts as 0.
    void SetFillAmount(float value);

    void SetSprite(Sprite* value);

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    Vector2 PreferredSize() const override { return {PreferredWidth(), PreferredHeight()}; }

    // Settings read from content go straight into the fields: the setters' rules are applied here.
    void OnCreated() override;
    void OnCopied(const Component& original, const CopyContext& copies) override;

    static void Reflect(TypeBuilder<Image>& type);

private:
    float fillAmount = 1.0f;
};

} // namespace Engine
