#pragma once

namespace Engine
{

// Enters every UI component type in the registry under its full name ("Engine.Button"), so
// content can add them and set their designer fields; tells content how to give an object a rect
// transform (the object's "rectTransform"); and registers the UI methods designers may bind in
// event hooks. Safe to call more than once; whoever loads content calls it first.
void RegisterUITypes();

} // namespace Engine
