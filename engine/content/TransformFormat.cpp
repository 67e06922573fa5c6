/*
 * Keeps one program-wide list of transform formats, filled by Register and searched from the front
 * by key or by class. Lookups return pointers into that list, so a pointer should not be kept
 * across a later Register, which may move or overwrite the entry.
 */
#include "engine/content/TransformFormat.h"

#include "engine/scene/Transform.h"

#include <vector>

namespace Engine
{

namespace
{

// Registered once by the areas at start-up and never reset: like the type registry, it describes
// the program, not a world.
std::vector<TransformFormat>& Formats()
{
    // Being local to the function, the list is built on first use, so even a registration made
    // during static initialisation finds it ready.
    static std::vector<TransformFormat> formats;
    return formats;
}

} // namespace

void TransformFormat::Register(TransformFormat format)
{
    for (TransformFormat& existing : Formats())
    {
        if (existing.key == format.key)
        {
            existing = std::move(format);
            return;
        }
    }
    Formats().push_back(std::move(format));
}

const TransformFormat* TransformFormat::ForKey(std::string_view key)
{
    for (const TransformFormat& format : Formats())
    {
        if (format.key == key)
        {
            return &format;
        }
    }
    return nullptr;
}

const TransformFormat* TransformFormat::For(const Transform& transform)
{
    const ComponentType& type = transform.GetType();
    for (const TransformFormat& format : Formats())
    {
        // Compares addresses, so a class derived from a registered one does not match its base's
        // format.
        if (format.type == &type)
        {
            return &format;
        }
    }
    return nullptr;
}

std::unique_ptr<Transform> TransformFormat::MakeLike(const Transform& original)
{
    const TransformFormat* format = For(original);
    return format != nullptr && format->make ? format->make() : nullptr;
}

std::vector<std::string> TransformFormat::Keys()
{
    std::vector<std::string> keys;
    for (const TransformFormat& format : Formats())
    {
        keys.push_back(format.key);
    }
    return keys;
}

std::string TransformFormat::KeysForMessage()
{
    std::string keys = "transform";
    const std::vector<TransformFormat>& formats = Formats();
    for (size_t i = 0; i < formats.size(); ++i)
    {
        // The last key is joined with "or", earlier ones with a comma: keys a and b give
        // "transform, a or b".
        keys += (i + 1 == formats.size() ? " or " : ", ") + formats[i].key;
    }
    return keys;
}

} // namespace Engine
