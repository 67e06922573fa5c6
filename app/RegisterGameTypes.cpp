#include "app/Application.h"

namespace Quillmark
{

void RegisterGameTypes()
{
    // Each module registers its types from a function of its own; they are called from here so
    // that every type content can name is known before the first file is read. (Static
    // registration objects in the modules' static libraries would not be linked in.)
}

} // namespace Quillmark
