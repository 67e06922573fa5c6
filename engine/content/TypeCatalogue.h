#pragma once

#include <iosfwd>
#include <string>
#include <typeindex>

namespace Engine
{

class TypeInfo;
struct FieldInfo;

// What the reflection registry knows about the types content can name, written out for people:
// `quillmark types` and the type tables of docs/content-format.md both come from here, so the
// reference can never drift from the code. New types appear as soon as they are registered.
class TypeCatalogue
{
public:
    // Every named type, or the one given; false when there is no such type.
    static void WriteAll(std::ostream& out);
    static bool WriteOne(std::ostream& out, const std::string& name);
    // The reference section of the designers' documentation: one table per type.
    static void WriteMarkdown(std::ostream& out);

    // How messages name a C++ type: its registered name, else "object" or "component".
    static std::string TypeName(std::type_index type);
    // "component", "data asset", "action", ...: what a type is to a designer.
    static std::string Role(const TypeInfo& type);
    // The field's kind as a designer reads it: "float", "reference to Engine.Text", "list of Vector3".
    static std::string Kind(const FieldInfo& field);
    // The value a new object of the type has, as JSON, or empty when the type cannot be made.
    static std::string Default(const TypeInfo& type, const FieldInfo& field);
};

} // namespace Engine
