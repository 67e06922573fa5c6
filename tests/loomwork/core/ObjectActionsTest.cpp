/*
 * Runs the actions that set or flip an object's active flag, change its tag or destroy it, along
 * with one that merely carries a comment. The object acted on is either fixed in the action or the
 * invoker handed to Run. A recording action at the end of a list writes to the journal, which
 * together with the finished flag shows that the list got past the actions before it.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionChangeTag.h"
#include "loomwork/core/actions/ActionComment.h"
#include "loomwork/core/actions/ActionDestroy.h"
#include "loomwork/core/actions/ActionSetActive.h"
#include "loomwork/core/actions/ActionToggleActive.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

class ObjectActionsTest : public BuiltinActionsFixture
{
};

// The hide action sets no target mode, so this also relies on its default being the fixed object;
// the tag action names the mode outright. No frame is stepped, so all effects must be in place
// when Run returns.
TEST_F(ObjectActionsTest, SetActiveAndChangeTagActOnTheFixedObject)
{
    Engine::GameObject* door = Create("Door");
    auto* hide = Make<ActionSetActive>();
    hide->target.gameObject = door;
    hide->active = false;
    auto* tag = Make<ActionChangeTag>();
    tag->target.target = TargetGameObject::Target::GameObject;
    tag->target.gameObject = door;
    tag->newTag = "Opened";

    Run({hide, tag, Recording("after")});

    EXPECT_FALSE(door->IsActiveSelf());
    EXPECT_TRUE(door->CompareTag("Opened"));
    EXPECT_THAT(journal, ElementsAre("after"));
    EXPECT_TRUE(finished);
}

// The toggle reads the object's own flag: under an inactive parent the child still flips.
TEST_F(ObjectActionsTest, ToggleFlipsTheOwnFlagEvenUnderAnInactiveParent)
{
    Engine::GameObject* parent = Create("Parent");
    Engine::GameObject* child = Create("Child", &parent->GetTransform());
    parent->SetActive(false);
    auto* toggle = Make<ActionToggleActive>();
    toggle->target.target = TargetGameObject::Target::Invoker;

    Run({toggle}, child);
    EXPECT_FALSE(child->IsActiveSelf());
    // The same action object runs a second time, so it must read the flag afresh: true becomes
    // false, then true again, while the parent keeps the child inactive in the hierarchy.
    Run({toggle}, child);
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
}

TEST_F(ObjectActionsTest, DestroyRemovesTheInvokerAtTheEndOfTheFrame)
{
    Engine::GameObject* crate = Create("Crate");
    // The raw pointer can't be used once the object is destroyed; the reference reads as null
    // instead.
    const Engine::Ref<Engine::GameObject> watched(crate);
    auto* destroy = Make<ActionDestroy>();
    destroy->target.target = TargetGameObject::Target::Invoker;

    Run({destroy}, crate);
    Step();

    EXPECT_EQ(watched.Get(), nullptr);
}

// A missing target is nothing to do: every action succeeds and the list goes on in the same frame.
TEST_F(ObjectActionsTest, MissingTargetsDoNothingAndTheListGoesOn)
{
    // Run gets no invoker and no object is assigned, so both ways of naming a target come up
    // empty.
    auto* hide = Make<ActionSetActive>();
    auto* toggle = Make<ActionToggleActive>();
    toggle->target.target = TargetGameObject::Target::Invoker;
    auto* destroy = Make<ActionDestroy>();
    destroy->target.target = TargetGameObject::Target::Invoker;
    auto* tag = Make<ActionChangeTag>();
    auto* comment = Make<ActionComment>();
    comment->comment = "opens the door";

    Run({hide, toggle, destroy, tag, comment, Recording("after")});

    EXPECT_THAT(journal, ElementsAre("after"));
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace Loomwork::Core::Testing
