/*
 * Turns a record text into a typed, shared save-data object and such an object back into text.
 * Both directions go through the engine's reflected type: FromRecord stores a pointer to it beside
 * the object, and WriteRecord later uses that pointer to write the fields.
 */
#include "loomwork/persistence/SaveData.h"

#include "engine/reflection/JsonWriter.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Loomwork::Core
{

SaveData SaveData::FromRecord(std::string_view text, const Engine::TypeInfo& type,
                              Engine::RecordReadResult& result)
{
    void* fresh = Engine::Records::ReadNew(text, type, result);
    if (fresh == nullptr)
        return {};
    SaveData data;
    // A void pointer cannot destroy its object, so the deleter goes through the type. It holds
    // only the address, so `type` must outlive every handle that shares the object.
    data.object = std::shared_ptr<void>(fresh, [owner = &type](void* object) { owner->Destroy(object); });
    data.cppType = type.CppType();
    data.type = &type;
    return data;
}

std::string SaveData::TypeName() const
{
    if (type != nullptr && !type->Name().empty())
        return type->Name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(cppType.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : cppType.name();
    // The demangled text is malloc memory; it is freed after the copy into `name`, and freeing
    // null after a failure does nothing.
    std::free(demangled);
    return name;
}

std::string SaveData::ToRecord() const
{
    Engine::JsonWriter out;
    WriteRecord(out);
    return out.Take();
}

void SaveData::WriteRecord(Engine::JsonWriter& out) const
{
    out.Clear();
    out.BeginObject();
    Engine::ReflectionDetail::WriteFields(*type, object.get(), out);
    out.EndObject();
}

} // namespace Loomwork::Core
