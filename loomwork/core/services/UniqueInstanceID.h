#pragma once

#include <string>

#include "engine/reflection/Reflect.h"

namespace Loomwork::Core
{

// A plain serializable identifier value, kept inside other records.
struct UniqueInstanceID
{
    std::string value;

    static void Reflect(Engine::TypeBuilder<UniqueInstanceID>& type)
    {
        type.Name("Loomwork.Core.UniqueInstanceID").Field("value", &UniqueInstanceID::value);
    }
};

} // namespace Loomwork::Core
