#pragma once

namespace Loomwork::Characters
{

// Enters the characters module's types in the type registry (call before reading content).
void RegisterCharactersTypes();

} // namespace Loomwork::Characters
