/*
 * Saves a run's starting conditions and its input events as a JSON file, and reads such a file
 * back. Write puts the settings in a header object and appends the events one to a line, while
 * Read checks each field before it accepts the recording. EventJson and ReadEvent mirror each
 * other, and TYPE_NAMES gives both the same names for the event types, so a change to one side
 * needs the same change on the other. Problems in a field are reported with their line and column
 * in the file.
 */
#include "app/InputRecording.h"

#include "engine/reflection/Json.h"
#include "engine/reflection/JsonLocator.h"
#include "engine/reflection/JsonParser.h"
#include "loomwork/core/triggers/Trigger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Quillmark
{

namespace
{

// Stops the build if the enum's number for Mobile and the constant in the header drift apart.
static_assert(InputRecording::DEFAULT_PLATFORM ==
              static_cast<std::int32_t>(Loomwork::Core::Trigger::Platforms::Mobile));

using Type = Engine::InputEvent::Type;

// These names are part of the file format: renaming one makes recordings that contain it
// unreadable. A new event type needs a row here, a larger array size and a case in the switches of
// both EventJson and ReadEvent.
constexpr std::array<std::pair<Type, std::string_view>, 14> TYPE_NAMES = {{
    {Type::KeyDown, "keyDown"},
    {Type::KeyUp, "keyUp"},
    {Type::MouseButtonDown, "mouseButtonDown"},
    {Type::MouseButtonUp, "mouseButtonUp"},
    {Type::MouseMove, "mouseMove"},
    {Type::MouseScroll, "mouseScroll"},
    {Type::TouchDown, "touchDown"},
    {Type::TouchMove, "touchMove"},
    {Type::TouchUp, "touchUp"},
    {Type::TouchCancel, "touchCancel"},
    {Type::ButtonDown, "buttonDown"},
    {Type::ButtonUp, "buttonUp"},
    {Type::ScreenResize, "screenResize"},
    {Type::Text, "text"},
}};

// The view returned points at a string literal, so it stays valid after the call. The last return
// is reached only by a type without a row in the table.
std::string_view TypeName(Type type)
{
    for (const auto& [value, name] : TYPE_NAMES)
        if (value == type)
            return name;
    return "keyDown";
}

// The match is exact, including case. An unknown name leaves type unchanged, so the result has to
// be checked before type is used.
bool TypeFromName(std::string_view name, Type& type)
{
    for (const auto& [value, known] : TYPE_NAMES)
    {
        if (known == name)
        {
            type = value;
            return true;
        }
    }
    return false;
}

// Only the fields an event of its type carries are written, so a file stays readable.
Engine::Json EventJson(const InputRecording::Entry& entry)
{
    const Engine::InputEvent& event = entry.event;
    Engine::Json json = Engine::Json::object();
    json["frame"] = entry.frame;
    json["type"] = std::string(TypeName(event.type));
    // The field names chosen for each group are the ones ReadEvent asks for. A touch, for example,
    // carries "finger" and "position", and a key only "key".
    switch (event.type)
    {
    case Type::KeyDown:
    case Type::KeyUp:
        json["key"] = static_cast<int>(event.key);
        break;
    case Type::MouseButtonDown:
    case Type::MouseButtonUp:
        json["button"] = event.button;
        // A braced pair of numbers becomes a JSON array of two, the shape that ReadPair expects.
        json["position"] = {event.position.x, event.position.y};
        break;
    case Type::MouseMove:
        json["position"] = {event.position.x, event.position.y};
        break;
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::TouchCancel:
        json["finger"] = event.fingerId;
        json["position"] = {event.position.x, event.position.y};
        break;
    case Type::MouseScroll:
    // Scrolling and resizing both keep their two numbers in delta, so they share one field in the
    // file.
    case Type::ScreenResize:
        json["delta"] = {event.delta.x, event.delta.y};
        break;
    case Type::ButtonDown:
    case Type::ButtonUp:
    case Type::Text:
        json["text"] = event.text;
        break;
    }
    return json;
}

// Whole numbers are fine as coordinates. A number too large for a float, such as 1e300, is caught
// by the finite test at the end, and value has been overwritten by then, so it must not be used
// after a false result.
bool ReadPair(const Engine::Json& json, Engine::Vector2& value)
{
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number())
        return false;
    value = Engine::Vector2(json[0].get<float>(), json[1].get<float>());
    return std::isfinite(value.x) && std::isfinite(value.y);
}

// What is wrong with an event: the field (none for the whole event) and why.
struct EventProblem
{
    // Read appends this to "/events/N/" to point at the faulty field; when it is empty, the
    // pointer stops at the event itself.
    std::string field;
    std::string reason;
};

// One event; an empty reason when it reads.
EventProblem ReadEvent(const Engine::Json& json, std::int64_t lastFrame, InputRecording::Entry& entry)
{
    if (!json.is_object())
        return {"", "expected an object"};
    const auto frame = json.find("frame");
    // Equal frames are allowed, as several events can fall into one frame: 4, 4, 7 reads, while 4,
    // 3 does not. For the first event lastFrame is 0, which also rules out negative frames.
    if (frame == json.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < lastFrame)
        return {"frame", "expected a whole number, not less than the event before"};
    entry.frame = frame->get<std::int64_t>();
    const auto type = json.find("type");
    // TypeFromName stores the type in the entry as a side effect of this condition, and the switch
    // below depends on it.
    if (type == json.end() || !type->is_string() || !TypeFromName(type->get<std::string>(), entry.event.type))
        return {"type", "expected an input event type"};
    // Reads the number in 64 bits and checks the range before narrowing. Cast directly, 4294967297
    // would end up as 1 and pass for a valid button or finger.
    auto whole = [&](const char* name, int& value) -> bool
    {
        const auto found = json.find(name);
        if (found == json.end() || !found->is_number_integer())
            return false;
        const std::int64_t read = found->get<std::int64_t>();
        if (read < INT32_MIN || read > INT32_MAX)
            return false;
        value = static_cast<int>(read);
        return true;
    };
    // Covers a missing field and a malformed pair with one false, so the two cases share a
    // message.
    auto pair = [&](const char* name, Engine::Vector2& value) -> bool
    {
        const auto found = json.find(name);
        return found != json.end() && ReadPair(*found, value);
    };
    Engine::InputEvent& event = entry.event;
    switch (event.type)
    {
    case Type::KeyDown:
    case Type::KeyUp:
    {
        int key = 0;
        // The number is validated before the cast, so that event.key does not receive a value
        // outside the known key codes.
        if (!whole("key", key) || !Engine::IsValidKeyCode(key))
            return {"key", "expected a key code"};
        event.key = static_cast<Engine::KeyCode>(key);
        return EventProblem();
    }
    case Type::MouseButtonDown:
    case Type::MouseButtonUp:
        // The fields are written straight into the entry, which may be half filled when a later
        // one fails. Read drops the entry in that case.
        if (!whole("button", event.button))
            return {"button", "expected a whole number"};
        return pair("position", event.position) ? EventProblem()
                                                : EventProblem{"position", "expected two numbers"};
    case Type::MouseMove:
        return pair("position", event.position) ? EventProblem()
                                                : EventProblem{"position", "expected two numbers"};
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::TouchCancel:
        if (!whole("finger", event.fingerId))
            return {"finger", "expected a whole number"};
        return pair("position", event.position) ? EventProblem()
                                                : EventProblem{"position", "expected two numbers"};
    case Type::MouseScroll:
    case Type::ScreenResize:
        return pair("delta", event.delta) ? EventProblem() : EventProblem{"delta", "expected two numbers"};
    case Type::ButtonDown:
    case Type::ButtonUp:
    case Type::Text:
    {
        const auto text = json.find("text");
        if (text == json.end() || !text->is_string())
            return {"text", "expected a string"};
        event.text = text->get<std::string>();
        return EventProblem();
    }
    }
    // Reached only when a type has a row in TYPE_NAMES but no case in this switch.
    return {"type", "expected an input event type"};
}

} // namespace

