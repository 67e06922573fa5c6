/*
 * Keeps an image's fill amount in range and reports its size wishes to layout. The preferred size
 * is read from the sprite on each call, so swapping the sprite marks the layout dirty. Callers and
 * OnCreated share one clamp, which also corrects a value reflection wrote straight into the field.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

void Image::SetFillAmount(float value)
{
    // NaN is tested first because comparisons with it are false, so a clamp may let it through;
    // 1.5 becomes 1.
    fillAmount = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

void Image::SetSprite(Sprite* value)
{
    if (sprite.Get() == value)
        return;
    sprite.asset = Ref<Sprite>(value);
    // The path must change with the asset so both name the same sprite; null empties it.
    sprite.path = value != nullptr ? value->GetResourcePath() : std::string();
    SetLayoutDirty();
}

float Image::PreferredWidth() const
{
    const Sprite* s = sprite.Get();
    // Without a sprite this is 0, not the negative "no opinion", even when a runtime texture is
    // shown.
    return s != nullptr ? s->Size().x : 0.0f;
}

float Image::PreferredHeight() const
{
    const Sprite* s = sprite.Get();
    return s != nullptr ? s->Size().y : 0.0f;
}

void Image::OnCreated()
{
    Graphic::OnCreated();
    SetFillAmount(fillAmount);
}

void Image::OnCopied(const Component& original, const CopyContext& copies)
{
    Graphic::OnCopied(original, copies);
    const auto* from = dynamic_cast<const Image*>(&original);
    if (from != nullptr && from->texture != nullptr && from->texture->IsImage())
        texture = from->texture;
}

void Image::Reflect(TypeBuilder<Image>& type)
{
    // "type" names the component in a content entry, so the image's type goes by imageType.
    type.Name("Engine.Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Choices({"simple", "sliced", "tiled", "filled"})
        .Field("fillMethod", &Image::fillMethod)
        .Choices({"horizontal", "vertical", "radial 90", "radial 180", "radial 360"})
        .Field("fillAmount", &Image::fillAmount)
        .Range(0, 1)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

} // namespace Engine
