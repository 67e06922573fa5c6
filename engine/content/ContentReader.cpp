/*
 * Turns parsed JSON into game objects, components and data assets, recording problems in one
 * context and reading on where it can. ReadObject builds an entry and its children depth first,
 * and hands a template entry to Instantiate, which reads the template's document with a nested
 * reader. References, assets and checks are queued on the way, so ResolveReferences has to run
 * after reading, when the ids are known. Nested readers share one Load with the object count,
 * depths, template chain and any limit passed; once a limit is passed, the whole load unwinds.
 */
#include "engine/content/ContentReader.h"

#include "engine/content/DataAsset.h"
#include "engine/content/TransformFormat.h"
#include "engine/content/TypeCatalogue.h"
#include "engine/reflection/JsonParser.h"
#include "engine/reflection/NameSuggestion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <typeindex>

namespace Engine
{

namespace
{

// Keys the reader handles itself. ReadFields gets these lists because unknown fields are errors
// here, and it would otherwise report them.
constexpr std::string_view COMPONENT_RESERVED[] = {"type", "id", "enabled"};
constexpr std::string_view ASSET_RESERVED[] = {"type"};

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
    {
        if (key == name)
        {
            return true;
        }
    }
    return false;
}

std::string UnknownTypeMessage(const std::string& name)
{
    std::vector<std::string> components;
    for (const ComponentRegistry::Entry* entry : ComponentRegistry::Entries())
    {
        // Types without a factory are abstract and would be refused in turn, so they are not
        // suggested.
        if (entry->factory)
        {
            components.push_back(entry->fullName);
        }
    }
    return "unknown type " + name + NameSuggestion::DidYouMean(name, components);
}

std::string WrongTypeMessage(const std::string& target, const Object& object, const ValueType& type)
{
    std::string expected = type.referencedType != nullptr ? TypeCatalogue::TypeName(type.referencedType())
                                                          : std::string("another type");
    if (dynamic_cast<const GameObject*>(&object) != nullptr)
    {
        return target + " is an object without a " + expected;
    }
    return target + " is a " + TypeCatalogue::TypeName(std::type_index(typeid(object))) + ", not a " +
           expected;
}

// The format an object entry asks for by its keys, or null for a plain transform.
const TransformFormat* RequestedFormat(const Json& entry)
{
    // The first matching key decides the transform. A second format key in the same entry is
    // reported later by ReadCommonFields, as it no longer matches the object made.
    for (const auto& [key, value] : entry.items())
    {
        if (const TransformFormat* format = TransformFormat::ForKey(key))
        {
            return format;
        }
    }
    return nullptr;
}

} // namespace

// Adapts a factory that knows nothing of transforms. It makes a probe object, which is the result
// when no special transform is wanted; otherwise the probe only shows which world and scene the
// factory uses, and a new object with the given transform takes its place.
ContentReader::RootFactory ContentReader::FromPlain(PlainRootFactory makePlainRoot)
{
    return [makePlainRoot = std::move(makePlainRoot)](std::string_view name,
                                                      std::unique_ptr<Transform> transform) -> GameObject*
    {
        GameObject* probe = makePlainRoot ? makePlainRoot(name) : nullptr;
        if (probe == nullptr || transform == nullptr)
        {
            return probe;
        }
        // World and scene are taken before the probe is destroyed, since it cannot be asked
        // afterwards.
        World& world = probe->GetWorld();
        Scene* scene = probe->GetScene();
        world.DestroyImmediate(probe);
        // An object without a scene is a template, so its replacement is made as one too.
        return scene != nullptr ? world.CreateGameObjectInScene(name, scene, std::move(transform))
                                : world.CreateTemplate(name, std::move(transform));
    };
}

ContentReader::ContentReader(World* world, std::string displayFile, RootFactory makeRoot,
                             ResourceSource resources)
    : world(world), displayFile(std::move(displayFile)), makeRoot(std::move(makeRoot)),
      resources(std::move(resources))
{
    context.rejectUnknownFields = true;
    // The context calls back into this reader to queue references, so the reader must stay at the
    // same address while it is in use.
    context.references = this;
    // The member is named with this-> because the parameter of the same name has been moved from.
    // Instantiate replaces this Load with the outer reader's.
    load = std::make_shared<Load>(this->resources.limits);
}

// Puts the template about to be read on the chain, so that an instance of itself inside it is
// recognised as a cycle. Call it before ReadObject.
void ContentReader::ReadingTemplate(std::string resourcePath)
{
    load->chain.push_back(std::move(resourcePath));
}

