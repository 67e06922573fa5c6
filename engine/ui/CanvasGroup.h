#pragma once

#include "engine/scene/Component.h"

namespace Engine
{

class GameObject;
template <class T> class TypeBuilder;

// Settings for a whole subtree of UI: its alpha, whether its controls can be used and whether it
// stops pointer rays. Groups multiply down the hierarchy until one ignores its parents.
class CanvasGroup : public Component
{
    ENGINE_COMPONENT(CanvasGroup, Component)

public:
    float GetAlpha() const { return alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    bool GetBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool ignoreParentGroups = false;

    // Over this group and the active groups above it (up to one that ignores its parents).
    bool EffectiveBlocksRaycasts() const;
    bool EffectiveInteractable() const;
    float EffectiveAlpha() const;

    // For an object and its ancestors: may it be hit / used?
    static bool AllowsRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static float AlphaFor(const GameObject& object);
    // The first enabled group on the object itself, or nullptr.
    static CanvasGroup* ActiveOn(const GameObject& object);

    // Settings read from content go straight into the fields: the setters' rules are applied here.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    static void Reflect(TypeBuilder<CanvasGroup>& type);

private:
    void NotifySelectables();

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Engine
