#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class ComponentType;
class Transform;
class TypeInfo;

// A kind of transform an object of a content file can have instead of the plain one, given by its
// own key of the object entry: "rectTransform" makes the object a UI element. The area that owns
// the transform class registers it, so content reading and copying need no knowledge of it.
//
// The settings of such a transform are its reflected fields. They are written straight into the
// fields (by the reader, the copier or a template override), so `apply` then brings whatever the
// transform derives from them up to date.
struct TransformFormat
{
    std::string key;
    // The transform class itself (not a base of it).
    const ComponentType* type = nullptr;
    const TypeInfo* fields = nullptr;
    std::function<std::unique_ptr<Transform>()> make;
    std::function<void(Transform&)> apply;

    // Registering a key again replaces its format.
    static void Register(TransformFormat format);
    static const TransformFormat* ForKey(std::string_view key);
    // The format of the transform's exact class; null for a plain transform.
    static const TransformFormat* For(const Transform& transform);
    // A new transform of the same class as `original`; null when that is a plain transform (the
    // world makes those itself) or a class without a format.
    static std::unique_ptr<Transform> MakeLike(const Transform& original);
    // The object keys of every format, for messages: "transform or rectTransform".
    static std::string KeysForMessage();
    // The object keys of the registered formats ("rectTransform").
    static std::vector<std::string> Keys();
};

} // namespace Engine
