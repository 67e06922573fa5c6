/*
 * Registers the render components and the data assets Material, Sprite and QualitySettings in a
 * single call; a type left out of the list is not registered by it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflection/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"

namespace Engine
{

void RegisterRenderTypes()
{
    RegisterTypes<Camera, MeshRenderer, SkinnedMeshRenderer, Light, RenderSettings, Material, Sprite,
                  QualitySettings, ReflectionProbe>();
}

} // namespace Engine
