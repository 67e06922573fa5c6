/*
 * Fills three tables that content works from: the reflected UI component types, one extra
 * transform format, and the named methods that event hooks may call. RegisterUITypes is the single
 * way in and runs the three steps one after the other; the two helpers are local to this unit.
 */
#include "engine/ui/UITypes.h"

#include <memory>

#include "engine/content/TransformFormat.h"
#include "engine/events/BindableMethods.h"
#include "engine/reflection/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine
{

namespace
{

// The key, the reflected fields and the factory go in as one entry, so an object with a
// "rectTransform" gets a RectTransform in place of the plain Transform.
void RegisterRectTransformFormat()
{
    TransformFormat format;
    format.key = "rectTransform";
    format.type = &RectTransform::StaticType();
    format.fields = &TypeOf<RectTransform>();
    format.make = [] { return std::make_unique<RectTransform>(); };
    // The cast is unchecked, so apply may only be handed a RectTransform, such as one that make
    // has built.
    format.apply = [](Transform& transform) { static_cast<RectTransform&>(transform).Refresh(); };
    TransformFormat::Register(std::move(format));
}

// What designers wire UI hooks to, beyond the SetActive and SetEnabled every object offers.
void RegisterBindableMethods()
{
    // The string is the lookup name and does not depend on the C++ identifier: a renamed method
    // keeps its bindings as long as the string stays the same.
    BindableMethods::Register<Selectable>("SetInteractable", &Selectable::SetInteractable);
    BindableMethods::Register<Selectable>("Select", &Selectable::Select);
    BindableMethods::Register<Button>("Press", &Button::Press);
    BindableMethods::Register<Toggle>("SetIsOn", &Toggle::SetIsOn);
    BindableMethods::Register<Slider>("SetValue", &Slider::SetValue);
    BindableMethods::Register<InputField>("SetText", &InputField::SetText);
    // A name is registered together with its type, so it can recur: SetText stands for one method
    // on InputField and another on Text.
    BindableMethods::Register<Text>("SetText", &Text::SetText);
    BindableMethods::Register<Image>("SetFillAmount", &Image::SetFillAmount);
    BindableMethods::Register<CanvasGroup>("SetAlpha", &CanvasGroup::SetAlpha);
    BindableMethods::Register<CanvasGroup>("SetInteractable", &CanvasGroup::SetInteractable);
    BindableMethods::Register<CanvasGroup>("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

} // namespace

void RegisterUITypes()
{
    RegisterTypes<RectTransform, Canvas, CanvasScaler, CanvasGroup, GraphicRaycaster, PhysicsRaycaster>();
    RegisterTypes<Image, Text, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, LayoutElement,
                  ContentSizeFitter, ScrollRect>();
    RegisterTypes<Button, Toggle, ToggleGroup, Slider, InputField, EventSystem, StandaloneInputModule>();
    RegisterRectTransformFormat();
    RegisterBindableMethods();
}

} // namespace Engine
