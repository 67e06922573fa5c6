/*
 * Turns a database type's name into the resource path it is loaded by. The path carries no
 * extension.
 */
#include "loomwork/core/services/IDatabase.h"

#include <fmt/format.h>

namespace Loomwork::Core
{

std::string IDatabase::GetAssetFilename(std::string_view typeName, bool withExtension)
{
    const std::size_t dot = typeName.rfind('.');
    // "Loomwork.Core.IDatabase" gives "IDatabase"; a name without a dot is used whole.
    const std::string_view name = dot == std::string_view::npos ? typeName : typeName.substr(dot + 1);
    return withExtension ? fmt::format("{}.asset", name) : std::string(name);
}

std::string IDatabase::ResourcePath(std::string_view typeName)
{
    return fmt::format("{}/{}", RESOURCE_FOLDER, GetAssetFilename(typeName, false));
}

void IDatabase::Reflect(Engine::TypeBuilder<IDatabase>& type)
{
    type.Name("Loomwork.Core.IDatabase").Base<Engine::DataAsset>();
}

} // namespace Loomwork::Core
