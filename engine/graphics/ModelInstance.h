#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;
struct ModelAsset;
struct ModelNode;

// Places a whole model under its object: one child game object per node of the model's scene
// (named and posed as in the file), a MeshRenderer on each node with a mesh and a
// SkinnedMeshRenderer on each skinned one, whose bones are the joints' game objects found by name
// below this object (and on each mesh with blend shapes, starting from the node's own weights). So a
// character's skeleton is game objects that animation can move, headless or drawn. Built when the component
// is created; a copy that already holds the built children keeps them.
class ModelInstance : public Component
{
    ENGINE_COMPONENT(ModelInstance, Component)

public:
    // Model resource path ("Models/Hero").
    std::string model;
    bool castShadows = true;
    bool receiveShadows = true;

    void OnCreated() override;
    // Builds the children now (content builds them on creation).
    void Build();

    static void Reflect(TypeBuilder<ModelInstance>& type);

private:
    void AddNode(const ModelAsset& asset, int index, Transform& parent);
};

// Enters the components of the graphics area ("Engine.ModelInstance"). Safe to call again.
void RegisterGraphicsTypes();

} // namespace Engine
