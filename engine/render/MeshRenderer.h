#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflection/RefTraits.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Shows a mesh at its object's transform: a mesh of a model file, or a built-in shape when no
// model is named. The model's own materials apply unless a material asset overrides them all.
// Drawn by every camera whose culling mask has the object's layer.
class MeshRenderer : public Component
{
    ENGINE_COMPONENT(MeshRenderer, Component)

public:
    enum class Shape : int
    {
        None = 0,
        Cube = 1,
        Plane = 2,
        Sphere = 3
    };

    // Model resource path ("Models/Crate"); empty uses `shape`.
    std::string model;
    // Which mesh of the model (by name); empty takes the first.
    std::string mesh;
    Shape shape = Shape::None;
    AssetRef<Material> material;
    // Multiplies the material's base colour.
    Color color = Color::White();
    bool castShadows = true;
    bool receiveShadows = true;
    // Shown in place of the material's texture on every part of the mesh, for this renderer only
    // (others sharing the material keep its texture): an image or a texture filled at runtime.
    // Null shows the material's own. Runtime state, not read from content. A copy of the object
    // shows the same image; a texture filled at runtime belongs to whatever fills it (a video
    // player) and is not carried: the copy shows the material's own, unless a copied video player
    // gives it what it showed before that player.
    std::shared_ptr<const Texture> mainTexture;

    // Whether some camera drew it in the last drawn frame (never in a world that draws nothing).
    bool IsVisible() const { return visible; }

    // This renderer's own values of its material asset's named properties (Material), over the
    // asset's: a change shows on this renderer only. Set refuses (false, nothing changes) a name
    // the asset has no property of with that type, and every name without a material asset (a
    // model's own materials have no named properties). Get gives the value the renderer draws
    // with: its own, else the asset's; empty where Set would refuse. Runtime state, kept across a
    // change of material asset and used for the names the new one has too, and carried to a copy
    // of the object (which changes on its own from then on).
    bool SetMaterialFloat(std::string_view name, float value);
    bool SetMaterialColor(std::string_view name, Color value);
    std::optional<float> GetMaterialFloat(std::string_view name) const;
    std::optional<Color> GetMaterialColor(std::string_view name) const;
    const std::vector<MaterialProperty>& MaterialValues() const { return ownValues; }
    // Back to the asset's values.
    void ClearMaterialValues() { ownValues.clear(); }

    void OnCopied(const Component& original, const CopyContext& copies) override;

    static void Reflect(TypeBuilder<MeshRenderer>& type);

private:
    friend class RenderSystem; // keeps `visible`
    bool visible = false;
    std::vector<MaterialProperty> ownValues;
};

} // namespace Engine
