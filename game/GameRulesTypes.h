#pragma once

namespace Quillmark
{

// Enters the game's own components and actions in the registry, so content can name them, and the
// methods designers may bind in event hooks. Safe to call more than once.
void RegisterGameRulesTypes();

} // namespace Quillmark
