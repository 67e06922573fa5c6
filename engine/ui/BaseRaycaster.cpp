/*
 * Finds the camera behind a pointer's enter and press hits by asking the raycaster stored in each
 * hit, and registers the raycaster base type. A hit whose raycaster reference is empty gives
 * nullptr.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/reflection/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace Engine
{

Camera* PointerEventData::GetEnterEventCamera() const
{
    BaseRaycaster* module = pointerCurrentRaycast.module.Get();
    return module != nullptr ? module->GetEventCamera() : nullptr;
}

Camera* PointerEventData::GetPressEventCamera() const
{
    BaseRaycaster* module = pointerPressRaycast.module.Get();
    return module != nullptr ? module->GetEventCamera() : nullptr;
}

void BaseRaycaster::Reflect(TypeBuilder<BaseRaycaster>& type)
{
    type.Name("Engine.BaseRaycaster");
}

} // namespace Engine
