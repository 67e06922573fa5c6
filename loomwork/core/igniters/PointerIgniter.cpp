/*
 * Wakes the UI event system on the first frame for derived igniters.
 */
#include "loomwork/core/igniters/PointerIgniter.h"

#include "loomwork/core/services/EventSystemManager.h"

namespace Loomwork::Core
{

void PointerIgniter::OnFirstFrame()
{
    EventSystemManager::Wakeup();
}

} // namespace Loomwork::Core
