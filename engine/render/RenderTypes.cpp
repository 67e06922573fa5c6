#include "engine/render/RenderTypes.h"

#include "engine/reflection/Reflect.h"
#include "engine/render/Camera.h"

namespace Engine
{

void RegisterRenderTypes()
{
    RegisterTypes<Camera>();
}

} // namespace Engine
