#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine
{

struct ValueType;

// One problem found while reading: where (a JSON pointer such as /objects/2/components/0/waitTime)
// and why ("expected a number").
struct ReadError
{
    std::string path;
    std::string reason;
};

// Receives the references met while reading content. They are kept and resolved only once every
// object of the file exists, which is what lets objects refer to each other in cycles.
class ReferenceSink
{
public:
    virtual ~ReferenceSink() = default;
    // `field` points at a value of `type` (an object reference) that should refer to `id`.
    virtual void DeferReference(void* field, const ValueType& type, std::string id, std::string path) = 0;
    // `field` points at a value of `type` (an asset reference) naming the resource at `path`.
    virtual void DeferAsset(void* field, const ValueType& type, std::string resourcePath,
                            std::string path) = 0;
    // A check that can only run once references are resolved; a non-empty result is a problem at `path`.
    virtual void DeferCheck(std::function<std::string()> check, std::string path) = 0;
};

// State carried down while a JSON document is read into reflected values: the current JSON path,
// every problem found so far, and what the caller allows.
class ReadContext
{
public:
    // Content files reject fields they do not know; save records skip them, so a newer record
    // still loads into an older build.
    bool rejectUnknownFields = true;
    // Content is held to the ranges its fields declare; save records, written by the game itself,
    // are read as they are.
    bool checkLimits = true;
    // Null where references make no sense (save records); they are then reported as errors.
    ReferenceSink* references = nullptr;

    void Error(std::string reason);
    // Something the reader accepts (a value it clamps, a setting nothing reads) but that a writer
    // most likely did not mean. Warnings are not errors: HasErrors ignores them.
    void Warning(std::string reason) { warnings.push_back({Path(), std::move(reason)}); }
    void WarningAt(std::string atPath, std::string reason)
    {
        warnings.push_back({std::move(atPath), std::move(reason)});
    }
    const std::vector<ReadError>& Warnings() const { return warnings; }
    // A problem found after the reading itself (a reference resolved later), at a remembered path.
    void ErrorAt(std::string atPath, std::string reason)
    {
        errors.push_back({std::move(atPath), std::move(reason)});
    }
    bool HasErrors() const { return !errors.empty(); }
    const std::vector<ReadError>& Errors() const { return errors; }
    std::vector<ReadError> TakeErrors() { return std::move(errors); }
    std::string Path() const;

    class Scope
    {
    public:
        explicit Scope(ReadContext& context) : context(context) {}
        ~Scope() { context.path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context;
    };
    // The views must outlive the scope; they point into the document being read.
    [[nodiscard]] Scope Enter(std::string_view key)
    {
        path.emplace_back(key);
        return Scope(*this);
    }
    [[nodiscard]] Scope Enter(size_t index)
    {
        path.emplace_back(index);
        return Scope(*this);
    }

private:
    std::vector<std::variant<std::string_view, size_t>> path;
    std::vector<ReadError> errors;
    std::vector<ReadError> warnings;
};

// Appends one JSON pointer segment, escaped as JSON pointers require ("~" and "/").
void AppendPointerSegment(std::string& out, std::string_view segment);

} // namespace Engine
