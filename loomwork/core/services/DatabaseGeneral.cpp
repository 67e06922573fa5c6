/*
 * Finds the save-data provider on demand and registers the settings' fields for reflection. Both
 * provider methods work on the one `provider` field, so a replacement set before the first lookup
 * keeps the default from being loaded.
 */
#include "loomwork/core/services/DatabaseGeneral.h"

namespace Loomwork::Core
{

IDataProvider* DatabaseGeneral::GetDataProvider()
{
    if (!provider)
    {
        if (IDataProvider* loaded = Engine::Resources::Load<IDataProvider>(DEFAULT_PROVIDER_PATH))
        {
            // Path and asset are filled in together so that the reference names the asset it
            // holds. A failed load changes neither, so the next call tries again.
            provider.path = std::string(DEFAULT_PROVIDER_PATH);
            provider.asset = loaded;
        }
    }
    return provider.Get();
}

void DatabaseGeneral::ChangeDataProvider(IDataProvider* newProvider)
{
    if (newProvider == nullptr)
        return;
    // Reads the path through the pointer, so the null check has to come first.
    provider.path = newProvider->GetResourcePath();
    provider.asset = newProvider;
}

void DatabaseGeneral::Reflect(Engine::TypeBuilder<DatabaseGeneral>& type)
{
    // The render mode labels follow the order of GENERAL_SCREEN_SPACE: value 1, ScreenSpaceCamera,
    // lines up with "screen camera".
    type.Name("Loomwork.Core.DatabaseGeneral")
        .Base<IDatabase>()
        .Field("generalRenderMode", &DatabaseGeneral::generalRenderMode)
        .Choices({"screen overlay", "screen camera", "world space camera"})
        .Field("prefabSimpleMessage", &DatabaseGeneral::prefabSimpleMessage)
        .Field("prefabFloatingMessage", &DatabaseGeneral::prefabFloatingMessage)
        .Field("prefabTouchstick", &DatabaseGeneral::prefabTouchstick)
        .Field("forceDisplayInEditor", &DatabaseGeneral::forceDisplayInEditor)
        .Field("touchstickMode", &DatabaseGeneral::touchstickMode)
        .Choices({"continuous", "discrete"})
        .Field("saveScenes", &DatabaseGeneral::saveScenes)
        .Field("provider", &DatabaseGeneral::provider)
        .Field("toolbarPositionX", &DatabaseGeneral::toolbarPositionX)
        .Field("toolbarPositionY", &DatabaseGeneral::toolbarPositionY)
        .Field("musicAudioMixer", &DatabaseGeneral::musicAudioMixer)
        .Field("soundAudioMixer", &DatabaseGeneral::soundAudioMixer)
        .Field("voiceAudioMixer", &DatabaseGeneral::voiceAudioMixer);
}

} // namespace Loomwork::Core
