/*
 * Captures an object's placement into a Memory record and puts it back on load. Saving records all
 * three parts whatever the flags say; the flags are consulted only in OnLoad, so switching one on
 * later can still use an earlier record. Both directions log the scale.
 */
#include "loomwork/persistence/RememberTransform.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

namespace Loomwork::Core
{

namespace
{

std::string ScaleText(const Engine::Vector3& scale)
{
    // Two decimals, for the log only; the record keeps the unrounded values.
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", scale.x, scale.y, scale.z);
}

} // namespace

SaveData RememberTransform::GetSaveData()
{
    const Engine::Transform& transform = GetTransform();
    // The initialisers follow the field order of Memory: position, rotation, scale.
    Memory memory{transform.GetPosition(), transform.GetRotation(), transform.GetLocalScale()};
    Engine::Log::Info("Saving data: " + ScaleText(memory.scale), this);
    return SaveData::Make(memory);
}

void RememberTransform::OnLoad(const SaveData& data)
{
    const Memory* memory = data.As<Memory>();
    // A record of another type, or one arriving after destruction, changes nothing.
    if (memory == nullptr || isDestroyed)
        return;
    Engine::Log::Info("On Load Memory Transform: " + ScaleText(memory->scale), this);
    Engine::Transform& transform = GetTransform();
    if (rememberPosition)
        transform.SetPosition(memory->position);
    if (rememberRotation)
        transform.SetRotation(memory->rotation);
    // Scale is local, unlike the two above, so it is relative to the parent the object has at load
    // time.
    if (rememberScale)
        transform.SetLocalScale(memory->scale);
}

void RememberTransform::Memory::Reflect(Engine::TypeBuilder<Memory>& type)
{
    type.Name("Loomwork.Core.RememberTransform.Memory")
        .Field("position", &Memory::position)
        .Field("rotation", &Memory::rotation)
        .Field("scale", &Memory::scale);
}

void RememberTransform::Reflect(Engine::TypeBuilder<RememberTransform>& type)
{
    type.Name("Loomwork.Core.RememberTransform")
        .Base<RememberBase>()
        .Field("rememberPosition", &RememberTransform::rememberPosition)
        .Field("rememberRotation", &RememberTransform::rememberRotation)
        .Field("rememberScale", &RememberTransform::rememberScale);
}

} // namespace Loomwork::Core
