/*
 * Fills a profile's number and last-save date into two optional text components. The first frame
 * draws once and then subscribes UpdateUI to the manager's onSave, so later saves redraw the label
 * until destruction disconnects it.
 */
#include "loomwork/persistence/GameProfileUI.h"

#include <cmath>

#include "loomwork/persistence/ProfileDate.h"
#include "loomwork/persistence/ProfileLabelFormat.h"
#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

void GameProfileUI::OnFirstFrame()
{
    // Drawn before connecting, so the number appears even when there is no manager to listen to.
    UpdateUI(EVERY_PROFILE);
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->onSave.Connect(this, &GameProfileUI::UpdateUI);
}

void GameProfileUI::OnDestroyed()
{
    if (SaveLoadManager::IsApplicationExiting())
        return;
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->onSave.Disconnect(*this);
}

void GameProfileUI::UpdateUI(int32_t updateProfile)
{
    // The property yields a float; rounding rather than truncating makes 1.9999 profile 2.
    const auto shown = static_cast<int32_t>(std::lround(profile.GetValue(&GetGameObject())));
    if (updateProfile != EVERY_PROFILE && updateProfile != shown)
        return;
    if (Engine::Text* text = textProfile.Get())
        text->SetText(ProfileLabelFormat::Number(formatProfile, shown));

    Engine::Text* date = textDate.Get();
    SaveLoadManager* manager = SaveLoadManager::Instance();
    // The number is already set by now; only the date needs the manager.
    if (date == nullptr || manager == nullptr)
        return;
    const std::optional<SavesData::Profile> info = manager->GetProfileInfo(shown);
    if (!info)
        return;
    // A stored date that does not parse leaves the previous text in place.
    if (const std::optional<ProfileDate> saved = ProfileDate::Parse(info->date))
        date->SetText(ProfileLabelFormat::Date(formatDate, *saved));
}

void GameProfileUI::Reflect(Engine::TypeBuilder<GameProfileUI>& type)
{
    type.Name("Loomwork.Core.GameProfileUI")
        .Field("profile", &GameProfileUI::profile)
        .Field("textProfile", &GameProfileUI::textProfile)
        .Field("formatProfile", &GameProfileUI::formatProfile)
        .Field("textDate", &GameProfileUI::textDate)
        .Field("formatDate", &GameProfileUI::formatDate);
}

} // namespace Loomwork::Core
