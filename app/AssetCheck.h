#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/ContentRoot.h"

namespace Quillmark
{

// The part of `quillmark check` that reads binary assets: every model, image and font that a
// scene, template or data asset names (MeshRenderer, SkinnedMeshRenderer and ModelInstance `model`, Material
// `texture`, Text `font`, also inside template overrides) must exist under the content root and
// decode. Each failure is one problem naming the content file, the field and the asset's reason.
class AssetCheck
{
public:
    static Engine::ContentErrors Run(const Engine::ContentRoot& root);
};

} // namespace Quillmark
