/*
 * Answers questions about a type's fields and bases, and adds fields while the type is being
 * built. Fields sit in a vector in declaration order, with a name index that AddField keeps in
 * step. Bases are matched by the address of their TypeInfo, not by name.
 */
#include "engine/reflection/TypeInfo.h"

#include <stdexcept>

namespace Engine
{

const FieldInfo* TypeInfo::FindField(std::string_view fieldName, size_t hint) const
{
    // A wrong or past-the-end hint costs nothing but the hash lookup below.
    if (hint < fields.size() && fields[hint].name == fieldName)
    {
        return &fields[hint];
    }
    auto found = fieldIndex.find(fieldName);
    return found == fieldIndex.end() ? nullptr : &fields[found->second];
}

const TypeInfo::BaseLink* TypeInfo::Upcaster(const TypeInfo& base) const
{
    for (const BaseLink& link : bases)
    {
        if (link.base == &base)
        {
            return &link;
        }
    }
    return nullptr;
}

void* TypeInfo::Upcast(void* object, const TypeInfo& base) const
{
    if (&base == this)
    {
        return object;
    }
    const BaseLink* link = Upcaster(base);
    return link ? link->upcast(object) : nullptr;
}

void TypeInfo::AddField(FieldInfo field)
{
    // Inherited fields pass through here too, so reusing the name of a base's field also throws.
    for (const FieldInfo& existing : fields)
    {
        if (existing.name == field.name)
        {
            throw std::logic_error("type " + name + " declares the field " + field.name + " twice");
        }
    }
    fields.push_back(std::move(field));
    // Rebuilt on every add: the views point into the strings of the vector's elements, which move
    // when the vector grows.
    fieldIndex.clear();
    for (size_t i = 0; i < fields.size(); ++i)
    {
        fieldIndex.emplace(fields[i].name, i);
    }
}

} // namespace Engine
