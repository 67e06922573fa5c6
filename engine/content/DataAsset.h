#pragma once

#include "engine/reflection/ReadContext.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Object.h"

#include <vector>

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

    // Checks that need the whole asset with its references resolved (a controller naming states
    // that exist, keys matching their values). Each problem carries the JSON path it is about;
    // an asset with problems does not load, and the content check lists them.
    virtual void CheckContent(std::vector<ReadError>& problems) const { (void)problems; }

    static void Reflect(TypeBuilder<DataAsset>& type) { type.Name("Engine.DataAsset"); }

private:
    std::string resourcePath;
};

} // namespace Engine