bool ContentReader::PassedALimit() const
{
    return !load->limitPassed.empty();
}

void ContentReader::PassLimit(std::string problem)
{
    // The first limit passed is kept; later ones are mostly consequences of it.
    if (load->limitPassed.empty())
    {
        load->limitPassed = std::move(problem);
    }
    RecordLimit();
}

void ContentReader::RecordLimit()
{
    // Only the outermost reader reports, and once. A nested reader leaves the text in the shared
    // Load, and Instantiate calls this again as each level returns, until the outermost one
    // records it at its own template entry.
    if (!nested && !load->limitReported && !load->limitPassed.empty())
    {
        load->limitReported = true;
        context.Error(load->limitPassed);
    }
}

// Joins the templates being read, outermost first. With a and b on the chain and c as last, the
// result is "a -> b -> c"; an empty last leaves a trailing arrow, after which callers put dots.
std::string ContentReader::Chain(std::string_view last) const
{
    std::string text;
    for (const std::string& path : load->chain)
    {
        text += path + " -> ";
    }
    return text + std::string(last);
}

// Reads and parses one file, adding at most one problem. The text is handed out only on success,
// so on failure the caller's string is untouched.
bool ContentReader::ParseFile(const std::string& file, const std::string& display, Json& document,
                              ContentErrors& errors, std::string* text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        errors.push_back({display, "/", "cannot be read"});
        return false;
    }
    std::stringstream contents;
    contents << in.rdbuf();
    std::string read = contents.str();
    JsonParser::Failure failure;
    if (!JsonParser::Parse(read, document, failure))
    {
        ContentError error{display, "/", "not valid JSON: " + failure.message};
        // The position comes straight from the parser, because text that does not parse cannot be
        // searched by path.
        error.line = failure.line;
        error.column = failure.column;
        errors.push_back(std::move(error));
        return false;
    }
    if (text != nullptr)
    {
        *text = std::move(read);
    }
    return true;
}

ContentErrors ContentReader::Errors() const
{
    ContentErrors all;
    auto add = [&](const ReadError& found, bool warning)
    {
        ContentError error{displayFile, found.path, found.reason, warning};
        // Without the source text the position stays 0 and is left out when printed.
        if (sourceText && !sourceText->empty())
        {
            error.Locate(*sourceText);
        }
        all.push_back(std::move(error));
    };
    // Errors come before warnings, each group in the order it was recorded.
    for (const ReadError& error : context.Errors())
    {
        add(error, false);
    }
    for (const ReadError& warning : context.Warnings())
    {
        add(warning, true);
    }
    return all;
}

// Counts the object against the load's limit, then makes it. Null means no world, a limit passed
// or a factory that made nothing.
GameObject* ContentReader::MakeObject(std::string_view name, Transform* parent,
                                      std::unique_ptr<Transform> transform)
{
    if (world == nullptr || PassedALimit())
    {
        return nullptr;
    }
    // Tested before making the object: with a limit of 100000, object 100001 is the first refused.
    if (load->objectsMade >= load->limits.maxObjectsPerLoad)
    {
        PassLimit("this load would make more than " + std::to_string(load->limits.maxObjectsPerLoad) +
                  " objects" + (load->chain.empty() ? "" : " (in " + Chain("") + "...)"));
        return nullptr;
    }
    ++load->objectsMade;
    return CreateObject(name, parent, std::move(transform));
}

// Makes the object without counting it. The root of a template is counted by the nested reader's
// MakeObject and then arrives here through that reader's root factory, so counting here as well
// would count it twice.
GameObject* ContentReader::CreateObject(std::string_view name, Transform* parent,
                                        std::unique_ptr<Transform> transform)
{
    if (parent != nullptr)
    {
        return world->CreateGameObject(name, parent, std::move(transform));
    }
    GameObject* root = makeRoot ? makeRoot(name, std::move(transform)) : nullptr;
    if (root != nullptr)
    {
        // Only objects made without a parent are collected; children are reached through their
        // roots.
        roots.push_back(root);
    }
    return root;
}

void ContentReader::RegisterId(const std::string& id, Object& object)
{
    // emplace keeps an existing entry, so on a duplicate id the first path is still there for the
    // message, and the id goes on meaning the first object.
    auto [first, added] = idPaths.emplace(id, context.Path());
    if (!ids.emplace(id, Ref<Object>(&object)).second)
    {
        context.Error("duplicate id " + id + " (the first is at " + first->second + ")");
    }
}

