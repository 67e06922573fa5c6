#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/services/IDatabase.h"
#include "loomwork/variables/GlobalTags.h"
#include "loomwork/variables/GlobalVariables.h"
#include "loomwork/variables/Variable.h"

#include <memory>
#include <vector>

namespace Loomwork::Variables
{

// The variables settings ("Loomwork/Databases/DatabaseVariables"): the global tags and the global
// variables, both written inline.
class DatabaseVariables : public Core::IDatabase
{
public:
    // The save record of every scope: the saved variables, in order.
    struct Container
    {
        std::vector<Variable> variables;
        static void Reflect(Engine::TypeBuilder<Container>& type);
    };

    std::unique_ptr<GlobalTags> tags;
    std::unique_ptr<GlobalVariables> variables;

    static void Reflect(Engine::TypeBuilder<DatabaseVariables>& type);
};

} // namespace Loomwork::Variables
