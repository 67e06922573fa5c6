#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

void Image::SetSprite(Sprite* value)
{
    if (sprite.Get() == value) return;
    sprite = Ref<Sprite>(value);
    SetLayoutDirty();
}

float Image::PreferredWidth() const
{
    const Sprite* s = sprite.Get();
    return s != nullptr ? s->Size().x : 0.0f;
}

float Image::PreferredHeight() const
{
    const Sprite* s = sprite.Get();
    return s != nullptr ? s->Size().y : 0.0f;
}

} // namespace Engine
