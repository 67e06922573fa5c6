#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/ContentLimits.h"
#include "engine/reflection/Json.h"
#include "engine/reflection/ReadContext.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine
{

class DataAsset;
class GameObject;
class Object;
class Transform;
class World;
struct TransformFormat;

// An object template as the resource cache holds it: the root, and every id of its file (ids of
// templates instanced inside it appear as "<instance id>/<inner id>").
struct TemplateEntry
{
    Ref<GameObject> root;
    std::unordered_map<std::string, Ref<Object>> ids;
};

// A template's file as the resource cache holds it for instancing: every instance is read from
// the document in place, so a template instanced inside another is never held as a copy of its own.
struct TemplateSource
{
    std::string resourcePath;
    std::string display;
    Json document;
    std::shared_ptr<const std::string> text; // for naming the line of a problem
    // Its own problems were reported once; an instance now only says that it has errors.
    bool broken = false;
};

// Where a reader gets the resources a file names. The loaders give null with the reason when they
// cannot.
struct ResourceSource
{
    std::function<Object*(std::string_view resourcePath, std::string& error)> loadAsset;
    std::function<const TemplateSource*(std::string_view resourcePath, std::string& error)> loadTemplate;
    // Reports the problems of a template's own file, once, and marks its source broken.
    std::function<void(std::string_view resourcePath, const ContentErrors& problems)> reportTemplate;
    ContentLimits limits;
};

// Reads the object entries of one content file (a scene or a template) into game objects, or one
// data asset. Objects are made first and references collected; ResolveReferences then fills every
// reference once all objects of the file exist, so objects may refer to each other in cycles.
// Problems are collected, never thrown: the reader carries on past a bad field so one run reports
// all of a file's problems.
class ContentReader final : public ReferenceSink
{
public:
    // Makes a root object of the file (a root of the scene being built, or a template root) with
    // the given transform; a null transform means a plain one.
    using RootFactory =
        std::function<GameObject*(std::string_view name, std::unique_ptr<Transform> transform)>;
    // The older form, for callers that only make plain roots. A root of another transform kind is
    // then made in the same place as a plain probe root (the same scene, or as a template), which
    // is destroyed again.
    using PlainRootFactory = std::function<GameObject*(std::string_view name)>;
    static RootFactory FromPlain(PlainRootFactory makePlainRoot);

    // `world` may be null for a reader of data assets, which makes no objects.
    ContentReader(World* world, std::string displayFile, RootFactory makeRoot, ResourceSource resources);

    // Reads one object entry with its subtree, under parent or as a root; null when the entry is
    // not even an object (the problem is recorded).
    GameObject* ReadObject(const Json& entry, Transform* parent);
    // Reads a data asset file: {"type": "<registered data asset type>", fields...}.
    std::unique_ptr<DataAsset> ReadDataAsset(const Json& document);
    void ResolveReferences();

    ReadContext& Context() { return context; }
    bool HasErrors() const { return context.HasErrors(); }
    // Every problem so far: the errors in the order found, then the warnings. With the file's text
    // given, each names its line and column.
    ContentErrors Errors() const;
    void SetSourceText(std::string text)
    {
        sourceText = std::make_shared<const std::string>(std::move(text));
    }
    void SetSourceText(std::shared_ptr<const std::string> text) { sourceText = std::move(text); }
    // The file read is the template with this resource path (an instance of it inside is a cycle).
    void ReadingTemplate(std::string resourcePath);
    // Whether the load passed one of its limits; then it fails as a whole with one problem, and
    // the problems of the templates on the way are not theirs to report.
    bool PassedALimit() const;

    const std::unordered_map<std::string, Ref<Object>>& Ids() const { return ids; }
    // The file's root objects in order of reading.
    const std::vector<GameObject*>& Roots() const { return roots; }

    // ReferenceSink
    void DeferReference(void* field, const ValueType& type, std::string id, std::string path) override;
    void DeferAsset(void* field, const ValueType& type, std::string resourcePath, std::string path) override;
    void DeferCheck(std::function<std::string()> check, std::string path) override;

    // Reads a whole file into a document; false (with the problem recorded under `display`) when
    // it cannot be read or is not JSON. The text read is handed back when asked for, so problems
    // found later can name their line.
    static bool ParseFile(const std::string& file, const std::string& display, Json& document,
                          ContentErrors& errors, std::string* text = nullptr);

private:
    // Shared by the reader of a file and the readers of the template instances inside it.
    struct Load
    {
        explicit Load(const ContentLimits& limits) : limits(limits) {}
        ContentLimits limits;
        std::size_t objectsMade = 0;
        std::size_t objectDepth = 0;
        std::vector<std::string> chain; // the templates being read, outermost first
        std::string limitPassed;        // the one problem of a load that passed a limit
        bool limitReported = false;
    };

    struct Pending
    {
        void* field;
        const ValueType* type;
        std::string target;
        std::string path;
        bool isAsset;
    };

    GameObject* Instantiate(const Json& entry, Transform* parent, std::string_view templatePath);
    void ReadCommonFields(const Json& entry, GameObject& object, bool isInstance);
    void ReadTransform(const Json& json, Transform& transform);
    // The object's transform given by a registered format's key ("rectTransform").
    void ReadFormattedTransform(const Json& json, const TransformFormat& format, Transform& transform);
    // Members both transform forms share; false when key is none of them.
    bool ReadSharedTransformMember(std::string_view key, const Json& value, Transform& transform);
    void ReadComponents(const Json& list, GameObject& object);
    void ReadComponent(const Json& entry, GameObject& object);
    void ReadChildren(const Json& list, GameObject& object);
    using IdMap = std::unordered_map<std::string, Ref<Object>>;
    void ApplyOverrides(const Json& list, const IdMap& instanceIds, GameObject& instance);
    void ApplyOverride(const Json& entry, const IdMap& instanceIds, GameObject& instance);
    void RegisterId(const std::string& id, Object& object);
    void MarkBroken(const Json& entry);
    bool IsBroken(const std::string& id) const;
    // " (did you mean hero?)" for the closest id of the file, or nothing.
    std::string Suggestion(const std::string& id) const;
    // Counts the object against the load's limit first; null once the limit is passed.
    GameObject* MakeObject(std::string_view name, Transform* parent, std::unique_ptr<Transform> transform);
    GameObject* CreateObject(std::string_view name, Transform* parent, std::unique_ptr<Transform> transform);
    // Ends the load with one problem; the reader of the outermost file records it.
    void PassLimit(std::string problem);
    void RecordLimit();
    std::string Chain(std::string_view last) const;

    World* world;
    std::string displayFile;
    std::shared_ptr<const std::string> sourceText;
    RootFactory makeRoot;
    ResourceSource resources;
    ReadContext context;
    std::unordered_map<std::string, Ref<Object>> ids;
    std::unordered_map<std::string, std::string> idPaths; // where each id was first given
    std::unordered_set<std::string> brokenIds;            // ids of entries that could not be made
    std::vector<Pending> pending;
    std::vector<std::pair<std::function<std::string()>, std::string>> checks;
    std::vector<std::pair<std::function<std::string()>, std::string>> warnings;
    std::vector<GameObject*> roots;
    std::shared_ptr<Load> load;
    bool nested = false; // reads a template instance for another reader
};

} // namespace Engine
