/*
 * Describes the variables settings and the save record to the reflection system. Both types have a
 * field called "variables": the record's is a plain list, the database's the owned GlobalVariables
 * asset.
 */
#include "loomwork/variables/DatabaseVariables.h"

namespace Loomwork::Variables
{

void DatabaseVariables::Container::Reflect(Engine::TypeBuilder<Container>& type)
{
    type.Name("Loomwork.Variables.DatabaseVariables.Container").Field("variables", &Container::variables);
}

void DatabaseVariables::Reflect(Engine::TypeBuilder<DatabaseVariables>& type)
{
    type.Name("Loomwork.Variables.DatabaseVariables")
        .Base<Core::IDatabase>()
        .Field("tags", &DatabaseVariables::tags)
        .Field("variables", &DatabaseVariables::variables);
}

} // namespace Loomwork::Variables
