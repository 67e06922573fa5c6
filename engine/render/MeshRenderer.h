#pragma once

#include <memory>
#include <string>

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
    // Null shows the material's own. Runtime state, not read from content.
    std::shared_ptr<const Texture> mainTexture;

    // Whether some camera drew it in the last drawn frame (never in a world that draws nothing).
    bool IsVisible() const { return visible; }

    static void Reflect(TypeBuilder<MeshRenderer>& type);

private:
    friend class RenderSystem; // keeps `visible`
    bool visible = false;
};

} // namespace Engine
