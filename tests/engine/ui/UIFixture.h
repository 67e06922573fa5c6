#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScenePointerQuery.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UISystem.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{

// Writes down every UI event its object receives, as short words ("enter", "click:1" ...).
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public IScrollHandler,
                      public ISelectHandler,
                      public IDeselectHandler,
                      public ISubmitHandler,
                      public ICancelHandler
{
public:
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override
    {
        Note("click:" + std::to_string(static_cast<int>(e.button)), e);
    }
    void OnBeginDrag(PointerEventData& e) override { Note("begindrag", e); }
    void OnDrag(PointerEventData& e) override
    {
        lastDragDelta = e.delta;
        Note("drag", e);
    }
    void OnEndDrag(PointerEventData& e) override { Note("enddrag", e); }
    void OnDrop(PointerEventData& e) override
    {
        droppedObject = e.pointerDrag;
        Note("drop", e);
    }
    void OnScroll(PointerEventData& e) override { Note("scroll", e); }
    void OnSelect(BaseEventData&) override { events.emplace_back("select"); }
    void OnDeselect(BaseEventData&) override { events.emplace_back("deselect"); }
    void OnSubmit(BaseEventData&) override { events.emplace_back("submit"); }
    void OnCancel(BaseEventData&) override { events.emplace_back("cancel"); }

    std::vector<std::string> events;
    std::vector<int> pointerIds;
    Ref<GameObject> droppedObject;
    Vector2 lastDragDelta;

private:
    void Note(std::string what, const PointerEventData& e)
    {
        events.push_back(std::move(what));
        pointerIds.push_back(e.pointerId);
    }
};

// Colliders for the physics raycaster without a physics world: boxes on the screen plane
// given as world-space boxes, hit by the ray in order of distance.
class FakeSceneQuery : public ScenePointerQuery
{
public:
    struct Box
    {
        GameObject* object;
        Vector3 min;
        Vector3 max;
        int layer;
    };
    int Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                std::span<ScenePointerHit> hits) const override;
    std::vector<Box> boxes;
};

// A headless world with input and UI, an 800 x 600 screen, an event system with the standard
// input module and one overlay canvas.
class UIFixture : public WorldFixture
{
protected:
    static constexpr float SCREEN_WIDTH = 800.0f;
    static constexpr float SCREEN_HEIGHT = 600.0f;

    void AddSystems(World& world) override;
    void SetUp() override;

    ScriptedInputSource& Script() { return *input->GetScript(); }
    UISystem& UI() { return *ui; }

    Canvas* MakeCanvas(std::string_view name, int sortingOrder = 0);
    // A UI object whose rectangle covers the given screen pixels (for a parent that starts at the
    // screen's lower left, as the canvases here do).
    GameObject* MakeRect(Transform& parent, std::string_view name, Rect screenRect);
    Image* MakeImage(Transform& parent, std::string_view name, Rect screenRect);

    // Pointer helpers: each runs one frame.
    void MoveMouse(Vector2 position);
    void PressMouse(Vector2 position, int button = 0);
    void ReleaseMouse(Vector2 position, int button = 0);
    void ClickMouse(Vector2 position, int button = 0);

    InputSystem* input = nullptr;
    UISystem* ui = nullptr;
    EventSystem* eventSystem = nullptr;
    StandaloneInputModule* module = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace Engine::Testing
