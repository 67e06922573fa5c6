// The save-record reader: any text is read whole or refused whole, and a record that was read
// writes out to a text that reads back to the same record.
#include "bignum/BigNumber.h"
#include "engine/records/Records.h"
#include "engine/reflection/Reflect.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Record holds this type both in a vector and as the value of an ordered map, so one input can
// reach its fields by two container routes.
struct Slot
{
    int32_t uuid = 0;
    BigNumber price;
    Engine::Vector3 offset;
    static void Reflect(Engine::TypeBuilder<Slot>& type)
    {
        type.Name("Fuzz.Slot")
            .Field("uuid", &Slot::uuid)
            .Field("price", &Slot::price)
            .Field("offset", &Slot::offset);
    }
};

struct Effect
{
    // Record::effect owns its object through a pointer to Effect, so deleting a Burn held there is
    // only defined because this destructor is virtual.
    virtual ~Effect() = default;
    std::string label;
    static void Reflect(Engine::TypeBuilder<Effect>& type)
    {
        type.Name("Fuzz.Effect").Field("label", &Effect::label);
    }
};

struct Burn : Effect
{
    float perSecond = 1.0f;
    static void Reflect(Engine::TypeBuilder<Burn>& type)
    {
        // Only perSecond is listed here; label belongs to Effect's own description, which Base
        // ties in.
        type.Name("Fuzz.Burn").Base<Effect>().Field("perSecond", &Burn::perSecond);
    }
};

// A save record with a field of every kind the game's records use.
struct Record
{
    bool flag = false;
    int32_t level = 1;
    int64_t seconds = 0;
    uint8_t small = 0;
    float speed = 0.5f;
    double precise = 0.25;
    std::string name;
    BigNumber power;
    std::vector<BigNumber> prices;
    Engine::Vector2 stick;
    Engine::Quaternion rotation;
    Engine::Color tint;
    Engine::AnimationCurve curve;
    std::vector<int32_t> items;
    // The braces zero the three floats; without them a fresh Record would start with indeterminate
    // weights.
    std::array<float, 3> weights{};
    std::vector<Slot> slots;
    std::unique_ptr<Effect> effect;
    Engine::OrderedMap<int32_t, Slot> containers;
    std::map<std::string, int32_t> counters;

    static void Reflect(Engine::TypeBuilder<Record>& type)
    {
        // The entry point passes this same string to ReadNamed, so the two must change together.
        type.Name("Fuzz.Record")
            .Field("flag", &Record::flag)
            .Field("level", &Record::level)
            .Field("seconds", &Record::seconds)
            .Field("small", &Record::small)
            .Field("speed", &Record::speed)
            .Field("precise", &Record::precise)
            .Field("name", &Record::name)
            .Field("power", &Record::power)
            .Field("prices", &Record::prices)
            .Field("stick", &Record::stick)
            .Field("rotation", &Record::rotation)
            .Field("tint", &Record::tint)
            .Field("curve", &Record::curve)
            .Field("items", &Record::items)
            .Field("weights", &Record::weights)
            .Field("slots", &Record::slots)
            .Field("effect", &Record::effect)
            .Field("containers", &Record::containers)
            .Field("counters", &Record::counters);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fuzzer calls this function many times in one process; a static initialiser runs on the
    // first call only, so the types are registered once and before any read.
    static const bool registered = []
    {
        Engine::RegisterTypes<Slot, Effect, Burn, Record>();
        return true;
    }();
    (void)registered;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Record record;
    if (Engine::Records::Read(text, record))
    {
        const std::string written = Engine::Records::Write(record);
        Record again;
        // The second text is compared with the first, not with the input, so an input that differs
        // from the written form only in layout does not abort. The second write runs only if the
        // read succeeded.
        if (!Engine::Records::Read(written, again) || Engine::Records::Write(again) != written)
        {
            std::abort();
        }
    }
    // This runs for refused inputs too, so both ways of reading see every text.
    Engine::RecordReadResult result;
    if (void* named = Engine::Records::ReadNamed(text, "Fuzz.Record", result))
    {
        // The pointer is untyped and cannot go to delete, so the record is destroyed through
        // Record's type description.
        Engine::TypeOf<Record>().Destroy(named);
    }
    return 0;
}