std::string ContentReader::Suggestion(const std::string& id) const
{
    std::vector<std::string> known;
    for (const auto& [name, object] : ids)
    {
        known.push_back(name);
    }
    // Sorted so that the suggestion does not depend on the order of the map.
    std::sort(known.begin(), known.end());
    return NameSuggestion::DidYouMean(id, known);
}

void ContentReader::MarkBroken(const Json& entry)
{
    // References to an entry that could not be made would only repeat its problem.
    if (auto id = entry.find("id"); id != entry.end() && id->is_string())
    {
        brokenIds.insert(id->get<std::string>());
    }
}

bool ContentReader::IsBroken(const std::string& id) const
{
    // An id inside an instance is broken when the instance is: hero/sword is looked up whole and
    // as hero, because the ids of a failed instance were not joined. Without a slash, find gives
    // npos and the whole id is taken.
    std::string_view owner = std::string_view(id).substr(0, id.find('/'));
    return brokenIds.count(id) != 0 || brokenIds.count(std::string(owner)) != 0;
}

// Builds one entry under parent, or as a root when parent is null. A null result means that a
// problem was recorded or a limit was passed, so callers need not report it again.
GameObject* ContentReader::ReadObject(const Json& entry, Transform* parent)
{
    if (PassedALimit())
    {
        return nullptr; // the load fails as a whole; nothing more is read
    }
    if (!entry.is_object())
    {
        context.Error("expected an object");
        return nullptr;
    }
    // Templates branch off before the depth test; the nested reader makes that test on the
    // template's root, with the same shared depth.
    auto templateField = entry.find("template");
    if (templateField != entry.end())
    {
        if (!templateField->is_string())
        {
            auto scope = context.Enter(std::string_view("template"));
            context.Error("expected a resource path");
            return nullptr;
        }
        return Instantiate(entry, parent, templateField->get_ref<const std::string&>());
    }
    // Deep trees are refused before they are built: reading, copying and destroying them recurse.
    if (load->objectDepth >= load->limits.maxObjectDepth)
    {
        PassLimit("objects nested more than " + std::to_string(load->limits.maxObjectDepth) + " deep" +
                  (load->chain.empty() ? "" : " (in " + Chain("") + "...)"));
        return nullptr;
    }
    // A name of the wrong type keeps this default here and is reported by ReadCommonFields.
    std::string name = "GameObject";
    if (auto found = entry.find("name"); found != entry.end() && found->is_string())
    {
        name = found->get<std::string>();
    }
    // The kind of transform is fixed when the object is made, so it is read from the keys first.
    const TransformFormat* format = RequestedFormat(entry);
    // A null transform asks for the plain kind.
    GameObject* object =
        MakeObject(name, parent, format != nullptr && format->make ? format->make() : nullptr);
    if (object == nullptr)
    {
        if (!PassedALimit())
        {
            context.Error("cannot create the object");
        }
        return nullptr;
    }
    // Raised only while the object's own fields and children are read, so siblings do not add up.
    // With a limit of 256, an object at depth 255 is made and its child is refused.
    ++load->objectDepth;
    ReadCommonFields(entry, *object, false);
    --load->objectDepth;
    return object;
}

