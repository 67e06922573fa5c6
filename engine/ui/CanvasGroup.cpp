/*
 * Combines the groups on an object and its ancestors into three answers: whether it can be hit,
 * whether it can be used, and its alpha. The three queries share one upward walk and differ only
 * in what they do with each group. A change of interactable or of the enabled state is passed on
 * to the selectables below. Enabling and disabling also bump the hierarchy version, so that
 * canvases look up their groups again.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRegistry.h"

namespace Engine
{

namespace
{

// Calls visit for every enabled group from the object up, stopping after one that ignores its
// parents or when visit returns false.
template <class Visit> void WalkGroups(const GameObject& object, Visit&& visit)
{
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent())
    {
        const GameObject& current = t->GetGameObject();
        bool stop = false;
        for (std::size_t i = 0; i < current.GetComponentCount(); ++i)
        {
            const Component* component = current.GetComponentAt(i);
            if (!component->RuntimeType().IsA(CanvasGroup::StaticType()) || !component->IsActiveAndEnabled())
                continue;
            const auto* group = static_cast<const CanvasGroup*>(component);
            if (!visit(*group))
                return;
            // The flag only stops the step to the parent; further groups on the same object are
            // still visited.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float value)
{
    // A NaN or infinite alpha becomes 0, which keeps it out of the products in AlphaFor.
    alpha = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f;
}

void CanvasGroup::SetInteractable(bool value)
{
    if (interactable == value)
        return;
    interactable = value;
    NotifySelectables();
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object)
{
    bool allowed = true;
    WalkGroups(object,
               [&](const CanvasGroup& group)
               {
                   // The first group that refuses ends the walk, so one refusal outweighs any
                   // number of groups that allow. Without groups the answer stays true.
                   allowed = group.blocksRaycasts;
                   return allowed;
               });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    WalkGroups(object,
               [&](const CanvasGroup& group)
               {
                   allowed = group.interactable;
                   return allowed;
               });
    return allowed;
}

float CanvasGroup::AlphaFor(const GameObject& object)
{
    float product = 1.0f;
    WalkGroups(object,
               [&](const CanvasGroup& group)
               {
                   // Two nested groups of 0.5 give 0.25. Returning true keeps the walk going up to
                   // the root or to a group that ignores its parents.
                   product *= group.alpha;
                   return true;
               });
    return product;
}

bool CanvasGroup::EffectiveBlocksRaycasts() const
{
    return AllowsRaycasts(GetGameObject());
}
bool CanvasGroup::EffectiveInteractable() const
{
    return AllowsInteraction(GetGameObject());
}
float CanvasGroup::EffectiveAlpha() const
{
    return AlphaFor(GetGameObject());
}

CanvasGroup* CanvasGroup::ActiveOn(const GameObject& object)
{
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        Component* component = object.GetComponentAt(i);
        if (component->RuntimeType().IsA(StaticType()) && component->IsActiveAndEnabled())
        {
            return static_cast<CanvasGroup*>(component);
        }
    }
    return nullptr;
}

void CanvasGroup::NotifySelectables()
{
    // A value set before creation is just stored; OnEnabled tells the selectables later.
    if (!IsCreated())
        return;
    for (Selectable* selectable : GetGameObject().GetComponentsInChildren<Selectable>(false))
    {
        selectable->OnCanvasGroupChanged();
    }
}

void CanvasGroup::OnCreated()
{
    // Runs the stored value through its own setter, so 1.5 becomes 1.
    SetAlpha(alpha);
}

void CanvasGroup::OnEnabled()
{
    UIRegistry::BumpHierarchy();
    NotifySelectables();
}

void CanvasGroup::OnDisabled()
{
    UIRegistry::BumpHierarchy();
    // Controls below may be usable again now that this group no longer counts, so they are told
    // here too.
    NotifySelectables();
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type)
{
    type.Name("Engine.CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Range(0, 1)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace Engine
