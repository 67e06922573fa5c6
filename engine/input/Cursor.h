#pragma once

#include <cstdint>

#include "engine/services/WorldScopedValue.h"

namespace Engine
{

enum class CursorLockMode : std::int32_t
{
    None = 0,     // the pointer moves freely
    Locked = 1,   // held in the middle of the window; only its movement counts
    Confined = 2, // kept inside the window
};

// The mouse pointer's lock state of the current world. Look controls that read the mouse's
// movement remember the state they last saw and skip the frame in which it changes, when the
// pointer jumps.
class Cursor
{
public:
    static CursorLockMode GetLockState() { return LOCK_STATE; }
    static void SetLockState(CursorLockMode mode) { LOCK_STATE = mode; }

private:
    struct LockTag;
    static inline WorldScopedValue<CursorLockMode, LockTag> LOCK_STATE;
};

} // namespace Engine
