#pragma once

#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Object.h"

namespace Engine
{

// A picture cut from a texture: which texture, which part of it, where its pivot is and how wide
// the borders stay when it is stretched (left, bottom, right, top in pixels). Data only; the
// renderer loads the texture.
class Sprite : public Object
{
public:
    explicit Sprite(std::string_view name = {}, std::string_view texturePath = {}, Rect rect = {})
        : Object(name), texturePath(texturePath), rect(rect)
    {
    }

    std::string texturePath;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = 100.0f;

    Vector2 Size() const { return rect.Size(); }
};

} // namespace Engine