// Returns false with a message when the file cannot be opened or written. Opening truncates it, so
// an existing recording at that path is already gone if the writing fails afterwards.
bool InputRecording::Write(const std::string& path, std::string& error) const
{
    Engine::Json json = Engine::Json::object();
    json["recording"] = FORMAT;
    json["scene"] = scene;
    json["seed"] = seed;
    json["frameDelta"] = frameDelta;
    // The platform goes into the file by name, so a recording does not depend on the enum's
    // numbering.
    json["platform"] = std::string(
        Loomwork::Core::Trigger::PlatformName(static_cast<Loomwork::Core::Trigger::Platforms>(platform)));
    json["debugBreaks"] = debugBreaks;
    json["frames"] = frames;
    // The list is left out when each frame lasted frameDelta, which keeps recordings with a fixed
    // frame time short. The comparison is made in float because the times are floats: 1/60 as a
    // double differs from its float value, so without the cast the list would be written for such
    // runs too.
    if (std::any_of(frameTimes.begin(), frameTimes.end(),
                    [this](float time) { return time != static_cast<float>(frameDelta); }))
        json["frameTimes"] = frameTimes;
    // Two parallel arrays, where the text at an index belongs to the key at the same index. This
    // keeps the order of the pairs.
    Engine::Json keys = Engine::Json::array();
    Engine::Json values = Engine::Json::array();
    for (const auto& [key, text] : store)
    {
        keys.push_back(key);
        values.push_back(text);
    }
    json["store"] = {{"keys", std::move(keys)}, {"values", std::move(values)}};
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        error = "cannot write the recording " + path;
        return false;
    }
    // One event a line, so two recordings can be compared with a plain diff.
    const auto dump = [](const Engine::Json& value)
    { return value.dump(-1, ' ', false, Engine::Json::error_handler_t::replace); };
    // The indent of -1 puts the whole header on one line. The replace handler writes a substitute
    // character for invalid UTF-8, where the default handler would throw.
    std::string text = dump(json);
    text.pop_back(); // the closing brace; the events follow
    // The leading comma is correct because the header object is never empty. The text goes from
    // {"recording":...} to {"recording":...,"events":[ and is closed again after the loop.
    text += ",\"events\":[";
    // The separator comes before each event but the first, so there is no trailing comma. With no
    // events the list is just a line break between its brackets, which still parses.
    for (size_t index = 0; index < events.size(); ++index)
        text += (index == 0 ? "\n" : ",\n") + dump(EventJson(events[index]));
    text += "\n]}";
    file << text << '\n';
    // Flushing first makes a late failure, such as a full disk, visible to the test below. Left to
    // the destructor, it would go unnoticed.
    file.flush();
    if (!file)
    {
        error = "cannot write the recording " + path;
        return false;
    }
    return true;
}

