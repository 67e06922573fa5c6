#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/services/IDatabase.h"
#include "loomwork/core/services/TouchStickMode.h"
#include "loomwork/persistence/IDataProvider.h"

namespace Loomwork::Core
{

// The project-wide settings: how canvases are set up, the message and touch-stick templates, the
// save options and the audio mixer groups.
class DatabaseGeneral : public IDatabase
{
public:
    enum class GENERAL_SCREEN_SPACE : int
    {
        ScreenSpaceOverlay = 0,
        ScreenSpaceCamera = 1,
        WorldSpaceCamera = 2
    };

    GENERAL_SCREEN_SPACE generalRenderMode = GENERAL_SCREEN_SPACE::ScreenSpaceOverlay;
    Engine::AssetRef<Engine::GameObject> prefabSimpleMessage;
    Engine::AssetRef<Engine::GameObject> prefabFloatingMessage;
    Engine::AssetRef<Engine::GameObject> prefabTouchstick;
    bool forceDisplayInEditor = false;
    // How the touch stick reports its reading to the player control.
    TouchStickMode touchstickMode = TouchStickMode::Continuous;
    bool saveScenes = true;
    // The save-data provider asset; empty means the default provider.
    Engine::AssetRef<IDataProvider> provider;
    float toolbarPositionX = 0.0f;
    float toolbarPositionY = 0.0f;
    Engine::AssetRef<Engine::DataAsset> musicAudioMixer;
    Engine::AssetRef<Engine::DataAsset> soundAudioMixer;
    Engine::AssetRef<Engine::DataAsset> voiceAudioMixer;

    static constexpr std::string_view DEFAULT_PROVIDER_PATH = "Loomwork/provider.loomwork.default";

    static DatabaseGeneral* Load() { return LoadDatabase<DatabaseGeneral>(); }

    // The provider, loading the default one first when none is set; null only when that asset is
    // missing too.
    IDataProvider* GetDataProvider();
    // Replaces the provider; an empty one is ignored.
    void ChangeDataProvider(IDataProvider* newProvider);

    static void Reflect(Engine::TypeBuilder<DatabaseGeneral>& type);
};

} // namespace Loomwork::Core
