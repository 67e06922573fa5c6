/*
 * Provides what the component-level physics tests share: a component that records physics
 * callbacks and a fixture that sets up a world with the physics system. Callbacks are stored as
 * short text lines in order of arrival, so tests can compare whole sequences, while contacts and
 * controller hits are also kept in full for checks on their data. The fixture's helpers create
 * named objects with colliders already in place, and those names are what appear in the recorded
 * lines.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/IContactHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{

// Writes every physics callback it receives as "<kind> <other object's name>".
class PhysicsRecorder : public Component,
                        public ITriggerHandler,
                        public IContactHandler,
                        public IControllerHitHandler
{
public:
    void OnTriggerEnter(Collider& other) override { Add("trigger-enter", other); }
    void OnTriggerStay(Collider& other) override { Add("trigger-stay", other); }
    void OnTriggerExit(Collider& other) override { Add("trigger-exit", other); }
    void OnCollisionEnter(const Collision& c) override { AddContact("contact-enter", c); }
    void OnCollisionStay(const Collision& c) override { AddContact("contact-stay", c); }
    void OnCollisionExit(const Collision& c) override { AddContact("contact-exit", c); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override
    {
        // A hit can come without a game object. It is then written as "hit ?", so that it still
        // counts and keeps its place in the order.
        lines.push_back("hit " + (hit.gameObject != nullptr ? hit.gameObject->GetName() : std::string("?")));
        hits.push_back(hit);
    }

    // Lines of one kind, in order.
    std::vector<std::string> Of(const std::string& kind) const
    {
        std::vector<std::string> out;
        for (const std::string& line : lines)
        {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test. The added space makes the kind match as a whole word: "trigger"
            // does not select "trigger-enter Ball".
            if (line.rfind(kind + " ", 0) == 0)
                out.push_back(line);
        }
        return out;
    }
    // Compares whole lines, kind and name together, such as "trigger-enter Ball". Use Of to select
    // by kind alone.
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l == line ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;
    // Holds the enter, stay and exit contacts together in order of arrival. Trigger and controller
    // lines add nothing here, so an index into lines is not an index into contacts.
    std::vector<Collision> contacts;
    std::vector<ControllerColliderHit> hits;

private:
    void Add(const char* kind, Collider& other)
    {
        lines.push_back(std::string(kind) + " " + other.GetName());
    }
    void AddContact(const char* kind, const Collision& c)
    {
        lines.push_back(std::string(kind) + " " + c.gameObject->GetName());
        contacts.push_back(c);
    }
};

// A fresh world with physics, fixed steps of 1/50 s and frames of 1/60 s.
class PhysicsFixture : public WorldFixture
{
protected:
    void AddSystems(World& world) override { world.AddSystem<PhysicsSystem>(); }

    PhysicsSystem& System() { return PhysicsSystem::Of(GetWorld()); }

    // Adds no Rigidbody, so the box is not moved by the simulation. The size is written straight
    // to the field, and Refresh comes last so that the collider takes up the final values.
    GameObject* BoxAt(const std::string& name, const Vector3& position, const Vector3& size,
                      bool trigger = false)
    {
        GameObject* object = Create(name);
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->SetTrigger(trigger);
        box->Refresh();
        return object;
    }
    // A box of height 1 centred at y = -0.5 puts its top face at y = 0, so heights in the tests
    // are heights above the ground.
    GameObject* Ground() { return BoxAt("Ground", {0, -0.5F, 0}, {100, 1, 100}); }
    // The Rigidbody makes this a simulated object, unlike BoxAt. A ball rests on Ground when its
    // centre is one radius up, at 0.5 by default.
    GameObject* BallAt(const std::string& name, const Vector3& position, float radius = 0.5F)
    {
        GameObject* object = Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<SphereCollider>()->radius = radius;
        object->AddComponent<Rigidbody>();
        return object;
    }
    // The object's position marks the feet. The capsule's centre is set 1 unit above it, followed
    // by Refresh because the field is written directly.
    CharacterController* ControllerAt(const std::string& name, const Vector3& feet)
    {
        GameObject* object = Create(name);
        object->GetTransform().SetPosition(feet);
        auto* controller = object->AddComponent<CharacterController>();
        controller->center = {0, 1, 0};
        controller->Refresh();
        return controller;
    }
};

} // namespace Engine::Testing
