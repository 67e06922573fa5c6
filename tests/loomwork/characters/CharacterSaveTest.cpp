/*
 * Saves character poses through the save manager, loads them back and checks where each character
 * ends up. The fixture installs its own data provider, and Saved builds each character with its
 * gid, save flag and start pose before activation. A pose then travels from the character through
 * Save into a record kept under its unique name, and returns through Load or, for a character made
 * after a load, on activation. The last test skips manager and store and hands records straight to
 * OnLoad, to see which are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/LogLevel.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Preferences.h"
#include "loomwork/characters/Character.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/PersistenceTypes.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::Quaternion;
using Engine::Vector3;

// Keeps one record for every scene and leaves it to full profile loads, as the player does.
class SavedPlayer : public Character
{
    ENGINE_COMPONENT(SavedPlayer, Character)

public:
    // This id takes the place of the gid in the unique name, so players made with different gids
    // share the record "character:player".
    std::string GetUniqueCharacterID() const override { return "player"; }

protected:
    bool LimitsLoadToProfileLoads() const override { return true; }
};

class CharacterSaveTest : public Engine::Testing::PhysicsFixture
{
protected:
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        Core::RegisterPersistenceTypes();
        Core::DatabaseGeneral::Load()->saveScenes = false;
        Core::DatabaseGeneral::Load()->ChangeDataProvider(&provider);
        manager = Core::SaveLoadManager::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use manager
        // without checking it.
        ASSERT_NE(manager, nullptr);
        Ground();
    }

    // Made as content makes it: settings first, then created.
    template <class C = Character>
    C* Saved(const std::string& gid, const Vector3& feet, float yawDegrees = 0.0F)
    {
        Engine::GameObject* object = Create(gid);
        // A character made after a load takes its record during activation, so gid and save must
        // be in place before SetActive(true).
        object->SetActive(false);
        // This pose is also the start pose that ResetData goes back to.
        object->GetTransform().SetPositionAndRotation(feet, Quaternion::Euler(0.0F, yawDegrees, 0.0F));
        // The capsule's centre sits one unit above the transform, so the position passed in is
        // that of the feet.
        object->AddComponent<Engine::CharacterController>()->center = {0.0F, 1.0F, 0.0F};
        auto* character = object->AddComponent<C>();
        character->gid = gid;
        character->save = true;
        object->SetActive(true);
        return character;
    }
    static Vector3 Position(Character& c) { return c.GetGameObject().GetTransform().GetPosition(); }
    static Quaternion Rotation(Character& c) { return c.GetGameObject().GetTransform().GetRotation(); }

    Core::DataProviderDefault provider;
    Core::SaveLoadManager* manager = nullptr;
};

TEST_F(CharacterSaveTest, ASavedPoseComesBackOnLoadAndAResetReturnsToTheStart)
{
    Character* hero = Saved("9b2f6a3e-0c4d-4f1a-8e7b-2d5c6a7f8e90", {1.0F, 0.0F, 2.0F});
    EXPECT_EQ(hero->GetUniqueName(), "character:9b2f6a3e-0c4d-4f1a-8e7b-2d5c6a7f8e90");
    const Quaternion east = Quaternion::Euler(0.0F, 90.0F, 0.0F);
    hero->characterLocomotion.Teleport({5.0F, 0.0F, -3.0F}, east);
    Step(5);
    // Read after the steps, so the comparison uses the pose that Save sees even if physics has
    // shifted the character slightly from the teleport target.
    const Vector3 saved = Position(*hero);
    manager->Save(0);
    // Reads the store directly under the key for slot 0 and this character, which shows that the
    // pose was written and not merely kept in memory.
    const std::string record = Engine::Preferences::Store().GetString(
        Core::SaveLoadManager::GetKeyName(0, hero->GetUniqueName()), "");
    EXPECT_NE(record.find("\"position\""), std::string::npos) << record;
    EXPECT_NE(record.find("\"rotation\""), std::string::npos) << record;

    // Moves and turns the character away from the saved pose, so a match after Load can come from
    // nothing but the record.
    hero->characterLocomotion.Teleport({-8.0F, 0.0F, 8.0F}, Quaternion::Identity());
    manager->Load(0);
    EXPECT_TRUE(Vector3::Approximately(Position(*hero), saved, 1e-4F));
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), east), 0.0F, 0.01F);
    Step(10); // stays where it was put
    EXPECT_NEAR(Position(*hero).x, saved.x, 0.01F);
    EXPECT_NEAR(Position(*hero).z, saved.z, 0.01F);

    // The reset goes to the pose set before activation, {1, 0, 2} with no turn, and not to the
    // pose loaded last.
    hero->ResetData();
    EXPECT_TRUE(Vector3::Approximately(Position(*hero), {1.0F, 0.0F, 2.0F}, 1e-4F));
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Identity()), 0.0F, 0.01F);
}

TEST_F(CharacterSaveTest, ThePlayersRecordIsSharedAndOnlyAFullLoadPlacesIt)
{
    SavedPlayer* player = Saved<SavedPlayer>("1c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f", {0.0F, 0.0F, 0.0F});
    Character* creature = Saved("5e6f7a8b-9c0d-4e1f-a2b3-c4d5e6f7a8b9", {3.0F, 0.0F, 0.0F});
    EXPECT_EQ(player->GetUniqueName(), "character:player");
    player->characterLocomotion.Teleport({4.0F, 0.0F, 4.0F});
    creature->characterLocomotion.Teleport({-4.0F, 0.0F, 4.0F});
    manager->Save(0);
    manager->Load(0);
    // The rest of the test depends on this: characters made from here on are created with a
    // profile already loaded.
    ASSERT_TRUE(Core::SaveLoadManager::IsProfileLoaded());

    // Made again after the load (the next scene): the creature gets its record at once, the
    // player waits for a full load.
    Character* creatureAgain = Saved("5e6f7a8b-9c0d-4e1f-a2b3-c4d5e6f7a8b9", {3.0F, 0.0F, 0.0F});
    // The new gid shows that the record is found by the shared name, and the start at z = 9 tells
    // an unplaced player from one put at the saved {4, 0, 4}.
    SavedPlayer* playerAgain = Saved<SavedPlayer>("77777777-4a5b-4c6d-8e7f-9a0b1c2d3e4f", {0.0F, 0.0F, 9.0F});
    EXPECT_TRUE(Vector3::Approximately(Position(*creatureAgain), {-4.0F, 0.0F, 4.0F}, 1e-4F));
    EXPECT_TRUE(Vector3::Approximately(Position(*playerAgain), {0.0F, 0.0F, 9.0F}, 1e-4F));
    manager->Load(0);
    EXPECT_TRUE(Vector3::Approximately(Position(*playerAgain), {4.0F, 0.0F, 4.0F}, 1e-4F));
}

TEST_F(CharacterSaveTest, ARecordThatIsNotANumberOrNotAPoseLeavesTheCharacterWhereItIs)
{
    Character* hero = Saved("2a3b4c5d-6e7f-4a8b-9c0d-1e2f3a4b5c6d", {1.0F, 0.0F, 1.0F}, 45.0F);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Two records have a bad position and two a bad rotation; a quaternion of all zeros has no
    // length to normalise. The last two carry a valid position {2, 0, 2}, so they also show that a
    // record is refused whole: applying the good half would move the character.
    for (const CharacterSaveData& bad : {CharacterSaveData{{nan, 0.0F, 0.0F}, Quaternion::Identity()},
                                         CharacterSaveData{{0.0F, inf, 0.0F}, Quaternion::Identity()},
                                         CharacterSaveData{{2.0F, 0.0F, 2.0F}, {0.0F, nan, 0.0F, 1.0F}},
                                         CharacterSaveData{{2.0F, 0.0F, 2.0F}, {0.0F, 0.0F, 0.0F, 0.0F}}})
    {
        hero->OnLoad(Core::SaveData::Make(bad));
        EXPECT_TRUE(Vector3::Approximately(Position(*hero), {1.0F, 0.0F, 1.0F}, 1e-4F));
        // The start yaw of 45 degrees matters here: the first two records hold an identity
        // rotation, which would show if it were applied.
        EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Euler(0.0F, 45.0F, 0.0F)), 0.0F, 0.01F);
    }
    // One message for each refused record, the infinite position and the zero rotation included.
    EXPECT_EQ(CapturedLog().CountContaining("the saved position or rotation is not a number"), 4U);
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Warning, hero->GetUniqueName()));

    hero->OnLoad(Core::SaveData::Make(std::string("not a pose"))); // another record type: ignored
    EXPECT_TRUE(Vector3::Approximately(Position(*hero), {1.0F, 0.0F, 1.0F}, 1e-4F));
    // A rotation saved at another length is taken, made unit length.
    hero->OnLoad(Core::SaveData::Make(CharacterSaveData{{2.0F, 0.0F, 2.0F}, {0.0F, 0.0F, 0.0F, 2.0F}}));
    // The quaternion {0, 0, 0, 2} has length 2 and becomes {0, 0, 0, 1}, the identity, so the yaw
    // of 45 degrees is gone.
    EXPECT_TRUE(Vector3::Approximately(Position(*hero), {2.0F, 0.0F, 2.0F}, 1e-4F));
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Identity()), 0.0F, 0.01F);
}

} // namespace
} // namespace Loomwork::Characters
