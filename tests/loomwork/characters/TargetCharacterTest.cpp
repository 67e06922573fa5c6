/*
 * Checks how a TargetCharacter turns its chosen option into a Character: the invoker, a list
 * element, the player or a fixed reference. The tests build a small hierarchy, call GetCharacter,
 * change the scene or the target's fields and call it again, so the later answer shows whether the
 * earlier one was remembered. The same TargetCharacter has to be used for both calls, since the
 * remembered answer lives in it.
 */
#include <gtest/gtest.h>

#include "loomwork/characters/Character.h"
#include "loomwork/characters/TargetCharacter.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "tests/loomwork/variables/VariablesTestSupport.h"

namespace Loomwork::Core
{
namespace
{

using Characters::Character;

class TargetCharacterTest : public Variables::Testing::VariablesFixture
{
protected:
    Engine::GameObject* Object(const std::string& name, Engine::GameObject* parent = nullptr)
    {
        return Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
    }
};

TEST_F(TargetCharacterTest, TheInvokerIsSearchedOnceAndAgainForAnotherInvoker)
{
    // The invoker holds no character itself: one of its children does.
    Engine::GameObject* rider = Object("Rider");
    Engine::GameObject* mount = Object("Mount", rider);
    auto* mountCharacter = mount->AddComponent<Character>();
    Engine::GameObject* other = Object("Other");
    Engine::GameObject* otherChild = Object("OtherChild", other);
    auto* otherCharacter = otherChild->AddComponent<Character>();

    TargetCharacter target(TargetCharacter::Target::Invoker);
    EXPECT_EQ(target.GetCharacter(rider), mountCharacter);
    // A fresh search would now find the rider's own character first; the remembered one is kept.
    auto* riderCharacter = rider->AddComponent<Character>();
    EXPECT_EQ(target.GetCharacter(rider), mountCharacter);
    // Only the last invoker is remembered, so this search replaces what was found for the rider.
    EXPECT_EQ(target.GetCharacter(other), otherCharacter);
    EXPECT_EQ(target.GetCharacter(rider), riderCharacter) << "another invoker came between: searched again";
    // Without an invoker the answer is null and the remembered id goes back to 0; the list and
    // fixed options below keep their answer instead.
    EXPECT_EQ(target.GetCharacter(nullptr), nullptr);
    EXPECT_EQ(target.cacheInstanceID, 0);

    // A character above the invoker is found when none is on or below it.
    Engine::GameObject* saddle = Object("Saddle", otherChild);
    EXPECT_EQ(target.GetCharacter(saddle), otherCharacter);
}

TEST_F(TargetCharacterTest, AListElementRemovedLaterKeepsTheCharacterFoundBefore)
{
    Engine::GameObject* hero = Object("Hero");
    auto* heroCharacter = hero->AddComponent<Character>();
    Engine::GameObject* holder = Object("Holder");
    Variables::ListVariables* list =
        AddList(holder, Variables::DataType::GameObject, {Engine::Ref<Engine::GameObject>(hero)});

    TargetCharacter target(TargetCharacter::Target::ListVariable);
    target.list.targetObject = holder;
    target.list.select = Variables::ListVariables::Position::First;
    EXPECT_EQ(target.GetCharacter(nullptr), heroCharacter);
    // The id kept is that of the object the list gave, not of the list's holder.
    EXPECT_EQ(target.cacheInstanceID, hero->GetInstanceId());
    // This was the only element, so First now selects nothing, yet the answer stays instead of
    // turning null.
    list->Remove(0);
    EXPECT_EQ(target.GetCharacter(nullptr), heroCharacter);

    // A scene object without a character in its hierarchy gives nothing.
    Engine::GameObject* rock = Object("Rock");
    // The list has a first element again, with an id other than the hero's, so a new search runs
    // and its empty result replaces the remembered hero.
    list->Push(Engine::Ref<Engine::GameObject>(rock), 0);
    EXPECT_EQ(target.GetCharacter(nullptr), nullptr);
}

TEST_F(TargetCharacterTest, ThePlayerAndAFixedCharacterKeepTheirLastAnswerWhenMissing)
{
    TargetCharacter player(TargetCharacter::Target::Player);
    // Asked before any player exists: this null must not stick, as the same target has to find the
    // hero below.
    EXPECT_EQ(player.GetCharacter(nullptr), nullptr);
    Engine::GameObject* hero = Object("Hero");
    auto* heroCharacter = hero->AddComponent<Character>();
    hero->AddComponent<Hooks::HookPlayer>();
    EXPECT_EQ(player.GetCharacter(nullptr), heroCharacter);
    EXPECT_EQ(player.ToString(), "Player");

    TargetCharacter fixed;
    EXPECT_EQ(fixed.target, TargetCharacter::Target::Character);
    EXPECT_EQ(fixed.ToString(), "(none)");
    fixed.character = heroCharacter;
    EXPECT_EQ(fixed.GetCharacter(nullptr), heroCharacter);
    EXPECT_EQ(fixed.ToString(), "Hero");
    // Clearing the field does not make the target forget: null here still gives the earlier
    // character.
    fixed.character = nullptr;
    EXPECT_EQ(fixed.GetCharacter(nullptr), heroCharacter);

    // The other options' texts: the invoker, each variable reference's own, an unknown option.
    TargetCharacter named;
    named.local.name = "mount";
    named.global.name = "boss";
    // The list reference is left as constructed, so its text also pins First as the default
    // position.
    for (const auto& [option, text] : {std::pair{TargetCharacter::Target::Invoker, "Invoker"},
                                       std::pair{TargetCharacter::Target::LocalVariable, "mount"},
                                       std::pair{TargetCharacter::Target::GlobalVariable, "boss"},
                                       std::pair{TargetCharacter::Target::ListVariable, "list[First]"},
                                       std::pair{static_cast<TargetCharacter::Target>(42), "(unknown)"}})
    {
        named.target = option;
        EXPECT_EQ(named.ToString(), text);
    }
}

} // namespace
} // namespace Loomwork::Core