// Puts an instance of a template in place of the entry. The order matters: the template is read
// and its own references resolved, then its ids are joined to this file's, then the entry's fields
// are laid over the root, and the overrides come last. A failure marks the entry's id broken and
// returns null.
GameObject* ContentReader::Instantiate(const Json& entry, Transform* parent, std::string_view templatePath)
{
    std::string error;
    const TemplateSource* source =
        resources.loadTemplate ? resources.loadTemplate(templatePath, error) : nullptr;
    {
        auto scope = context.Enter(std::string_view("template"));
        if (source == nullptr || source->broken)
        {
            context.Error(source != nullptr ? source->display + " has errors"
                          : error.empty()   ? "no template " + std::string(templatePath)
                                            : error);
            MarkBroken(entry);
            return nullptr;
        }
        const std::vector<std::string>& chain = load->chain;
        // Looks for the template among those still being read. With a, b and c on the chain and b
        // wanted again, the message shows "b -> c -> b", leaving out a, which is not part of the
        // cycle.
        if (auto found = std::find(chain.begin(), chain.end(), source->resourcePath); found != chain.end())
        {
            if (found + 1 == chain.end())
            {
                context.Error("template " + source->resourcePath + " instances itself");
            }
            else
            {
                std::string cycle;
                for (auto it = found; it != chain.end(); ++it)
                {
                    cycle += *it + " -> ";
                }
                context.Error("templates instance each other: " + cycle + source->resourcePath);
            }
            MarkBroken(entry);
            return nullptr;
        }
        // The chain includes the outermost template, so with a limit of 32 the template that would
        // be the 33rd is refused.
        if (chain.size() >= load->limits.maxTemplateDepth)
        {
            PassLimit("templates instanced more than " + std::to_string(load->limits.maxTemplateDepth) +
                      " deep: " + Chain(source->resourcePath));
            MarkBroken(entry);
            return nullptr;
        }
    }
    // The instance is read from the template's own file, in place: its problems are the
    // template's, and its ids and references are its own until they are joined to this file's.
    ContentReader instance(
        world, source->display,
        [this, parent](std::string_view name, std::unique_ptr<Transform> transform)
        { return CreateObject(name, parent, std::move(transform)); },
        resources);
    // Sharing the Load lets object counts and depths run on across templates; with a Load of its
    // own, each nested reader would start again from zero.
    instance.load = load;
    instance.nested = true;
    // The template's text lets its problems be given positions in its own file.
    instance.sourceText = source->text;
    // Pushed before the read so that inner instances see this template as open, and popped below
    // before the first return, which keeps the chain balanced on failures too.
    load->chain.push_back(source->resourcePath);
    GameObject* root = instance.ReadObject(source->document, nullptr);
    if (root != nullptr && !PassedALimit())
    {
        // Resolved while the nested reader still holds only its own ids, so a template cannot
        // refer to objects of the file that instances it.
        instance.ResolveReferences();
    }
    load->chain.pop_back();
    // Tested before the template's own errors: a passed limit belongs to the whole load, so the
    // template is not reported as faulty for it.
    if (PassedALimit())
    {
        auto scope = context.Enter(std::string_view("template"));
        RecordLimit();
        MarkBroken(entry);
        return nullptr;
    }
    if (root == nullptr || instance.HasErrors())
    {
        // The details go to reportTemplate under the template's file; this file gets a single line
        // saying that the template has errors.
        ContentErrors problems = instance.Errors();
        if (resources.reportTemplate)
        {
            resources.reportTemplate(source->resourcePath, problems);
        }
        auto scope = context.Enter(std::string_view("template"));
        context.Error(source->display + " has errors");
        MarkBroken(entry);
        return nullptr;
    }
    auto idField = entry.find("id");
    if (idField != entry.end() && idField->is_string())
    {
        const std::string& id = idField->get_ref<const std::string&>();
        for (const auto& [innerId, object] : instance.Ids())
        {
            if (object)
            {
                // With id hero on the entry, the template's sword becomes hero/sword, and deeper
                // instances lengthen the path further. Without an id on the entry, inner ids can
                // be reached only by its overrides.
                ids.emplace(id + "/" + innerId, object);
            }
        }
    }
    // The nested read has restored the depth, so it is raised again for children the entry adds to
    // the instance.
    ++load->objectDepth;
    ReadCommonFields(entry, *root, true);
    --load->objectDepth;
    if (auto overrides = entry.find("overrides"); overrides != entry.end())
    {
        auto scope = context.Enter(std::string_view("overrides"));
        // Targets are looked up in the template's own ids, without the prefix, so overrides work
        // even when the entry has no id.
        ApplyOverrides(*overrides, instance.Ids(), *root);
    }
    return root;
}

