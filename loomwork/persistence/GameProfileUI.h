#pragma once

#include <cstdint>
#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// A label for one profile: its number and the time it was last saved. It refreshes when that
// profile is saved and ignores the saves of others.
class GameProfileUI : public Engine::Component
{
    ENGINE_COMPONENT(GameProfileUI, Engine::Component)

public:
    static constexpr int32_t EVERY_PROFILE = -1;

    Variables::NumberProperty profile{1.0f};
    Engine::Ref<Engine::Text> textProfile;
    std::string formatProfile = "{0:00}";
    Engine::Ref<Engine::Text> textDate;
    std::string formatDate = "dd/MM/yyyy HH:mm";

    // Shows the label's profile; with a profile number other than EVERY_PROFILE, only when it is
    // the label's own. A profile never saved leaves the date text as it is.
    void UpdateUI(int32_t updateProfile);

    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<GameProfileUI>& type);
};

} // namespace Loomwork::Core
