/*
 * Creates the touch stick, shows or hides it, and passes its reading on for a given character.
 * OnCreate instantiates the template, subscribes to scene loads and attaches to the current
 * player; each scene load then repeats the player lookup. Visibility is settled in GetDirection,
 * which has to be called for the stick to follow the character's controllability.
 */
#include "loomwork/characters/TouchStickManager.h"

#include "engine/content/ObjectCopier.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/World.h"
#include "loomwork/characters/Character.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/services/DatabaseGeneral.h"

namespace Loomwork::Characters
{

Engine::Vector2 TouchStickManager::GetDirection(const Character& player)
{
    if (!player.IsControllable())
    {
        SetVisibility(false);
        return Engine::Vector2::Zero();
    }
    // Shown before it is read, because an inactive stick skips its input for the frame.
    SetVisibility(true);
    TouchStick* stick = touchStick.Get();
    return stick != nullptr ? stick->GetDirection() : Engine::Vector2::Zero();
}

void TouchStickManager::SetVisibility(bool visible)
{
    if (TouchStick* stick = touchStick.Get())
    {
        Engine::GameObject& object = stick->GetGameObject();
        // GetDirection calls this on each reading, so the object is touched only when its state
        // really changes.
        if (object.IsActiveSelf() != visible)
            object.SetActive(visible);
    }
}

void TouchStickManager::OnChangeIsControllable(bool isControllable)
{
    (void)isControllable;
}

void TouchStickManager::OnCreate()
{
    const Engine::GameObject* original = nullptr;
    if (const Core::DatabaseGeneral* general = Core::DatabaseGeneral::Load())
        original = general->prefabTouchstick.Get();
    // The template set in the general database wins; the resource path is only the fallback.
    if (original == nullptr)
        original = Engine::Resources::LoadTemplate(RESOURCE_PATH);
    if (original != nullptr)
    {
        if (Engine::GameObject* copy =
                Engine::ObjectCopier::Instantiate(*original, &GetGameObject().GetTransform()))
            touchStick = copy->GetComponentInChildren<TouchStick>(true);
    }
    // A missing stick is logged but does not stop the setup; the other methods check for null and
    // report zero.
    if (touchStick.Get() == nullptr)
        Engine::Log::Error(MSG_NO_TEMPLATE, this);
    GetWorld().GetSceneManager().sceneLoaded.Connect(
        *this, [this](Engine::Scene* scene, Engine::LoadSceneMode mode) { OnSceneLoad(scene, mode); });
    ListenToPlayer();
}

void TouchStickManager::OnSceneLoad(Engine::Scene* scene, Engine::LoadSceneMode mode)
{
    (void)scene;
    (void)mode;
    // Only the player's presence is tested here; the next GetDirection call corrects the
    // visibility if that player cannot be controlled.
    SetVisibility(Core::Hooks::HookPlayer::Instance() != nullptr);
    ListenToPlayer();
}

void TouchStickManager::ListenToPlayer()
{
    // Dropped first, so a repeated call neither stacks listeners nor stays attached to an earlier
    // player, even when no new one is found.
    playerConnection.Disconnect();
    Core::Hooks::HookPlayer* hook = Core::Hooks::HookPlayer::Instance();
    if (hook == nullptr)
        return;
    if (Character* player = hook->Get<Character>())
        playerConnection =
            player->onIsControllable.AddListener(this, &TouchStickManager::OnChangeIsControllable);
}

void TouchStickManager::Reflect(Engine::TypeBuilder<TouchStickManager>& type)
{
    type.Name("Loomwork.Characters.TouchStickManager");
}

} // namespace Loomwork::Characters
