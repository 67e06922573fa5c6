/*
 * Collects layout roots that need work and rebuilds them in batches. A mark climbs from the
 * changed object to the outermost group that can be affected and queues that root once. A rebuild
 * then walks the root's tree twice per axis: children before parents to gather sizes, parents
 * before children to apply them. The queue and the rebuilding flag live together in the current
 * world's services, and marks made while the flag is set are dropped, because layout's own changes
 * would otherwise queue more layout.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/services/WorldServices.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

namespace
{

struct LayoutState
{
    // Held as Refs because an object can be destroyed between being marked and being rebuilt.
    std::vector<Ref<RectTransform>> pending;
    bool rebuilding = false;
};

LayoutState& State()
{
    return WorldServices::Current().Get<LayoutState>();
}

std::vector<Ref<RectTransform>>& Pending()
{
    return State().pending;
}

bool HasController(const GameObject& object)
{
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        Component* component = object.GetComponentAt(i);
        if (component->IsActiveAndEnabled() && dynamic_cast<ILayoutController*>(component) != nullptr)
            return true;
    }
    return false;
}

// Unlike HasController, this ignores self controllers: they size their own object, so a change in
// a child does not have to pass up through them.
bool HasGroup(const GameObject& object)
{
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        Component* component = object.GetComponentAt(i);
        if (!component->IsActiveAndEnabled())
            continue;
        const auto* controller = dynamic_cast<ILayoutController*>(component);
        if (controller != nullptr && !controller->IsSelfController())
            return true;
    }
    return false;
}

template <class Call> void ForEachElement(const GameObject& object, Call&& call)
{
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        Component* component = object.GetComponentAt(i);
        if (!component->IsActiveAndEnabled())
            continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(component))
            call(*element);
    }
}

// Recurses before it calls the object's own elements, so a group finds its children's sizes
// already calculated. An inactive object ends the walk for its whole subtree.
void CalculateInputs(RectTransform& rect, int axis)
{
    GameObject& object = rect.GetGameObject();
    if (!object.IsActiveInHierarchy())
        return;
    for (Transform* child : rect.GetChildren())
    {
        if (child->IsRectTransform())
            CalculateInputs(static_cast<RectTransform&>(*child), axis);
    }
    ForEachElement(object,
                   [axis](ILayoutElement& element)
                   {
                       if (axis == 0)
                       {
                           element.CalculateLayoutInputHorizontal();
                       }
                       else
                       {
                           element.CalculateLayoutInputVertical();
                       }
                   });
}

void ApplyLayout(RectTransform& rect, int axis)
{
    GameObject& object = rect.GetGameObject();
    if (!object.IsActiveInHierarchy())
        return;
    // Self controllers first: a group places its children inside the size its fitter chose.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
        {
            Component* component = object.GetComponentAt(i);
            if (!component->IsActiveAndEnabled())
                continue;
            auto* controller = dynamic_cast<ILayoutController*>(component);
            // Pass 0 takes the self controllers and pass 1 the others, whatever their order on the
            // object.
            if (controller == nullptr || controller->IsSelfController() != (pass == 0))
                continue;
            if (axis == 0)
            {
                controller->SetLayoutHorizontal();
            }
            else
            {
                controller->SetLayoutVertical();
            }
        }
    }
    // Children come last, because the controllers above may just have set the size they lay out
    // in.
    for (Transform* child : rect.GetChildren())
    {
        if (child->IsRectTransform())
            ApplyLayout(static_cast<RectTransform&>(*child), axis);
    }
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    bool& rebuilding = State().rebuilding;
    // The old value is put back at the end rather than false, so a nested call does not clear the
    // flag while the outer rebuild is still running.
    const bool wasRebuilding = rebuilding;
    rebuilding = true;
    CalculateInputs(root, 0);
    ApplyLayout(root, 0);
    CalculateInputs(root, 1);
    ApplyLayout(root, 1);
    rebuilding = wasRebuilding;
}

bool LayoutRebuilder::IsRebuilding()
{
    return State().rebuilding;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    if (IsRebuilding())
        return;
    // The outermost of the unbroken chain of layout groups above, or the object itself when it
    // lays itself or its children out.
    RectTransform* root = HasController(rect.GetGameObject()) ? &rect : nullptr;
    for (Transform* parent = rect.GetParent(); parent != nullptr && parent->IsRectTransform();
         parent = parent->GetParent())
    {
        // A parent without a group breaks the chain, since its size and placement don't follow
        // from its children. If group A holds group B, which holds a changed label, the climb goes
        // from B to A and queues A alone.
        if (!HasGroup(parent->GetGameObject()))
            break;
        root = static_cast<RectTransform*>(parent);
    }
    // Nothing on the object or directly above it does layout, so there is nothing to rebuild.
    if (root == nullptr)
        return;
    std::vector<Ref<RectTransform>>& pending = Pending();
    const Ref<RectTransform> ref(root);
    if (std::find(pending.begin(), pending.end(), ref) != pending.end())
        return;
    // Refs to destroyed objects are swept out once the list has passed 256 entries. This is no
    // cap: live roots stay, and the new one is still added.
    if (pending.size() > 256)
        std::erase_if(pending, [](const Ref<RectTransform>& r) { return !r; });
    pending.push_back(ref);
}

void LayoutRebuilder::ProcessPending()
{
    std::vector<Ref<RectTransform>>& pending = Pending();
    // A call from inside a rebuild returns here and leaves the queue for a later call.
    if (pending.empty() || IsRebuilding())
        return;
    std::vector<Ref<RectTransform>> work;
    // Taking the whole queue first lets the loop run over a list that new marks can't change;
    // those wait for the next call.
    work.swap(pending);
    for (const Ref<RectTransform>& ref : work)
    {
        RectTransform* rect = ref.Get();
        // Roots that are gone or inactive are dropped, not put back in the queue.
        if (rect == nullptr || !rect->GetGameObject().IsActiveInHierarchy())
            continue;
        ForceRebuildLayoutImmediate(*rect);
    }
}

void LayoutRebuilder::ClearPending()
{
    Pending().clear();
}

} // namespace Engine
