#pragma once

#include "engine/reflection/OrderedMap.h"

namespace Loomwork::Core
{

// A keyed map that content and save records can hold: written as the parallel arrays "keys" and
// "values" in enumeration order and rebuilt pair by pair when read (a missing value is empty, a
// repeated key keeps the last value). The engine's ordered map already reads and writes exactly
// that form, so this is the same type under the framework's name.
template <class K, class V> using SerializableDictionaryBase = Engine::OrderedMap<K, V>;

} // namespace Loomwork::Core