// Reads the keys shared by plain objects and instances. A bad value is reported and skipped while
// the other keys are still read. For an instance, only the keys present change what the template
// set.
void ContentReader::ReadCommonFields(const Json& entry, GameObject& object, bool isInstance)
{
    for (const auto& [key, value] : entry.items())
    {
        auto scope = context.Enter(key);
        if (key == "id")
        {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
            {
                context.Error("expected a non-empty string");
                continue;
            }
            RegisterId(value.get<std::string>(), object);
        }
        else if (key == "name")
        {
            if (!value.is_string())
            {
                context.Error("expected a string");
                continue;
            }
            object.SetName(value.get<std::string>());
        }
        else if (key == "tag")
        {
            if (!value.is_string())
            {
                context.Error("expected a string");
                continue;
            }
            object.SetTag(value.get<std::string>());
        }
        else if (key == "layer")
        {
            int layer = -1;
            // The value is fetched only after the integer test, and the assignment inside the
            // condition lets the range tests use it.
            if (!value.is_number_integer() || (layer = value.get<int>()) < 0 ||
                layer >= GameObject::LAYER_COUNT)
            {
                context.Error("expected a layer from 0 to 31");
                continue;
            }
            object.SetLayer(layer);
        }
        else if (key == "active")
        {
            if (!value.is_boolean())
            {
                context.Error("expected true or false");
                continue;
            }
            object.SetActive(value.get<bool>());
        }
        else if (key == "transform")
        {
            // The transform kind was fixed when the object was made, so the plain key is refused
            // on an object whose transform has a format of its own.
            if (const TransformFormat* own = TransformFormat::For(object.GetTransform()))
            {
                context.Error("this object's transform is given by " + own->key);
                continue;
            }
            ReadTransform(value, object.GetTransform());
        }
        else if (const TransformFormat* format = TransformFormat::ForKey(key))
        {
            // For a plain object this catches a second format key; for an instance, a key that
            // does not fit the transform the template's root was made with.
            if (TransformFormat::For(object.GetTransform()) != format)
            {
                context.Error(isInstance
                                  ? "the template's root has another kind of transform"
                                  : "an object has one transform: give " + TransformFormat::KeysForMessage());
                continue;
            }
            ReadFormattedTransform(value, *format, object.GetTransform());
        }
        else if (key == "components")
        {
            ReadComponents(value, object);
        }
        else if (key == "children")
        {
            ReadChildren(value, object);
        }
        else if (isInstance && IsOneOf(key, {"template", "overrides"}))
        {
            continue;
        }
        else if (key == "overrides")
        {
            context.Error("overrides apply to template instances only");
        }
        else
        {
            // The known keys serve only the spelling suggestion; a key added to the chain above
            // should be added here as well.
            std::vector<std::string> keys = {"id",        "name",       "tag",      "layer",    "active",
                                             "transform", "components", "children", "template", "overrides"};
            for (const std::string& formatKey : TransformFormat::Keys())
            {
                keys.push_back(formatKey);
            }
            context.Error("unknown field" + NameSuggestion::DidYouMean(key, keys));
        }
    }
}

// Applies a plain transform in local space. Members that are absent keep their current value, so
// an instance can move without restating its scale.
void ContentReader::ReadTransform(const Json& json, Transform& transform)
{
    if (!json.is_object())
    {
        context.Error("expected an object with position, rotation and scale");
        return;
    }
    for (const auto& [key, value] : json.items())
    {
        auto scope = context.Enter(key);
        if (key == "position")
        {
            // A changed error count shows that the read failed, and the transform is then left as
            // it was.
            size_t before = context.Errors().size();
            Vector3 position = transform.GetLocalPosition();
            ValueTraits<Vector3>::Read(position, value, context);
            if (context.Errors().size() == before)
            {
                transform.SetLocalPosition(position);
            }
        }
        else if (!ReadSharedTransformMember(key, value, transform))
        {
            context.Error("unknown field");
        }
    }
}

// Returns whether the key was rotation or scale, not whether its value was good. A bad value also
// returns true, so the caller does not add an unknown field error to it.
bool ContentReader::ReadSharedTransformMember(std::string_view key, const Json& value, Transform& transform)
{
    size_t before = context.Errors().size();
    if (key == "rotation")
    {
        // Three numbers are Euler angles in degrees; four, or x/y/z/w, a quaternion.
        if (value.is_array() && value.size() == 3)
        {
            Vector3 degrees;
            ValueTraits<Vector3>::Read(degrees, value, context);
            if (context.Errors().size() == before)
            {
                transform.SetLocalRotation(Quaternion::Euler(degrees));
            }
            return true;
        }
        Quaternion rotation = transform.GetLocalRotation();
        ValueTraits<Quaternion>::Read(rotation, value, context);
        if (context.Errors().size() == before)
        {
            // Numbers in a file need not have unit length, which a rotation requires: 0, 0, 0, 2
            // becomes 0, 0, 0, 1.
            transform.SetLocalRotation(rotation.Normalized());
        }
        return true;
    }
    if (key == "scale")
    {
        Vector3 scale = transform.GetLocalScale();
        ValueTraits<Vector3>::Read(scale, value, context);
        if (context.Errors().size() == before)
        {
            transform.SetLocalScale(scale);
        }
        return true;
    }
    return false;
}

