/*
 * Checks the persistent identifier component: the format of a generated id, that an existing id is
 * kept, that generation is independent of the game's seeded random numbers, and the flag set on
 * application quit.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "loomwork/core/services/GlobalID.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

class GlobalIDTest : public CoreFixture
{
};

TEST_F(GlobalIDTest, MadeOnceInTheHyphenatedLowerCaseForm)
{
    auto* id = Create("Saved")->AddComponent<GlobalID>();
    const std::string first = id->GetID();
    ASSERT_EQ(first.size(), 36u);
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        // The layout is 8-4-4-4-12: 32 hex digits and 4 hyphens make 36 characters, with the
        // hyphens at indices 8, 13, 18 and 23.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = first[i];
        EXPECT_TRUE(hyphen ? c == '-' : ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) << first;
    }
    EXPECT_EQ(first[14], '4') << "a random (version 4) identifier";
    // Running the creation step a second time must leave the filled id as it is.
    id->OnCreated();
    EXPECT_EQ(id->GetID(), first) << "it never changes afterwards";
}

TEST_F(GlobalIDTest, KeepsAnIdentifierItWasGiven)
{
    Engine::GameObject* object = Create("Saved");
    // Inactive so that gid is filled before activation, when an empty one would be generated.
    object->SetActive(false);
    auto* id = object->AddComponent<GlobalID>();
    id->gid = "given";
    object->SetActive(true);
    EXPECT_EQ(id->GetID(), "given");
}

TEST_F(GlobalIDTest, IdentifiersDoNotRepeatAcrossRunsWithTheSameSeed)
{
    const std::string first = GlobalID::NewGuid();
    Engine::Random::Seed(SEED);
    // This is the first draw after seeding. The same seed is set again before NewGuid, so if that
    // call consumed a game random number, the later draw would be the second one and differ.
    const float drawBefore = Engine::Random::Value();
    Engine::Random::Seed(SEED);
    const std::string second = GlobalID::NewGuid();
    EXPECT_NE(first, second);
    EXPECT_EQ(Engine::Random::Value(), drawBefore) << "the game's random sequence is left alone";

    std::set<std::string> many;
    for (int i = 0; i < 1000; ++i)
        many.insert(GlobalID::NewGuid());
    EXPECT_EQ(many.size(), 1000u);
}

TEST_F(GlobalIDTest, MarksQuitting)
{
    auto* id = Create("Saved")->AddComponent<GlobalID>();
    GetWorld().NotifyApplicationQuit();
    EXPECT_TRUE(id->exitingApplication);
}

} // namespace
} // namespace Loomwork::Core::Testing
