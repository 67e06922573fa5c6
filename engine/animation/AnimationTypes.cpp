/*
 * Enters the animation asset classes and the Animator component in the type registry with a single
 * call, so a new animation type has to join this list.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/AvatarMask.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine
{

void RegisterAnimationTypes()
{
    RegisterTypes<AnimationClip, Avatar, AvatarMask, RuntimeAnimatorController, AnimatorController,
                  AnimatorOverrideController, Animator>();
}

} // namespace Engine
