#pragma once

// Everything a type needs to declare its fields: include this in the header that declares Reflect.
#include "engine/reflection/AnimationCurve.h"
#include "engine/reflection/EventTraits.h"
#include "engine/reflection/OrderedMap.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"
