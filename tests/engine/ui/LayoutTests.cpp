/*
 * Checks how layout groups size and place their children, how scrolled content grows with its
 * rows, and how text feeds its width into layout. The tests build a small tree under the fixture's
 * canvas, run a layout pass and compare the results with numbers worked out by hand. The pass
 * comes either from ForceRebuildLayoutImmediate, for one root at once, or from Step, which runs a
 * frame. Geometry must be read after such a pass, because the children's rectangles given to
 * MakeRect are only starting values.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace Engine::Testing
{
namespace
{

RectTransform& RectOf(GameObject* object)
{
    // The cast is unchecked: the object must have been created with a RectTransform.
    return static_cast<RectTransform&>(object->GetTransform());
}
RectTransform& RectOf(Component* component)
{
    return static_cast<RectTransform&>(component->GetTransform());
}

// The child's rectangle in screen pixels (the canvases here map canvas units to pixels 1:1).
Rect ScreenRect(RectTransform& rect)
{
    // Corner 0 is the lower left and corner 2 the upper right, which is enough as long as the
    // rectangle is not rotated.
    const auto corners = rect.GetWorldCorners();
    return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

class Layout : public UIFixture
{
protected:
    GameObject* Row(Transform& parent, std::string_view name, float preferredHeight,
                    float flexibleHeight = -1.0f)
    {
        GameObject* row = MakeRect(parent, name, Rect(0, 0, 10, 10));
        auto* element = row->AddComponent<LayoutElement>();
        element->preferredHeight = preferredHeight;
        element->preferredWidth = 50.0f;
        element->flexibleHeight = flexibleHeight;
        return row;
    }
};

TEST_F(Layout, VerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing)
{
    GameObject* column = MakeRect(canvas->GetTransform(), "Column", Rect(100, 100, 200, 400));
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10.0f;
    group->SetPadding(RectOffset{5, 5, 20, 0});
    // Forced expansion would share out the column's spare height and move the rows away from the
    // positions expected below.
    group->childForceExpandHeight = false;
    GameObject* a = Row(column->GetTransform(), "A", 50.0f);
    GameObject* b = Row(column->GetTransform(), "B", 30.0f);

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(column));
    // Top edge at 500; padding 20 down; A is 50 tall, then 10 of spacing, then B.
    EXPECT_EQ(ScreenRect(RectOf(a)), Rect(105, 430, 190, 50));
    // A starts at 500 - 20 - 50 = 430, so B starts at 430 - 10 - 30 = 390. The width is 200 - 5 -
    // 5 = 190, although the rows prefer 50.
    EXPECT_EQ(ScreenRect(RectOf(b)), Rect(105, 390, 190, 30));
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 20.0f + 50.0f + 10.0f + 30.0f);

    // A new child is laid out by the UI step without being asked.
    GameObject* c = Row(column->GetTransform(), "C", 40.0f);
    Step();
    EXPECT_EQ(ScreenRect(RectOf(c)), Rect(105, 340, 190, 40));
    // Hiding a child closes the gap.
    b->SetActive(false);
    Step();
    // An inactive child takes neither height nor spacing, so C rises by 30 + 10, from 340 to 380.
    EXPECT_EQ(ScreenRect(RectOf(c)), Rect(105, 380, 190, 40));
}

TEST_F(Layout, HorizontalGroupSharesTheSurplusByFlexibleWidth)
{
    GameObject* row = MakeRect(canvas->GetTransform(), "Row", Rect(0, 0, 300, 50));
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    GameObject* fixed = MakeRect(row->GetTransform(), "Fixed", Rect(0, 0, 10, 10));
    fixed->AddComponent<LayoutElement>()->preferredWidth = 100.0f;
    GameObject* grow = MakeRect(row->GetTransform(), "Grow", Rect(0, 0, 10, 10));
    auto* growElement = grow->AddComponent<LayoutElement>();
    growElement->preferredWidth = 50.0f;
    growElement->flexibleWidth = 1.0f;

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
    EXPECT_EQ(ScreenRect(RectOf(fixed)), Rect(0, 0, 100, 50));
    // The preferred widths use 150 of the 300. Grow has the only flexible width and gets the whole
    // surplus: 50 + 150 = 200.
    EXPECT_EQ(ScreenRect(RectOf(grow)), Rect(100, 0, 200, 50));

    // Without room for the preferred sizes the children shrink towards their minimums.
    RectOf(row).SetSizeDelta(Vector2(75, 50));
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
    // No minimum is set and the preferred total is 150, so a width of 75 covers half of it: 100
    // becomes 50 and 50 becomes 25.
    EXPECT_FLOAT_EQ(RectOf(fixed).GetSize().x, 50.0f);
    EXPECT_FLOAT_EQ(RectOf(grow).GetSize().x, 25.0f);
}

TEST_F(Layout, GridFillsRowsFromTheChosenCorner)
{
    // A width of 220 holds exactly two cells and one gap (100 + 20 + 100), so the third cell wraps
    // to a second row.
    GameObject* grid = MakeRect(canvas->GetTransform(), "Grid", Rect(0, 0, 220, 220));
    auto* group = grid->AddComponent<GridLayoutGroup>();
    group->cellSize = Vector2(100, 100);
    group->spacing = Vector2(20, 20);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(MakeRect(grid->GetTransform(), "Cell" + std::to_string(i), Rect(0, 0, 1, 1)));

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(grid));
    EXPECT_EQ(ScreenRect(RectOf(cells[0])), Rect(0, 120, 100, 100));
    EXPECT_EQ(ScreenRect(RectOf(cells[1])), Rect(120, 120, 100, 100));
    EXPECT_EQ(ScreenRect(RectOf(cells[2])), Rect(0, 0, 100, 100));

    group->startCorner = GridLayoutGroup::Corner::LowerRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(grid));
    // Rows now climb from the bottom, so the third cell lands above the first.
    EXPECT_EQ(ScreenRect(RectOf(cells[0])), Rect(120, 0, 100, 100));
    EXPECT_EQ(ScreenRect(RectOf(cells[2])), Rect(120, 120, 100, 100));
}

TEST_F(Layout, ScrollListContentGrowsWithItsRowsAndScrollsClamped)
{
    GameObject* view = MakeRect(canvas->GetTransform(), "View", Rect(0, 0, 200, 100));
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 10.0f;
    GameObject* content = GetWorld().CreateGameObjectWith<RectTransform>("Content", &view->GetTransform());
    RectTransform& contentRect = RectOf(content);
    // Stretched along the view's top edge with no size delta, the content takes the view's width.
    // With the pivot at the top, added height grows downwards and anchoredPosition.y reads as the
    // distance scrolled.
    contentRect.SetAnchors(Vector2(0, 1), Vector2(1, 1));
    contentRect.SetPivot(Vector2(0, 1));
    contentRect.SetSizeDelta(Vector2(0, 0));
    contentRect.SetAnchoredPosition(Vector2::Zero());
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = Ref<RectTransform>(&contentRect);
    for (int i = 0; i < 5; ++i)
        Row(content->GetTransform(), "Row" + std::to_string(i), 40.0f)->AddComponent<Image>();
    Step();

    // Five rows of 40 make 200 against a view of 100, which leaves 100 to scroll. A normalized
    // position of 1 is the top and 0 the bottom.
    EXPECT_FLOAT_EQ(contentRect.GetSize().y, 200.0f);
    EXPECT_FLOAT_EQ(contentRect.GetSize().x, 200.0f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f, 1e-5f);

    // Wheel down moves the content up, by the sensitivity per notch.
    Script().MoveMouse({100, 50});
    Script().Scroll({0, -3});
    Step();
    EXPECT_FLOAT_EQ(contentRect.GetAnchoredPosition().y, 30.0f);

    // Dragging past the end stops at the end.
    PressMouse({100, 20});
    MoveMouse({100, 60});
    MoveMouse({100, 400});
    ReleaseMouse({100, 400});
    // The pointer travels 380 pixels, far more than the 70 left to scroll, so the offset is held
    // at 200 - 100 = 100.
    EXPECT_FLOAT_EQ(contentRect.GetAnchoredPosition().y, 100.0f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-5f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(contentRect.GetAnchoredPosition().y, 50.0f);
}

TEST_F(Layout, TextReportsItsSizeToLayout)
{
    GameObject* row = MakeRect(canvas->GetTransform(), "Row", Rect(0, 0, 400, 50));
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    Text* label = MakeRect(row->GetTransform(), "Label", Rect(0, 0, 1, 1))->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("ab\xE4\xBD\xA0"); // two Latin letters and one CJK glyph
    Step();
    // A Latin letter is half the font size wide and the CJK glyph the full size. Its three bytes
    // count as one glyph.
    EXPECT_FLOAT_EQ(RectOf(label).GetSize().x, 10.0f + 10.0f + 20.0f);
}

} // namespace
} // namespace Engine::Testing
