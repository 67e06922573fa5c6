#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/DataAsset.h"
#include "engine/content/Resources.h"
#include "engine/reflection/Reflect.h"
#include "engine/services/WorldServices.h"
#include "engine/world/World.h"

namespace Loomwork::Core
{

// Base of every settings database: a data asset loaded by the database type's name from the
// resource folder "Loomwork/Databases". A missing asset is not an error: the caller gets an empty
// database with the defaults its constructor sets.
class IDatabase : public Engine::DataAsset
{
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Loomwork/Databases";

    // The shared database of type T. Without an asset: nothing when `onlyLoad`, else an empty
    // database (one per type, kept until the world is torn down).
    template <class T> static T* LoadDatabase(bool onlyLoad = false)
    {
        if (T* loaded = Engine::Resources::Load<T>(ResourcePath(TypeName<T>())))
            return loaded;
        if (onlyLoad)
            return nullptr;
        return &Fallback<T>();
    }

    // A private copy of what LoadDatabase(false) gives; changes never touch the shared database.
    template <class T> static std::unique_ptr<T> LoadDatabaseCopy()
    {
        if (auto copy = Engine::Resources::LoadCopy<T>(ResourcePath(TypeName<T>())))
            return copy;
        std::unique_ptr<Engine::DataAsset> copy = Engine::Resources::CopyAsset(&Fallback<T>());
        if (dynamic_cast<T*>(copy.get()) != nullptr)
            return std::unique_ptr<T>(static_cast<T*>(copy.release()));
        return std::make_unique<T>();
    }

    // The asset's file name for a database type name: its last dot-separated segment, with
    // ".asset" when asked.
    static std::string GetAssetFilename(std::string_view typeName, bool withExtension);
    template <class T> static std::string GetAssetFilename(bool withExtension)
    {
        return GetAssetFilename(TypeName<T>(), withExtension);
    }

    // "Loomwork/Databases/<file name>".
    static std::string ResourcePath(std::string_view typeName);

    static void Reflect(Engine::TypeBuilder<IDatabase>& type);

private:
    template <class T> static const std::string& TypeName() { return Engine::TypeOf<T>().Name(); }

    // An empty database of the world, for callers that find none in the content.
    template <class T> static T& Fallback()
    {
        struct Empty
        {
            T database;
        };
        return Engine::WorldServices::Current().Get<Empty>().database;
    }
};

} // namespace Loomwork::Core
