#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/ContentReader.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/DataAsset.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace Engine
{

// Data assets (`*.asset.json`) and object templates (`*.object.json`) by resource path: the path
// "Loomwork/Databases/DatabaseGeneral" is the file <content>/Loomwork/Databases/DatabaseGeneral.asset.json.
// Loads are cached, so every caller shares one asset or template; LoadCopy gives a private copy.
// A missing resource, a path that would leave the content root, or a file with errors gives none
// (the errors of a bad file go to the log, once). The content root, the cache and the error sink
// belong to the world running on the calling thread.
class Resources
{
public:
    static void SetContentRoot(ContentRoot root);
    static const ContentRoot& GetContentRoot();

    // A data asset of type T, or an object template (T = GameObject: its root).
    template <class T> static T* Load(std::string_view resourcePath)
    {
        if constexpr (std::is_same_v<T, GameObject>)
        {
            return LoadTemplate(resourcePath);
        }
        else
        {
            static_assert(std::is_base_of_v<DataAsset, T>, "Load<T> needs a data asset type or GameObject");
            return dynamic_cast<T*>(LoadAsset(resourcePath));
        }
    }
    static DataAsset* LoadAsset(std::string_view resourcePath);
    static GameObject* LoadTemplate(std::string_view resourcePath);
    // A data asset or a template root, whichever the path names.
    static Object* Load(std::string_view resourcePath);

    // A fresh copy of the data asset, owned by the caller: changes never touch the shared one.
    template <class T> static std::unique_ptr<T> LoadCopy(std::string_view resourcePath)
    {
        static_assert(std::is_base_of_v<DataAsset, T>, "LoadCopy<T> needs a data asset type");
        std::unique_ptr<DataAsset> copy = CopyAsset(LoadAsset(resourcePath));
        if (dynamic_cast<T*>(copy.get()) == nullptr)
        {
            return nullptr;
        }
        return std::unique_ptr<T>(static_cast<T*>(copy.release()));
    }
    static std::unique_ptr<DataAsset> CopyAsset(const DataAsset* asset);

    // What content readers use: the reason is given when there is nothing.
    static Object* LoadForContent(std::string_view resourcePath, std::string& error);
    static const TemplateEntry* LoadTemplateEntry(std::string_view resourcePath, std::string& error);
    static ResourceSource Source();
    // Reads the template as LoadTemplateEntry does, but keeps it only when it was loaded before.
    static bool CheckTemplate(std::string_view resourcePath, std::string& error);

    // What one load of content may build (kept with the content root, reset with the world).
    static void SetLimits(const ContentLimits& limits);
    static const ContentLimits& GetLimits();

    // While set, the problems of files read go here instead of to the log (the content check).
    static void SetErrorSink(ContentErrors* sink);
    static void ReportErrors(const ContentErrors& errors);

    // Forgets every cached resource (at world teardown: the templates die with their world).
    static void Clear();
};

} // namespace Engine
