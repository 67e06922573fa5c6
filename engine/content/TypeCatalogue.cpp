/*
 * Describes the registered types as plain text or Markdown. The writers first go through
 * EveryType, which also registers nested records, then print a type's role, its bases and a line
 * or row per field. Defaults are read from a freshly made sample object, so they show what
 * construction really gives. Role, Kind and TypeName supply the wording, and the first two are
 * shared by both output forms.
 */
#include "engine/content/TypeCatalogue.h"

#include "engine/content/DataAsset.h"
#include "engine/reflection/JsonWriter.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <ostream>
#include <vector>

namespace Engine
{

namespace
{

// Asks the registry for all types and keeps those this one is a kind of, leaving out the type
// itself and nameless ones. The names come in registry order, not by closeness of the base.
std::string BaseNames(const TypeInfo& type)
{
    std::string names;
    for (const TypeInfo* candidate : TypeRegistry::Instance().All())
    {
        if (candidate != &type && type.IsA(*candidate) && !candidate->Name().empty())
        {
            names += (names.empty() ? "" : ", ") + candidate->Name();
        }
    }
    return names;
}

// A fresh object of the type, for reading its defaults; null when it cannot be made.
std::shared_ptr<void> Sample(const TypeInfo& type)
{
    if (!type.CanCreate())
    {
        return nullptr;
    }
    // A shared_ptr to void cannot know how to delete its object, so the deleter hands it back to
    // the type. It holds the type by reference, which must therefore outlive the sample.
    return std::shared_ptr<void>(type.Create(), [&type](void* object) { type.Destroy(object); });
}

std::string DefaultOf(const void* sample, const FieldInfo& field)
{
    // An empty text stands for "no default", and the writers then leave that part out.
    if (sample == nullptr)
    {
        return {};
    }
    JsonWriter out;
    field.type->write(field.Address(sample), out);
    return out.Take();
}

std::string Accepts(const FieldInfo& field)
{
    std::string text = field.limits.Describe();
    if (field.limits.clamped)
    {
        text += " (clamped)";
    }
    return text;
}

// Table cells may not hold a bare '|'.
std::string Cell(const std::string& text)
{
    std::string cell;
    for (char c : text)
    {
        // Both arms must be strings for the conditional to have one type. A text a|b becomes a\|b.
        cell += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return cell;
}

// Nested record types register the first time a value of theirs is read; asking for them here
// lists them too, so the reference covers every record a file can hold.
void RegisterNested(const ValueType* value)
{
    // Follows the chain of elements: for a list of lists of records, depths 0 and 1 are the lists
    // and depth 2 registers the record. The limit of eight levels ends the walk even if a chain
    // led back to itself.
    for (int depth = 0; value != nullptr && depth < 8; ++depth)
    {
        if (value->recordType != nullptr)
        {
            value->recordType();
        }
        if (value->key != nullptr && value->key->recordType != nullptr)
        {
            value->key->recordType();
        }
        value = value->element;
    }
}

// Repeats until a pass adds nothing, because a newly registered record can have fields that bring
// in further records. With 10 types at first and 2 more found, the second pass covers 12; if the
// count stays 12, the loop ends. Iterating over a local copy keeps the loop valid while the
// registry grows.
std::vector<const TypeInfo*> EveryType()
{
    size_t known = 0;
    std::vector<const TypeInfo*> types = TypeRegistry::Instance().All();
    while (types.size() != known)
    {
        known = types.size();
        for (const TypeInfo* type : types)
        {
            for (const FieldInfo& field : type->Fields())
            {
                RegisterNested(field.type);
            }
        }
        types = TypeRegistry::Instance().All();
    }
    return types;
}

void WriteType(std::ostream& out, const TypeInfo& type)
{
    out << type.Name() << " (" << TypeCatalogue::Role(type);
    if (std::string bases = BaseNames(type); !bases.empty())
    {
        out << "; is a " << bases;
    }
    out << ")\n";
    // One sample serves all the fields below. It is null for a type that cannot be created, whose
    // fields are then listed without defaults.
    std::shared_ptr<void> sample = Sample(type);
    if (type.Fields().empty())
    {
        out << "  no fields\n";
    }
    for (const FieldInfo& field : type.Fields())
    {
        out << "  " << field.name << ": " << TypeCatalogue::Kind(field);
        if (std::string value = DefaultOf(sample.get(), field); !value.empty())
        {
            out << " = " << value;
        }
        if (std::string accepts = Accepts(field); !accepts.empty())
        {
            out << "; " << accepts;
        }
        out << '\n';
    }
}

} // namespace

std::string TypeCatalogue::TypeName(std::type_index type)
{
    if (const TypeInfo* info = TypeRegistry::Instance().Find(type); info != nullptr && !info->Name().empty())
    {
        return info->Name();
    }
    // The comparison is exact: an unregistered class derived from Component is called "object".
    return type == std::type_index(typeid(Component)) ? "component" : "object";
}

std::string TypeCatalogue::Role(const TypeInfo& type)
{
    // The component registry is asked first, by name; an entry without a factory cannot be made
    // and so counts as abstract. Whatever is neither a component nor a data asset falls through to
    // "record".
    if (const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type.Name()))
    {
        return entry->factory ? "component" : "abstract component";
    }
    if (type.IsA(TypeOf<DataAsset>()))
    {
        return type.CanCreate() ? "data asset" : "abstract data asset";
    }
    return "record";
}

std::string TypeCatalogue::Kind(const FieldInfo& field)
{
    const ValueType& type = *field.type;
    auto described = [](const ValueType& value) -> std::string
    {
        // References are tested first and named after their target. A record without a registered
        // name falls back to the value type's own name.
        if (value.referencedType != nullptr)
        {
            return (value.kind == ValueKind::AssetReference ? "asset reference to " : "reference to ") +
                   TypeName(value.referencedType());
        }
        if ((value.kind == ValueKind::Record || value.kind == ValueKind::Polymorphic) &&
            value.recordType != nullptr)
        {
            const std::string& name = value.recordType().Name();
            if (!name.empty())
            {
                return (value.kind == ValueKind::Polymorphic ? "a " : "") + name;
            }
        }
        return value.name;
    };
    // Only one level is unfolded: an array with count 3 and element float reads "array of 3
    // float", while an element that is itself a list shows just its own type name.
    if ((type.kind == ValueKind::List || type.kind == ValueKind::Array) && type.element != nullptr)
    {
        std::string prefix =
            type.kind == ValueKind::List ? "list of " : "array of " + std::to_string(type.count) + " ";
        return prefix + described(*type.element);
    }
    if (type.kind == ValueKind::PersistentCalls)
    {
        return "event hook";
    }
    return described(type);
}

std::string TypeCatalogue::Default(const TypeInfo& type, const FieldInfo& field)
{
    std::shared_ptr<void> sample = Sample(type);
    return DefaultOf(sample.get(), field);
}

void TypeCatalogue::WriteAll(std::ostream& out)
{
    for (const TypeInfo* type : EveryType())
    {
        WriteType(out, *type);
    }
}

bool TypeCatalogue::WriteOne(std::ostream& out, const std::string& name)
{
    // Called for its side effect: without it, a nested record not registered so far would not be
    // found by name.
    EveryType();
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (type == nullptr)
    {
        return false;
    }
    WriteType(out, *type);
    return true;
}

void TypeCatalogue::WriteMarkdown(std::ostream& out)
{
    for (const TypeInfo* type : EveryType())
    {
        out << "### `" << type->Name() << "`\n\n" << Role(*type);
        if (std::string bases = BaseNames(*type); !bases.empty())
        {
            out << "; is a " << bases;
        }
        out << ".\n\n";
        if (type->Fields().empty())
        {
            out << "No fields.\n\n";
            continue;
        }
        std::shared_ptr<void> sample = Sample(*type);
        out << "| field | kind | default | accepts |\n|---|---|---|---|\n";
        for (const FieldInfo& field : type->Fields())
        {
            std::string value = DefaultOf(sample.get(), field);
            // The kind, default and limits pass through Cell, since a bare '|' would split the row
            // even inside backticks. An empty default gets no backticks, leaving the cell blank.
            out << "| `" << field.name << "` | " << Cell(Kind(field)) << " | "
                << (value.empty() ? std::string() : "`" + Cell(value) + "`") << " | " << Cell(Accepts(field))
                << " |\n";
        }
        out << '\n';
    }
}

} // namespace Engine