// The fields are collected in a local recording that is moved to the caller at the very end, so a
// failed read leaves the caller's object as it was.
bool InputRecording::Read(const std::string& path, InputRecording& recording, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read the recording " + path;
        return false;
    }
    std::stringstream buffer;
    // The whole text is kept as well as the parsed JSON, because fail needs it to turn a field's
    // path into a line and a column.
    buffer << file.rdbuf();
    const std::string text = buffer.str();
    Engine::Json json;
    std::string problem;
    if (!Engine::JsonParser::Parse(text, json, problem))
    {
        error = path + ": not a recording (" + problem + ")";
        return false;
    }
    // "file:line:column: /field: what is wrong", the way editors jump to it.
    auto fail = [&](const std::string& pointer, const std::string& what)
    {
        const Engine::JsonLocation where = Engine::JsonLocator::Locate(text, pointer);
        error = path + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
                pointer + ": " + what;
        return false;
    };
    // The tests stop at the first that fails, so the field is looked up only in an object that has
    // it. The later checks follow the same order: present, right type, then value.
    if (!json.is_object() || !json.contains("recording") || !json["recording"].is_number_integer())
    {
        error = path + ": not a recording (no \"recording\" format number)";
        return false;
    }
    const std::int64_t format = json["recording"].get<std::int64_t>();
    // Older formats down to 1 are still read. A change to the fields needs a higher FORMAT and a
    // branch on format below for the files that lack them.
    if (format < 1 || format > FORMAT)
        return fail("/recording", "recording format " + json["recording"].dump() +
                                      " is not known (this version reads formats 1 to " +
                                      std::to_string(FORMAT) + ")");
    InputRecording read;
    if (!json.contains("scene") || !json["scene"].is_string() || json["scene"].get<std::string>().empty())
        return fail("/scene", "expected a scene name");
    read.scene = json["scene"].get<std::string>();
    // The unsigned test refuses negative and fractional seeds and keeps the upper half of the
    // 64-bit range, which --seed can also produce.
    if (!json.contains("seed") || !json["seed"].is_number_unsigned())
        return fail("/seed", "expected a whole number of at least 0");
    read.seed = json["seed"].get<std::uint64_t>();
    // Written as a negated range, so that a value that compares false with everything would fail
    // as well.
    if (!json.contains("frameDelta") || !json["frameDelta"].is_number() ||
        !(json["frameDelta"].get<double>() >= 1e-6 && json["frameDelta"].get<double>() <= 1.0))
        return fail("/frameDelta", "expected a number of seconds from 0.000001 to 1");
    read.frameDelta = json["frameDelta"].get<double>();
    if (!json.contains("frames") || !json["frames"].is_number_integer() ||
        json["frames"].get<std::int64_t>() < 0)
        return fail("/frames", "expected a whole number of at least 0");
    read.frames = json["frames"].get<std::int64_t>();
    if (json.contains("frameTimes"))
    {
        const Engine::Json& times = json["frameTimes"];
        const std::string expected = "expected a number of seconds from 0 to 1 for each of the " +
                                     std::to_string(read.frames) + " frames";
        // One time is needed for each frame: with "frames" at 3, a list of two is refused. The
        // cast is sound because a negative frame count was turned away above.
        if (!times.is_array() || times.size() != static_cast<std::uint64_t>(read.frames))
            return fail("/frameTimes", expected);
        for (size_t index = 0; index < times.size(); ++index)
        {
            // Anything that is not a number becomes -1, which the range test below refuses, so
            // both cases share one message. Zero passes here, unlike in frameDelta.
            const float time = times[index].is_number() ? times[index].get<float>() : -1.0f;
            if (!(time >= 0.0f && time <= 1.0f))
                return fail("/frameTimes/" + std::to_string(index), expected);
            read.frameTimes.push_back(time);
        }
    }
    // Format 1 knew neither; its runs had the defaults, which `read` holds.
    if (format >= 2)
    {
        // A missing field, a value that is not a string and an unknown name all leave named empty
        // and end in the same error.
        const auto platform = json.find("platform");
        const auto named = platform != json.end() && platform->is_string()
                               ? Loomwork::Core::Trigger::PlatformNamed(platform->get<std::string>())
                               : std::nullopt;
        if (!named)
            return fail("/platform", "expected Editor, Mobile, tvOS, Desktop, PS4, XBoxOne, WiiU or Switch");
        read.platform = static_cast<std::int32_t>(*named);
        const auto breaks = json.find("debugBreaks");
        if (breaks == json.end() || !breaks->is_boolean())
            return fail("/debugBreaks", "expected true or false");
        read.debugBreaks = breaks->get<bool>();
    }
    // The store may be absent in any format, and the recording then has no starting saves. When it
    // is present, equal lengths are checked first, because the loop uses one index for both lists.
    if (json.contains("store"))
    {
        const Engine::Json& store = json["store"];
        if (!store.is_object() || !store.contains("keys") || !store.contains("values") ||
            !store["keys"].is_array() || !store["values"].is_array() ||
            store["keys"].size() != store["values"].size())
            return fail("/store", "expected \"keys\" and \"values\" of one length");
        for (size_t index = 0; index < store["keys"].size(); ++index)
        {
            if (!store["keys"][index].is_string())
                return fail("/store/keys/" + std::to_string(index), "expected a key");
            if (!store["values"][index].is_string())
                return fail("/store/values/" + std::to_string(index), "expected a text");
            read.store.emplace_back(store["keys"][index].get<std::string>(),
                                    store["values"][index].get<std::string>());
        }
    }
    if (!json.contains("events") || !json["events"].is_array())
        return fail("/events", "expected a list of input events");
    // Carried from event to event, so ReadEvent can check the order without seeing the rest of the
    // list.
    std::int64_t lastFrame = 0;
    for (size_t index = 0; index < json["events"].size(); ++index)
    {
        Entry entry;
        const EventProblem wrong = ReadEvent(json["events"][index], lastFrame, entry);
        if (!wrong.reason.empty())
        {
            const std::string event = "/events/" + std::to_string(index);
            // A bad key code in the fourth event gives the pointer /events/3/key, as the index
            // counts from 0.
            return fail(wrong.field.empty() ? event : event + "/" + wrong.field, wrong.reason);
        }
        lastFrame = entry.frame;
        read.events.push_back(std::move(entry));
    }
    recording = std::move(read);
    return true;
}

} // namespace Quillmark
