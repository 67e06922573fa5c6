#pragma once

#include <string>
#include <string_view>

#include "engine/content/DataAsset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A picture cut from a texture: which texture (an image resource path), which part of it (pixels
// from the image's bottom-left corner; an empty rectangle is the whole image), where its pivot is
// and how wide the borders stay when it is stretched (left, bottom, right, top in pixels). Data
// only, kept as a data asset ("Engine.Sprite"); the renderer loads the texture.
class Sprite : public DataAsset
{
public:
    explicit Sprite(std::string_view name = {}, std::string_view texturePath = {}, Rect rect = {})
        : texturePath(texturePath), rect(rect)
    {
        SetName(name);
    }

    std::string texturePath;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = 100.0f;

    Vector2 Size() const { return rect.Size(); }

    static void Reflect(TypeBuilder<Sprite>& type);
};

} // namespace Engine
