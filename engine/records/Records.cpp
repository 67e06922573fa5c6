/*
 * Turns record values into JSON text and back, driven by their registered type descriptions. Both
 * reading routes first parse the text into a flat token list, then fill the value from its root
 * through a ReadContext, which gathers field errors instead of stopping at a return code. ToResult
 * folds that list into a single outcome. ReadNamed only resolves the name and leaves the work to
 * ReadNew.
 */
#include "engine/records/Records.h"

#include "engine/reflection/JsonParser.h"
#include "engine/reflection/JsonTokens.h"
#include "engine/reflection/JsonValue.h"

namespace Engine
{

std::string Records::Write(const ValueType& type, const void* value)
{
    JsonWriter out;
    type.write(value, out);
    return out.Take();
}

namespace
{

// Records are read from the parser's token list: a large record would otherwise be a tree of
// separately allocated nodes, built and freed once per read.
bool Parse(std::string_view text, JsonTokens& tokens, RecordReadResult& result)
{
    std::string error;
    if (!JsonParser::Parse(text, tokens, error))
    {
        result.error = "not valid JSON: " + error;
        return false;
    }
    return true;
}

// Quotes the first error in full and only counts the others: three errors give the path and reason
// of the first, then " (and 2 more)".
RecordReadResult ToResult(ReadContext& context)
{
    RecordReadResult result;
    result.ok = !context.HasErrors();
    if (!result.ok)
    {
        const ReadError& first = context.Errors().front();
        result.error = first.path + ": " + first.reason;
        if (context.Errors().size() > 1)
        {
            result.error += " (and " + std::to_string(context.Errors().size() - 1) + " more)";
        }
    }
    return result;
}

} // namespace

RecordReadResult Records::Read(std::string_view text, const ValueType& type, void* value)
{
    RecordReadResult result;
    JsonTokens tokens;
    if (!Parse(text, tokens, result))
    {
        return result;
    }
    ReadContext context;
    context.rejectUnknownFields = false;
    context.checkLimits = false;
    type.readTokens(value, tokens.Root(), context);
    return ToResult(context);
}

void* Records::ReadNamed(std::string_view text, std::string_view typeName, RecordReadResult& result)
{
    result = {};
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (type == nullptr || !type->CanCreate())
    {
        result.error = "no record type named " + std::string(typeName);
        return nullptr;
    }
    return ReadNew(text, *type, result);
}

void* Records::ReadNew(std::string_view text, const TypeInfo& type, RecordReadResult& result)
{
    result = {};
    if (!type.CanCreate())
    {
        result.error = "record type " + type.Name() + " cannot be made";
        return nullptr;
    }
    JsonTokens tokens;
    if (!Parse(text, tokens, result))
    {
        return nullptr;
    }
    // The shape is checked before Create(), so a text that is a list or a bare number returns with
    // no object to clean up.
    const JsonValue json = tokens.Root();
    if (!json.is_object())
    {
        result.error = "/: expected an object";
        return nullptr;
    }
    void* object = type.Create();
    ReadContext context;
    context.rejectUnknownFields = false;
    context.checkLimits = false;
    ReflectionDetail::ReadFields(type, object, json, context);
    result = ToResult(context);
    // The caller owns only what is returned. With null it has nothing to destroy, so the partly
    // filled object has to go here.
    if (!result.ok)
    {
        type.Destroy(object);
        return nullptr;
    }
    return object;
}

} // namespace Engine
