#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/BaseEventData.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/PointerEventData.h"

namespace Engine
{

template <class T> class TypeBuilder;

// The standard input module: the mouse (pointers -1 left, -2 right, -3 middle) or, in frames with
// fingers on the screen, the touches (pointer id = finger id), plus submit and cancel for the
// selected object. The last raycast of every pointer is kept for the "what is under pointer N"
// queries.
class StandaloneInputModule : public BaseInputModule
{
    ENGINE_COMPONENT(StandaloneInputModule, BaseInputModule)

public:
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    // Presses closer together than this (real seconds) on the same object count as one more click.
    float multiClickTime = 0.3f;

    void Process() override;
    void DeactivateModule() override;
    bool IsPointerOverGameObject(int pointerId) const override;
    const PointerEventData* GetLastPointerEventData(int pointerId) const override;

    // The object the last event of the pointer hit, or nullptr.
    GameObject* GameObjectUnderPointer(int pointerId = PointerEventData::MOUSE_LEFT_ID) const;

    static void Reflect(TypeBuilder<StandaloneInputModule>& type);

protected:
    PointerEventData& GetPointerData(int pointerId, bool& created);
    void ProcessMouseEvent(const InputState& input);
    void ProcessTouchEvents(const InputState& input);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch, bool tracksHover);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    bool SendUpdateEventToSelectedObject();
    void SendSubmitAndCancel(const InputState& input);
    void Raycast(PointerEventData& data);

private:
    std::map<int, std::unique_ptr<PointerEventData>> pointers;
    BaseEventData baseEventData;
};

} // namespace Engine
