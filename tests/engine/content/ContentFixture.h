/*
 * Supplies content tests with reflected types to fill from content files, and with a fixture that
 * joins a fresh world to a temporary content folder. Each Reflect function ties the names used in
 * content to members, and the fixture registers the types before the folder goes into use, so
 * scenes and assets can refer to them by name.
 */
#pragma once

#include "engine/content/ContentCheck.h"
#include "engine/content/DataAsset.h"
#include "engine/content/ObjectCopier.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/events/BindableMethods.h"
#include "engine/reflection/Reflect.h"
#include "tests/engine/content/ContentFolder.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{

// A data asset with a little of everything content can set, including references to other assets
// and to a template.
class TestSettings : public DataAsset
{
public:
    // The defaults are neither zero nor empty, so a test can tell a field left alone from one set
    // to 0 or to empty text.
    int32_t level = 1;
    std::string title = "untitled";
    Ref<TestSettings> next;
    Ref<GameObject> prefab;

    static void Reflect(TypeBuilder<TestSettings>& type)
    {
        type.Name("Tests.Settings")
            .Base<DataAsset>()
            .Field("level", &TestSettings::level)
            .Field("title", &TestSettings::title)
            .Field("next", &TestSettings::next)
            .Field("prefab", &TestSettings::prefab);
    }
};

// Remembers what it saw when its creation call ran, so tests can tell whether fields and
// references were in place by then.
class TestMover : public Component
{
    ENGINE_COMPONENT(TestMover, Component)

public:
    float speed = 1.0f;
    int32_t steps = 0;
    Vector3 direction;
    Ref<GameObject> target;
    Ref<TestMover> partner;
    std::vector<Ref<Transform>> waypoints;
    Ref<TestSettings> settings;
    EventHook<> onArrive;
    OrderedMap<int32_t, Ref<GameObject>> slots;

    // These four members are left out of Reflect, so content cannot set them. A speedAtCreation of
    // -1 means that OnCreated has not run, provided no test uses -1 as a speed.
    int created = 0;
    int enabled = 0;
    float speedAtCreation = -1.0f;
    bool hadPartnerAtCreation = false;

    void OnCreated() override
    {
        // Counted rather than flagged, so a second creation call would show.
        ++created;
        speedAtCreation = speed;
        hadPartnerAtCreation = static_cast<bool>(partner);
    }
    void OnEnabled() override { ++enabled; }

    static void Reflect(TypeBuilder<TestMover>& type)
    {
        type.Name("Tests.Mover")
            .Field("speed", &TestMover::speed)
            .Field("steps", &TestMover::steps)
            .Field("direction", &TestMover::direction)
            .Field("target", &TestMover::target)
            .Field("partner", &TestMover::partner)
            .Field("waypoints", &TestMover::waypoints)
            .Field("settings", &TestMover::settings)
            .Field("onArrive", &TestMover::onArrive)
            .Field("slots", &TestMover::slots);
    }
};

class TestLabel : public Component
{
    ENGINE_COMPONENT(TestLabel, Component)

public:
    std::string text;
    void SetText(std::string value) { text = std::move(value); }
    static void Reflect(TypeBuilder<TestLabel>& type)
    {
        type.Name("Tests.Label").Field("text", &TestLabel::text);
    }
};

// A fresh world with a temporary content folder whose scenes load by name.
class ContentFixture : public WorldFixture, protected ContentFolder
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        RegisterTypes<TestSettings, TestMover, TestLabel>();
        // Registered by name with its argument type, so that content can bind an event to it.
        BindableMethods::Register<TestLabel, std::string>("SetText", &TestLabel::SetText);
        UseContentFolder(GetWorld());
    }
    void TearDown() override
    {
        // The world is torn down while its content root is still set; the root is cleared only
        // afterwards.
        WorldFixture::TearDown();
        ReleaseContentFolder();
    }
};

} // namespace Engine::Testing