// Reads rotation and scale by hand and the remaining keys through the format's field table, then
// lets the format apply them.
void ContentReader::ReadFormattedTransform(const Json& json, const TransformFormat& format,
                                           Transform& transform)
{
    if (!json.is_object())
    {
        context.Error("expected an object of " + format.key + " settings");
        return;
    }
    static constexpr std::string_view SHARED[] = {"rotation", "scale"};
    for (const auto& [key, value] : json.items())
    {
        if (IsOneOf(key, {"rotation", "scale"}))
        {
            auto scope = context.Enter(key);
            ReadSharedTransformMember(key, value, transform);
        }
    }
    if (format.fields != nullptr)
    {
        // The cast to void pointer gives the address of the complete object, whatever its base
        // classes. SHARED keeps the two members already read from being reported as unknown.
        ReflectionDetail::ReadFields(*format.fields, dynamic_cast<void*>(&transform), json, context, SHARED);
    }
    else
    {
        for (const auto& [key, value] : json.items())
        {
            if (!IsOneOf(key, {"rotation", "scale"}))
            {
                auto scope = context.Enter(key);
                context.Error("unknown field");
            }
        }
    }
    // Runs once after all fields are written, so it sees the complete settings.
    if (format.apply)
    {
        format.apply(transform);
    }
}

void ContentReader::ReadComponents(const Json& list, GameObject& object)
{
    if (!list.is_array())
    {
        context.Error("expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        auto scope = context.Enter(i);
        ReadComponent(list[i], object);
    }
}

// Finds the type, adds the component, then sets its id, enabled state and fields. The type tests
// come before AddComponent, so a refused entry leaves nothing on the object.
void ContentReader::ReadComponent(const Json& entry, GameObject& object)
{
    if (!entry.is_object())
    {
        context.Error("expected an object with a type");
        return;
    }
    auto typeField = entry.find("type");
    if (typeField == entry.end())
    {
        // Marked so that references to this entry's id do not add a second error for the same
        // cause.
        MarkBroken(entry);
        context.Error("missing type");
        return;
    }
    std::string typeName;
    {
        auto scope = context.Enter(std::string_view("type"));
        if (!typeField->is_string())
        {
            MarkBroken(entry);
            context.Error("expected a string");
            return;
        }
        typeName = typeField->get<std::string>();
        const ComponentRegistry::Entry* registered = ComponentRegistry::Find(typeName);
        if (registered == nullptr)
        {
            MarkBroken(entry);
            // Tells a known type of another kind, such as an asset, from a name that is not known
            // at all; only the latter gets a spelling suggestion.
            context.Error(TypeRegistry::Instance().Find(typeName) ? typeName + " is not a component"
                                                                  : UnknownTypeMessage(typeName));
            return;
        }
        if (registered->type->IsA(Transform::StaticType()))
        {
            context.Error("the transform is given by the object's " + TransformFormat::KeysForMessage() +
                          " field");
            return;
        }
        if (!registered->factory)
        {
            context.Error(typeName + " is abstract");
            return;
        }
    }
    Component* component = object.AddComponent(ComponentRegistry::Find(typeName)->factory());
    if (component == nullptr)
    {
        context.Error("cannot add a " + typeName + " to this object");
        return;
    }
    // Only id and enabled are taken here; the other keys are left for ReadFields below.
    for (const auto& [key, value] : entry.items())
    {
        if (key == "id")
        {
            auto scope = context.Enter(key);
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
            {
                context.Error("expected a non-empty string");
                continue;
            }
            RegisterId(value.get<std::string>(), *component);
        }
        else if (key == "enabled")
        {
            auto scope = context.Enter(key);
            if (!value.is_boolean())
            {
                context.Error("expected true or false");
                continue;
            }
            component->SetEnabled(value.get<bool>());
        }
    }
    // typeid on the dereferenced pointer gives the component's actual class, so fields of derived
    // types are found.
    const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*component)));
    if (type != nullptr)
    {
        ReflectionDetail::ReadFields(*type, dynamic_cast<void*>(component), entry, context,
                                     COMPONENT_RESERVED);
        for (const TypeInfo::ContentWarning& warning : type->ContentWarnings())
        {
            // The check runs later, in ResolveReferences. A Ref is captured rather than a pointer,
            // so a component destroyed in between yields an empty text, which means no warning.
            // The path is built now because the scope will have been left by then.
            Ref<Component> read(component);
            warnings.emplace_back(
                [read, &warning]() -> std::string
                {
                    Component* checked = read.Get();
                    return checked != nullptr ? warning.check(dynamic_cast<const void*>(checked))
                                              : std::string();
                },
                context.Path() + "/" + warning.field);
        }
        return;
    }
    // Registered with the core only: it has no fields a file could set.
    for (const auto& [key, value] : entry.items())
    {
        if (!IsOneOf(key, {"type", "id", "enabled"}))
        {
            auto scope = context.Enter(key);
            context.Error("unknown field");
        }
    }
}

