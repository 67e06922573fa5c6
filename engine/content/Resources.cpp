/*
 * Loads data assets and object templates by resource path and caches the results in the current
 * world's State. A load checks the path, then returns the cached slot or reads the file through a
 * ContentReader, which can come back here for the resources that file refers to. A failed load
 * leaves a short error in its slot, while the detailed problems go to the error sink or the log.
 * Parsed template files are cached apart from the templates built from them, so a reader can use a
 * template's document without the template being loaded whole.
 */
#include "engine/content/Resources.h"

#include "engine/log/Log.h"
#include "engine/services/WorldServices.h"
#include "engine/world/World.h"

#include <map>
#include <typeindex>

namespace Engine
{

namespace
{

// The outcome of one load. A failure is kept too, as a null asset with an error, so a bad file is
// not read and reported again until Clear. Null with no error means the load is still under way.
struct AssetSlot
{
    std::unique_ptr<DataAsset> asset;
    std::string error;
};

// The root is held by a Ref, which is empty once the object is gone. An empty root with no error
// therefore counts as not loaded, and LoadTemplateSlot builds it anew.
struct TemplateSlot
{
    TemplateEntry entry;
    std::string error;
    bool loading = false;
};

// A template's parsed file, or why there is none.
struct SourceSlot
{
    TemplateSource source;
    std::string error; // set when there is no file to read
};

// One per world (a world's templates die with it, and so does its cache).
struct State
{
    ContentRoot root;
    ContentLimits limits;
    // The maps keep their elements in place when others are inserted, which the loaders rely on:
    // they hold references to slots while nested loads add more. std::less<> allows lookup by
    // string_view.
    std::map<std::string, AssetSlot, std::less<>> assets;
    std::map<std::string, SourceSlot, std::less<>> sources;
    std::map<std::string, TemplateSlot, std::less<>> templates;
    TemplateSlot cycle; // what a template that instances itself gets
    // Resources whose loading is under way, outermost first: each may load the ones it refers to.
    std::vector<std::string> loading;
    AssetSlot tooDeepAsset; // what a load past the bound gets (not cached: it depends on the way in)
    TemplateSlot tooDeepTemplate;
    // Borrowed, not owned; null sends problems to the log.
    ContentErrors* sink = nullptr;
};

State& GetState()
{
    return WorldServices::Current().Get<State>();
}

// "no template Props/Crate (looked for content/Props/Crate.object.json)", with a hint when the path
// was written with a file suffix.
std::string Missing(std::string_view what, std::string_view path,
                    std::initializer_list<std::string_view> suffixes)
{
    const ContentRoot& root = GetState().root;
    std::string text = std::string(what) + " " + std::string(path) + " (looked for ";
    bool first = true;
    for (std::string_view suffix : suffixes)
    {
        text += (first ? "" : " and ") +
                root.Display(root.Directory() / (std::string(path) + std::string(suffix)));
        first = false;
    }
    text += ")";
    // Longer suffixes come before ".json", which they also end in: "Props/Crate.object.json" must
    // give the hint "Props/Crate", not "Props/Crate.object". A path that is nothing but a suffix
    // gets no hint.
    for (std::string_view suffix : {".object.json", ".asset.json", ".scene.json", ".json"})
    {
        if (path.size() > suffix.size() && path.substr(path.size() - suffix.size()) == suffix)
        {
            text += "; resource paths are written without the file's suffix: " +
                    std::string(path.substr(0, path.size() - suffix.size()));
            break;
        }
    }
    return text;
}

// "Props/Crate" gives "Crate"; a path without a slash is returned whole.
std::string LastSegment(std::string_view path)
{
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads the file of an asset or template; its problems go to the report and the slot keeps only
// a short line naming the file.
bool ParseSlotFile(const std::filesystem::path& file, std::string& display, Json& document,
                   std::string& error, std::string& text)
{
    // Set before parsing, so the caller can name the file even when parsing fails.
    display = GetState().root.Display(file);
    ContentErrors errors;
    if (!ContentReader::ParseFile(file.string(), display, document, errors, &text))
    {
        Resources::ReportErrors(errors);
        error = display + " has errors";
        return false;
    }
    return true;
}

// Resources refer to others, which are loaded while the referring one is: the depth is bounded so
// that a long chain of references fails with the chain named instead of exhausting the stack.
class LoadingScope
{
public:
    // With a limit of 3 and A, B and C under way, a load of D finds three entries, is refused and
    // names the chain "A -> B -> C -> D". The caller must test Refused() before going on.
    LoadingScope(State& state, std::string_view path) : state(state)
    {
        if (state.loading.size() >= state.limits.maxResourceDepth)
        {
            std::string chain;
            for (const std::string& outer : state.loading)
            {
                chain += outer + " -> ";
            }
            refused = "resources refer to each other more than " +
                      std::to_string(state.limits.maxResourceDepth) + " deep: " + chain + std::string(path);
            return;
        }
        state.loading.emplace_back(path);
        entered = true;
    }
    ~LoadingScope()
    {
        // A refused scope added nothing, so popping here would remove the entry of the load around
        // it.
        if (entered)
        {
            state.loading.pop_back();
        }
    }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

    // Why this load may not start, or empty.
    const std::string& Refused() const { return refused; }

private:
    State& state;
    std::string refused;
    bool entered = false;
};

// Takes an asset through parsing, building, resolving references and its own content checks, in
// that order. A failure at any of these stages leaves the slot with an error and no asset.
AssetSlot& LoadAssetSlot(std::string_view path)
{
    State& state = GetState();
    auto found = state.assets.find(path);
    // Looked up before the depth is checked, so a resource that is already cached is available
    // however deep the request comes from.
    if (found != state.assets.end())
    {
        return found->second;
    }
    LoadingScope scope(state, path);
    if (!scope.Refused().empty())
    {
        state.tooDeepAsset.error = scope.Refused();
        return state.tooDeepAsset;
    }
    // Entered before the file is read, so a nested request for the same path finds this slot
    // instead of starting a second load.
    AssetSlot& slot = state.assets[std::string(path)];
    auto file = state.root.Find(path, ".asset.json");
    if (!file)
    {
        slot.error = Missing("no data asset", path, {".asset.json"});
        return slot;
    }
    std::string display;
    Json document;
    std::string text;
    if (!ParseSlotFile(*file, display, document, slot.error, text))
    {
        return slot;
    }
    // No world and no root factory: a data asset is read without building scene objects.
    ContentReader reader(nullptr, display, nullptr, Resources::Source());
    // Kept here too: the asset's own checks below are located in the same text.
    auto sourceText = std::make_shared<const std::string>(std::move(text));
    reader.SetSourceText(sourceText);
    std::unique_ptr<DataAsset> asset = reader.ReadDataAsset(document);
    if (asset == nullptr || reader.HasErrors())
    {
        Resources::ReportErrors(reader.Errors());
        slot.error = display + " has errors";
        return slot;
    }
    asset->SetName(LastSegment(path));
    asset->SetResourcePath(std::string(path));
    // In the cache before its references are resolved, so assets may refer to each other.
    slot.asset = std::move(asset);
    reader.ResolveReferences();
    // Reported whether or not the load failed, since the list may hold warnings alone, and those
    // do not stop the asset from loading.
    Resources::ReportErrors(reader.Errors());
    if (reader.HasErrors())
    {
        slot.asset.reset();
        slot.error = display + " has errors";
        return slot;
    }
    std::vector<ReadError> problems;
    // Runs last because these checks may follow references, which are resolved by now.
    slot.asset->CheckContent(problems);
    if (!problems.empty())
    {
        ContentErrors errors;
        for (ReadError& problem : problems)
        {
            // A problem that carries no JSON path is reported at "/".
            ContentError error{display, problem.path.empty() ? "/" : problem.path, std::move(problem.reason)};
            error.Locate(*sourceText);
            errors.push_back(std::move(error));
        }
        Resources::ReportErrors(errors);
        slot.asset.reset();
        slot.error = display + " has errors";
    }
    return slot;
}

// The parsed file of a template, read once; broken when it is not JSON (reported then).
const TemplateSource* LoadTemplateSource(std::string_view path, std::string& error)
{
    State& state = GetState();
    auto found = state.sources.find(path);
    if (found == state.sources.end())
    {
        SourceSlot& slot = state.sources[std::string(path)];
        slot.source.resourcePath = std::string(path);
        auto file = state.root.Find(path, ".object.json");
        if (!file)
        {
            // A missing file is remembered like any other result, so one added later is not
            // noticed until Clear.
            slot.error = Missing("no template", path, {".object.json"});
        }
        else
        {
            std::string text;
            std::string ignored;
            // An unreadable file still yields a source, marked broken, whereas a missing one
            // yields null and an error. The short error line is dropped because the flag already
            // tells callers, who word their own message.
            slot.source.broken =
                !ParseSlotFile(*file, slot.source.display, slot.source.document, ignored, text);
            slot.source.text = std::make_shared<const std::string>(std::move(text));
        }
        found = state.sources.find(path);
    }
    error = found->second.error;
    // Points into the cache, so it is valid until Clear empties the sources.
    return error.empty() ? &found->second.source : nullptr;
}

// Marks the parsed file broken as well as reporting it, so later loads stop at the flag instead of
// reading the same document and repeating its problems. Readers reach this through Source().
void ReportTemplate(std::string_view path, const ContentErrors& problems)
{
    Resources::ReportErrors(problems);
    auto found = GetState().sources.find(path);
    if (found != GetState().sources.end())
    {
        found->second.source.broken = true;
    }
}

// Builds the template in the current world from its cached source. Of the early results, the cycle
// and depth slots are shared and overwritten by the next such case, so callers take the error out
// at once.
TemplateSlot& LoadTemplateSlot(std::string_view path)
{
    State& state = GetState();
    auto found = state.templates.find(path);
    if (found != state.templates.end())
    {
        TemplateSlot& slot = found->second;
        if (slot.loading)
        {
            // The request came from inside this template's own reading. The answer goes into a
            // separate slot, leaving the one being loaded untouched.
            state.cycle.error = "template " + std::string(path) + " instances itself";
            return state.cycle;
        }
        // A template lives in a world; after the world went, the file is read again.
        if (!slot.error.empty() || slot.entry.root)
        {
            return slot;
        }
    }
    LoadingScope scope(state, path);
    if (!scope.Refused().empty())
    {
        state.tooDeepTemplate.error = scope.Refused();
        return state.tooDeepTemplate;
    }
    TemplateSlot& slot = state.templates[std::string(path)];
    // Drops what an earlier template left here once its root was gone.
    slot = TemplateSlot{};
    World* world = World::Current();
    const TemplateSource* source = LoadTemplateSource(path, slot.error);
    if (source == nullptr)
    {
        return slot;
    }
    if (source->broken)
    {
        slot.error = source->display + " has errors";
        return slot;
    }
    if (world == nullptr)
    {
        slot.error = "no world to hold the template " + std::string(path);
        return slot;
    }
    // Covers the reading of the object tree, where instances are built; a template that reaches
    // itself there is caught by the test above.
    slot.loading = true;
    ContentReader reader(
        world, source->display,
        [world](std::string_view name, std::unique_ptr<Transform> transform)
        { return world->CreateTemplate(name, std::move(transform)); },
        Resources::Source());
    reader.SetSourceText(source->text);
    reader.ReadingTemplate(std::string(path));
    GameObject* root = reader.ReadObject(source->document, nullptr);
    // Found again: reading may have added slots, which leaves references into the map valid.
    TemplateSlot& loaded = state.templates[std::string(path)];
    // Cleared, and the root stored, before references are resolved: a reference back to this
    // template then finds its root instead of being taken for a cycle.
    loaded.loading = false;
    if (root != nullptr)
    {
        loaded.entry.root = Ref<GameObject>(root);
        loaded.entry.ids = reader.Ids();
        reader.ResolveReferences();
    }
    if (root == nullptr || reader.HasErrors())
    {
        // Passing a limit depends on where the template is read from, so only its own problems
        // mark its file broken.
        if (reader.PassedALimit())
        {
            Resources::ReportErrors(reader.Errors());
        }
        else
        {
            ReportTemplate(path, reader.Errors());
        }
        // Goes through the reader's own list because objects may have been made even when no root
        // was returned.
        for (GameObject* made : reader.Roots())
        {
            world->DestroyImmediate(made);
        }
        // The empty entry with an error set is what makes the failure stay cached.
        loaded.entry = TemplateEntry{};
        loaded.error = source->display + " has errors";
    }
    else
    {
        Resources::ReportErrors(reader.Errors()); // warnings
    }
    return loaded;
}

} // namespace

void Resources::SetContentRoot(ContentRoot root)
{
    // Cached results are keyed by path alone, so those of the old root must go before the new one
    // answers for the same paths.
    Clear();
    GetState().root = std::move(root);
}

const ContentRoot& Resources::GetContentRoot()
{
    return GetState().root;
}

DataAsset* Resources::LoadAsset(std::string_view resourcePath)
{
    std::string error;
    Object* found = LoadForContent(resourcePath, error);
    // A path that names a template gives null here, as a GameObject is not a DataAsset.
    return dynamic_cast<DataAsset*>(found);
}

GameObject* Resources::LoadTemplate(std::string_view resourcePath)
{
    // The check returns the reason for a refusal, so a filled result means the path is bad.
    if (ContentRoot::CheckResourcePath(resourcePath))
    {
        Log::Warning("Refused resource path " + std::string(resourcePath) +
                     ": it must stay inside the content folder");
        return nullptr;
    }
    return LoadTemplateSlot(resourcePath).entry.root.Get();
}

Object* Resources::Load(std::string_view resourcePath)
{
    std::string error;
    return LoadForContent(resourcePath, error);
}

// The asset file is tried first: if Props/Crate has both an .asset.json and an .object.json, this
// gives the asset, while LoadTemplate gives the template. On success the error is set to empty.
Object* Resources::LoadForContent(std::string_view resourcePath, std::string& error)
{
    if (auto refused = ContentRoot::CheckResourcePath(resourcePath))
    {
        error = *refused;
        Log::Warning("Refused " + *refused);
        return nullptr;
    }
    const ContentRoot& root = GetState().root;
    if (root.Find(resourcePath, ".asset.json"))
    {
        AssetSlot& slot = LoadAssetSlot(resourcePath);
        error = slot.error;
        return slot.asset.get();
    }
    if (root.Find(resourcePath, ".object.json"))
    {
        TemplateSlot& slot = LoadTemplateSlot(resourcePath);
        error = slot.error;
        return slot.entry.root.Get();
    }
    error = Missing("no resource", resourcePath, {".asset.json", ".object.json"});
    return nullptr;
}

const TemplateEntry* Resources::LoadTemplateEntry(std::string_view resourcePath, std::string& error)
{
    if (auto refused = ContentRoot::CheckResourcePath(resourcePath))
    {
        error = *refused;
        return nullptr;
    }
    TemplateSlot& slot = LoadTemplateSlot(resourcePath);
    error = slot.error;
    // Points into the cache and is valid only while the slot stays there; Clear removes it. The
    // root is tested too, so an entry whose object has been destroyed is not handed out.
    return slot.entry.root ? &slot.entry : nullptr;
}

// The callbacks look up the state when they are called, but the limits are copied now, so a later
// SetLimits does not reach readers already made. loadTemplate hands out the parsed document, not a
// built object.
ResourceSource Resources::Source()
{
    ResourceSource source;
    source.loadAsset = [](std::string_view path, std::string& error) { return LoadForContent(path, error); };
    source.loadTemplate = [](std::string_view path, std::string& error) -> const TemplateSource*
    {
        if (auto refused = ContentRoot::CheckResourcePath(path))
        {
            error = *refused;
            return nullptr;
        }
        return LoadTemplateSource(path, error);
    };
    source.reportTemplate = ReportTemplate;
    source.limits = GetState().limits;
    return source;
}

void Resources::SetLimits(const ContentLimits& limits)
{
    GetState().limits = limits;
}

const ContentLimits& Resources::GetLimits()
{
    return GetState().limits;
}

bool Resources::CheckTemplate(std::string_view resourcePath, std::string& error)
{
    State& state = GetState();
    auto cached = state.templates.find(resourcePath);
    // Must be noted before the load below, which would make every good template look as if it had
    // been there already.
    bool wasLoaded = cached != state.templates.end() && cached->second.entry.root;
    const TemplateEntry* entry = LoadTemplateEntry(resourcePath, error);
    if (entry != nullptr && !wasLoaded)
    {
        // Checked, not kept: the check reads every template, and most are never asked for whole.
        GameObject* root = entry->root.Get();
        // The entry lies inside the erased slot, so the root is taken out first and the entry is
        // only compared with null afterwards. The parsed source stays cached.
        state.templates.erase(std::string(resourcePath));
        root->GetWorld().DestroyImmediate(root);
    }
    return entry != nullptr;
}

std::unique_ptr<DataAsset> Resources::CopyAsset(const DataAsset* asset)
{
    if (asset == nullptr)
    {
        return nullptr;
    }
    // Looked up by the object's real type, so an asset passed as a DataAsset pointer is copied
    // with the fields of its derived type.
    const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*asset)));
    if (type == nullptr || !type->CanCreate())
    {
        return nullptr;
    }
    void* object = type->Create();
    // Create gives the address of the whole object, which need not be that of its DataAsset part;
    // Upcast makes the adjustment. The untouched address is still needed for CopyFields.
    std::unique_ptr<DataAsset> copy(static_cast<DataAsset*>(type->Upcast(object, TypeOf<DataAsset>())));
    // Nothing is mapped, so references in the copy keep pointing at what the original refers to.
    CopyContext copies;
    ReflectionDetail::CopyFields(*type, dynamic_cast<const void*>(asset), object, copies);
    copy->SetName(asset->GetName());
    // Set by hand because DataAsset does not list the path among its reflected fields.
    copy->SetResourcePath(asset->GetResourcePath());
    return copy;
}

void Resources::SetErrorSink(ContentErrors* sink)
{
    GetState().sink = sink;
}

void Resources::ReportErrors(const ContentErrors& errors)
{
    State& state = GetState();
    for (const ContentError& error : errors)
    {
        // The sink takes errors and warnings alike, in order, and nothing is logged while it is
        // set.
        if (state.sink != nullptr)
        {
            state.sink->push_back(error);
        }
        else if (error.warning)
        {
            Log::Warning(error.ToString());
        }
        else
        {
            Log::Error(error.ToString());
        }
    }
}

// Deletes the cached assets and destroys the template roots, so pointers handed out by earlier
// loads must not be used afterwards. The content root, limits and sink are kept.
void Resources::Clear()
{
    State& state = GetState();
    state.assets.clear();
    state.sources.clear();
    for (auto& [path, slot] : state.templates)
    {
        // Get() gives null for a root that is already gone, so only living templates are
        // destroyed, each through its own world.
        if (GameObject* root = slot.entry.root.Get())
        {
            root->GetWorld().DestroyImmediate(root);
        }
    }
    state.templates.clear();
}

} // namespace Engine
