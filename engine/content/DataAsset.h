#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Object.h"

namespace Engine
{

// Settings and catalogues kept as content files (`*.asset.json`) and loaded by resource path. A
// data asset type derives from this and declares `.Base<DataAsset>()` with its fields.
class DataAsset : public Object
{
public:
    DataAsset() = default;

    // The resource path it was loaded from; empty for one made in code.
    const std::string& GetResourcePath() const { return resourcePath; }
    void SetResourcePath(std::string path) { resourcePath = std::move(path); }

    static void Reflect(TypeBuilder<DataAsset>& type) { type.Name("Engine.DataAsset"); }

private:
    std::string resourcePath;
};

} // namespace Engine