void ContentReader::ReadChildren(const Json& list, GameObject& object)
{
    if (!list.is_array())
    {
        context.Error("expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        auto scope = context.Enter(i);
        // A child that fails has reported itself, so the result is ignored and its siblings are
        // still read.
        ReadObject(list[i], &object.GetTransform());
    }
}

void ContentReader::ApplyOverrides(const Json& list, const IdMap& instanceIds, GameObject& instance)
{
    if (!list.is_array())
    {
        context.Error("expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        auto scope = context.Enter(i);
        // Applied in list order, so when two overrides set the same field the later one stands.
        ApplyOverride(list[i], instanceIds, instance);
    }
}

// {"target": "<id in the template>", "component": "<type>", "fields": {...}, "active": bool}: the
// target is a component, or an object (its first component of the given type, or the object itself
// for "active"). Without a target the template's root is meant.
void ContentReader::ApplyOverride(const Json& entry, const IdMap& instanceIds, GameObject& instance)
{
    if (!entry.is_object())
    {
        context.Error("expected an object");
        return;
    }
    Object* target = &instance;
    if (auto found = entry.find("target"); found != entry.end())
    {
        auto scope = context.Enter(std::string_view("target"));
        if (!found->is_string())
        {
            context.Error("expected a string");
            return;
        }
        auto inner = instanceIds.find(found->get<std::string>());
        // An id may still be listed after its object is gone, so the Ref is tested as well.
        if (inner == instanceIds.end() || !inner->second)
        {
            context.Error("the template has no id " + found->get<std::string>());
            return;
        }
        target = inner->second.Get();
    }
    // Ids are registered for game objects and components only, so when the first cast fails the
    // second gives the component.
    auto* targetObject = dynamic_cast<GameObject*>(target);
    auto* targetComponent = dynamic_cast<Component*>(target);
    if (auto found = entry.find("component"); found != entry.end())
    {
        auto scope = context.Enter(std::string_view("component"));
        const ComponentType* type =
            found->is_string() ? ComponentRegistry::FindType(found->get<std::string>()) : nullptr;
        if (type == nullptr)
        {
            context.Error(found->is_string() ? "unknown type " + found->get<std::string>()
                                             : "expected a string");
            return;
        }
        // If the target is itself a component, the search starts from its object, so the given
        // type may name a sibling component.
        GameObject* owner = targetObject != nullptr ? targetObject : &targetComponent->GetGameObject();
        targetComponent = owner->GetComponent(*type);
        if (targetComponent == nullptr)
        {
            context.Error("the target has no " + found->get<std::string>());
            return;
        }
    }
    for (const auto& [key, value] : entry.items())
    {
        auto scope = context.Enter(key);
        if (key == "target" || key == "component")
        {
            continue;
        }
        if (key == "active")
        {
            // Refused along with a component key even for an object target, since the override is
            // then about the component.
            if (targetObject == nullptr || entry.contains("component"))
            {
                context.Error("active applies to an object target");
            }
            else if (!value.is_boolean())
            {
                context.Error("expected true or false");
            }
            else
            {
                targetObject->SetActive(value.get<bool>());
            }
            continue;
        }
        if (key != "fields")
        {
            context.Error("unknown field");
            continue;
        }
        if (targetComponent == nullptr)
        {
            context.Error("fields need a component target (give component)");
            continue;
        }
        if (!value.is_object())
        {
            context.Error("expected an object");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*targetComponent)));
        if (type == nullptr)
        {
            for (const auto& [field, ignored] : value.items())
            {
                auto fieldScope = context.Enter(field);
                context.Error("unknown field");
            }
            continue;
        }
        // Read with this file's context, so references inside an override are queued here and name
        // this file's ids. An object inside the instance is reached as hero/sword, not as sword.
        ReflectionDetail::ReadFields(*type, dynamic_cast<void*>(targetComponent), value, context);
        // A transform's settings were written straight into its fields.
        if (auto* transform = dynamic_cast<Transform*>(targetComponent))
        {
            if (const TransformFormat* format = TransformFormat::For(*transform);
                format != nullptr && format->apply)
            {
                format->apply(*transform);
            }
        }
    }
}

