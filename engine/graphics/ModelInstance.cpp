/*
 * Turns a model asset into a tree of game objects below the component's own object. OnCreated
 * calls Build, which loads the asset, stops if the tree is already there, and otherwise hands each
 * root node to AddNode, which recurses through the children. The renderers it adds refer to the
 * model and mesh by name, so the renderer resolves the GPU data later.
 */
#include "engine/graphics/ModelInstance.h"

#include "engine/assets/Assets.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Engine
{

void ModelInstance::OnCreated()
{
    Build();
}

void ModelInstance::Build()
{
    // An empty path builds nothing; Build can be called once a model is set.
    if (model.empty())
        return;
    std::shared_ptr<const ModelAsset> asset = Assets::LoadModel(model);
    Transform& root = GetTransform();
    // One root name found below this object is enough to skip the whole build, so a second call
    // adds no duplicates.
    for (int node : asset->roots)
    {
        // A copy of a built instance has its children already.
        if (root.Find(asset->nodes[node].name) != nullptr)
            return;
    }
    for (int node : asset->roots)
        AddNode(*asset, node, root);
}

void ModelInstance::AddNode(const ModelAsset& asset, int index, Transform& parent)
{
    const ModelNode& node = asset.nodes[index];
    // The object is made under its parent first, so the pose set next is relative to that parent.
    GameObject* object = GetWorld().CreateGameObject(node.name, &parent);
    Transform& transform = object->GetTransform();
    transform.SetLocalPositionAndRotation(node.localPosition, node.localRotation);
    transform.SetLocalScale(node.localScale);
    object->SetLayer(GetGameObject().GetLayer());
    if (node.mesh >= 0)
    {
        MeshRenderer* renderer = nullptr;
        // A mesh with blend shapes gets a skinned renderer even without a skin: that is what
        // holds the shapes' weights.
        if (node.skin >= 0 || !asset.meshes[node.mesh].blendShapes.empty())
        {
            auto* skinned = object->AddComponent<SkinnedMeshRenderer>();
            // Bones are looked up by name from this root, so two instances of one model each
            // follow their own skeleton.
            if (node.skin >= 0)
                skinned->rootBone = Ref<Transform>(&GetTransform());
            skinned->blendShapeWeights = node.weights;
            renderer = skinned;
        }
        else
        {
            renderer = object->AddComponent<MeshRenderer>();
        }
        renderer->model = model; // a model that could not be read shows its placeholder cube
        renderer->mesh = asset.meshes[node.mesh].name;
        renderer->castShadows = castShadows;
        renderer->receiveShadows = receiveShadows;
    }
    for (int child : node.children)
        AddNode(asset, child, transform);
}

void ModelInstance::Reflect(TypeBuilder<ModelInstance>& type)
{
    type.Name("Engine.ModelInstance")
        .Field("model", &ModelInstance::model)
        .Field("castShadows", &ModelInstance::castShadows)
        .Field("receiveShadows", &ModelInstance::receiveShadows);
}

void RegisterGraphicsTypes()
{
    RegisterTypes<ModelInstance>();
}

} // namespace Engine