// Creates an asset of the type named in the document. The result may be non-null although field
// errors were recorded, and its references stay unset until ResolveReferences runs.
std::unique_ptr<DataAsset> ContentReader::ReadDataAsset(const Json& document)
{
    if (!document.is_object())
    {
        context.Error("expected an object with a type");
        return nullptr;
    }
    const TypeInfo* type = ReflectionDetail::ReadPolymorphicType(TypeOf<DataAsset>(), document, context);
    if (type == nullptr)
    {
        return nullptr;
    }
    void* object = type->Create();
    // Upcast turns the pointer to the concrete object into one to its DataAsset base, whose
    // address may differ. Ownership is taken before reading, and the fields are read through the
    // original pointer.
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(type->Upcast(object, TypeOf<DataAsset>())));
    ReflectionDetail::ReadFields(*type, object, document, context, ASSET_RESERVED);
    return asset;
}

// Keeps the raw address of the field and of its type, so the object holding the field must neither
// move nor be destroyed before ResolveReferences. The path is stored because the context will be
// elsewhere by then.
void ContentReader::DeferReference(void* field, const ValueType& type, std::string id, std::string path)
{
    pending.push_back({field, &type, std::move(id), std::move(path), false});
}

void ContentReader::DeferAsset(void* field, const ValueType& type, std::string resourcePath, std::string path)
{
    pending.push_back({field, &type, std::move(resourcePath), std::move(path), true});
}

void ContentReader::DeferCheck(std::function<std::string()> check, std::string path)
{
    checks.emplace_back(std::move(check), std::move(path));
}

// Sets the queued references, then runs the checks, then the warnings, so that both see objects
// whose references are already filled in. A load that passed a limit resolves nothing, as it fails
// as a whole.
void ContentReader::ResolveReferences()
{
    if (PassedALimit())
    {
        return;
    }
    std::vector<Pending> work;
    // Taken into a local list so that each reference is handled once, and anything queued while an
    // asset loads does not disturb the loop.
    work.swap(pending);
    for (const Pending& reference : work)
    {
        Object* target = nullptr;
        if (reference.isAsset)
        {
            std::string error;
            target = resources.loadAsset ? resources.loadAsset(reference.target, error) : nullptr;
            if (target == nullptr)
            {
                context.ErrorAt(reference.path, error.empty() ? "no resource " + reference.target : error);
                continue;
            }
        }
        else
        {
            auto found = ids.find(reference.target);
            if (found == ids.end() || !found->second)
            {
                // An entry that could not be made has already been reported, so references to it
                // stay quiet.
                if (!IsBroken(reference.target))
                {
                    context.ErrorAt(reference.path,
                                    "unknown id " + reference.target + Suggestion(reference.target));
                }
                continue;
            }
            target = found->second.Get();
        }
        if (reference.type->setReference == nullptr)
        {
            continue;
        }
        if (reference.type->setReference(reference.field, target))
        {
            continue;
        }
        // An object stands for its first component of the referenced type, and a component for
        // its object, as when a designer drops an object onto a component slot.
        bool set = false;
        if (auto* object = dynamic_cast<GameObject*>(target))
        {
            // Stops at the first component the field accepts, so with two of the same type the
            // earlier one is used.
            for (size_t i = 0; i < object->GetComponentCount() && !set; ++i)
            {
                set = reference.type->setReference(reference.field, object->GetComponentAt(i));
            }
        }
        else if (auto* component = dynamic_cast<Component*>(target))
        {
            set = reference.type->setReference(reference.field, &component->GetGameObject());
        }
        if (!set)
        {
            context.ErrorAt(reference.path, WrongTypeMessage(reference.target, *target, *reference.type));
        }
    }
    std::vector<std::pair<std::function<std::string()>, std::string>> deferred;
    deferred.swap(checks);
    for (const auto& [check, path] : deferred)
    {
        std::string problem = check();
        if (!problem.empty())
        {
            context.ErrorAt(path, problem);
        }
    }
    // Emptied before the swap; otherwise the finished checks would end up in the warnings list.
    deferred.clear();
    deferred.swap(warnings);
    for (const auto& [check, path] : deferred)
    {
        std::string problem = check();
        if (!problem.empty())
        {
            context.WarningAt(path, problem);
        }
    }
}

} // namespace Engine
