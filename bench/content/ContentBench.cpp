// Content loading, records and the preference store.
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/records/Records.h"
#include "engine/reflection/Reflect.h"
#include "engine/world/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

using namespace Engine;

// Its target field makes loading resolve an object id as well as read plain values.
class BenchMover : public Component
{
    ENGINE_COMPONENT(BenchMover, Component)

public:
    float speed = 1.0f;
    int32_t steps = 0;
    Vector3 direction;
    Ref<GameObject> target;
    static void Reflect(TypeBuilder<BenchMover>& type)
    {
        // The JSON written below finds the component by this name and its values by the field
        // names, so a rename here must be repeated in WriteBigScene and in the template text.
        type.Name("Bench.Mover")
            .Field("speed", &BenchMover::speed)
            .Field("steps", &BenchMover::steps)
            .Field("direction", &BenchMover::direction)
            .Field("target", &BenchMover::target);
    }
};

// Covers a string and a colour; the JSON gives the colour as an object with r, g, b and a, but a
// vector as an array.
class BenchLabel : public Component
{
    ENGINE_COMPONENT(BenchLabel, Component)

public:
    std::string text;
    Color color;
    static void Reflect(TypeBuilder<BenchLabel>& type)
    {
        type.Name("Bench.Label").Field("text", &BenchLabel::text).Field("color", &BenchLabel::color);
    }
};

class BenchHealth : public Component
{
    ENGINE_COMPONENT(BenchHealth, Component)

public:
    double health = 100.0;
    // None of the JSON written here sets this field.
    bool invulnerable = false;
    std::vector<int32_t> drops;
    static void Reflect(TypeBuilder<BenchHealth>& type)
    {
        type.Name("Bench.Health")
            .Field("health", &BenchHealth::health)
            .Field("invulnerable", &BenchHealth::invulnerable)
            .Field("drops", &BenchHealth::drops);
    }
};

// Each call makes a new directory, which matters because the library may run a benchmark function
// several times to settle on an iteration count. The caller removes the directory.
std::filesystem::path MakeTempDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer, and pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::abort();
    }
    return pattern;
}

// A scene of `count` objects (a tenth of them children of the one before), each with three
// components, one referring to another object.
void WriteBigScene(const std::filesystem::path& root, int count)
{
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the list is written out before
    // anything loads it.
    std::ofstream(root / "scenes.json") << R"({"scenes": ["Big"]})";
    std::ofstream scene(root / "scenes" / "Big.scene.json");
    scene << R"({"objects": [)";
    for (int i = 0; i < count; ++i)
    {
        // The comma goes before every object but the first, as JSON allows none after the last.
        // Targets point both ways through the file: with 1000 objects, object 0 refers to o3,
        // which comes later, and object 143 to o4 (1004 % 1000), which comes earlier.
        scene << (i == 0 ? "" : ",") << R"({"id": "o)" << i << R"(", "name": "Object )" << i
              << R"(", "tag": "Enemy", "layer": 3, "transform": {"position": [)" << i
              << R"(, 0, 2], "rotation": [0, 90, 0]},
               "components": [
                 {"type": "Bench.Mover", "speed": 2.5, "steps": )"
              << i << R"(, "direction": [0, 0, 1], "target": {"ref": "o)" << (i * 7 + 3) % count << R"("}},
                 {"type": "Bench.Label", "text": "label )"
              << i << R"(", "color": {"r": 1, "g": 0.5, "b": 0, "a": 1}},
                 {"type": "Bench.Health", "health": 250.5, "drops": [1, 2, 3]}]})";
    }
    scene << "]}";
}

// Writes the scene once, then times LoadScene on it again and again in the same world.
void BM_LoadScene1000Objects3Components(benchmark::State& state)
{
    // Types are registered before loading, because the scene file names its components by their
    // registered strings.
    RegisterTypes<BenchMover, BenchLabel, BenchHealth>();
    Log::SetConsoleEnabled(false);
    std::filesystem::path root = MakeTempDirectory();
    WriteBigScene(root, 1000);
    World world;
    // The content root and the scene provider must both be in place before the first LoadScene.
    Resources::SetContentRoot(ContentRoot(root, "content"));
    SceneContent::InstallSceneProvider(world);
    for (auto _ : state)
    {
        // A single load: the previous copy of the scene goes at the end of the frame, outside the
        // timed part.
        Scene* scene = world.GetSceneManager().LoadScene("Big");
        benchmark::DoNotOptimize(scene);
        // WriteBigScene puts every object at the top level, so a complete load has 1000 roots.
        // Without this check a failed load would count as a very fast one.
        if (scene == nullptr || scene->GetRootCount() != 1000)
        {
            state.SkipWithError("scene did not load");
            // SkipWithError only marks the run as failed; leaving the loop is up to the code.
            break;
        }
        state.PauseTiming();
        world.Step();
        state.ResumeTiming();
    }
    // The root is set through a static call and outlasts this function, so it is reset before the
    // directory it names is deleted.
    Resources::SetContentRoot(ContentRoot());
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScene1000Objects3Components)->Unit(benchmark::kMillisecond);

// The same thousand objects as a hundred instances of one template of ten (a root and nine
// children, three components each, overrides on two of them): every instance is read from the
// template's file in place.
void BM_LoadScene100InstancesOfATemplateOf10(benchmark::State& state)
{
    RegisterTypes<BenchMover, BenchLabel, BenchHealth>();
    Log::SetConsoleEnabled(false);
    std::filesystem::path root = MakeTempDirectory();
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "Props");
    std::ofstream(root / "scenes.json") << R"({"scenes": ["Big"]})";
    {
        // The inner block closes the stream, so the template is fully written before the scene
        // that uses it is loaded.
        std::ofstream crate(root / "Props" / "Crate.object.json");
        // Gives the mover the id m followed by i, so an override can pick out a single component.
        // Every mover targets part0, the template's first child.
        auto components = [](int i)
        {
            return R"("components": [{"type": "Bench.Mover", "id": "m)" + std::to_string(i) +
                   R"(", "speed": 2.5, "direction": [0, 0, 1], "target": {"ref": "part0"}},
                 {"type": "Bench.Label", "text": "label", "color": {"r": 1, "g": 0.5, "b": 0, "a": 1}},
                 {"type": "Bench.Health", "health": 250.5, "drops": [1, 2, 3]}])";
        };
        crate << R"({"id": "root", "name": "Crate", "transform": {"position": [0, 1, 0]}, )" << components(0)
              << R"(, "children": [)";
        for (int i = 1; i < 10; ++i)
        {
            // Part numbers run one behind mover numbers, because m0 belongs to the root: the first
            // child is part0 with m1, the last part8 with m9.
            crate << (i == 1 ? "" : ",") << R"({"id": "part)" << i - 1 << R"(", "name": "Part", )"
                  << components(i) << "}";
        }
        crate << "]}";
    }
    {
        std::ofstream scene(root / "scenes" / "Big.scene.json");
        scene << R"({"objects": [)";
        for (int i = 0; i < 100; ++i)
        {
            // Each instance overrides two things: the root's mover gets speed 4 in place of 2.5,
            // and part3, the fourth child, is made inactive.
            scene << (i == 0 ? "" : ",") << R"({"id": "c)" << i
                  << R"(", "template": "Props/Crate", "transform": {"position": [)" << i
                  << R"(, 0, 0]}, "overrides": [{"target": "m0", "fields": {"speed": 4}},
                      {"target": "part3", "active": false}]})";
        }
        scene << "]}";
    }
    World world;
    Resources::SetContentRoot(ContentRoot(root, "content"));
    SceneContent::InstallSceneProvider(world);
    for (auto _ : state)
    {
        Scene* scene = world.GetSceneManager().LoadScene("Big");
        benchmark::DoNotOptimize(scene);
        // Only the instances' own roots count here; the other 900 objects are children below them.
        if (scene == nullptr || scene->GetRootCount() != 100)
        {
            state.SkipWithError("scene did not load");
            break;
        }
        state.PauseTiming();
        world.Step();
        state.ResumeTiming();
    }
    Resources::SetContentRoot(ContentRoot());
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScene100InstancesOfATemplateOf10)->Unit(benchmark::kMillisecond);

// One pass is 1000 SetString calls and a single Save, so the figure covers both together.
void BM_PreferencesSetString1000ThenSave(benchmark::State& state)
{
    std::filesystem::path root = MakeTempDirectory();
    auto opened = SqlitePreferenceStore::Open(root / "prefs.sqlite3");
    if (!opened.store)
    {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const std::string value(200, 'v');
    // Added to the end of each value so that every pass stores text that differs from the last
    // one. The keys repeat, so the store stays at 1000 entries however many passes run.
    int generation = 0;
    for (auto _ : state)
    {
        ++generation;
        for (int i = 0; i < 1000; ++i)
        {
            opened.store->SetString("gamedata:00:key" + std::to_string(i),
                                    value + std::to_string(generation));
        }
        // A failed save ends the run, as its time would say nothing about writing.
        if (!opened.store->Save())
        {
            state.SkipWithError("save failed");
            break;
        }
    }
    // Destroys the store before its directory is removed, so the database file is not deleted
    // while the store still exists.
    opened.store.reset();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_PreferencesSetString1000ThenSave)->Unit(benchmark::kMillisecond);

// Used in Record50 as a plain field, a list element and a map value, so nested records are covered
// in all three places.
struct Nested
{
    int32_t uuid = 7;
    float amount = 1.5f;
    static void Reflect(TypeBuilder<Nested>& type)
    {
        type.Name("Bench.Nested").Field("uuid", &Nested::uuid).Field("amount", &Nested::amount);
    }
};

// Fifty fields of the kinds save records hold.
struct Record50
{
    int32_t i0 = 1, i1 = 2, i2 = 3, i3 = 4, i4 = 5, i5 = 6, i6 = 7, i7 = 8, i8 = 9, i9 = 10;
    // Mixes values that binary floats hold exactly, such as 0.5 and 1.25, with ones they can only
    // approximate, such as 0.1.
    float f0 = 0.1f, f1 = 0.2f, f2 = 0.3f, f3 = 0.4f, f4 = 0.5f, f5 = 1.25f, f6 = 2.5f, f7 = 3.75f,
          f8 = 100.0f, f9 = 1e-3f;
    // The thirds need many digits as text while 0.5 needs one, so the cost of formatting numbers
    // varies.
    double d0 = 1.0 / 3, d1 = 2.0 / 3, d2 = 1e10, d3 = 12345.678, d4 = 0.5;
    bool b0 = true, b1 = false, b2 = true, b3 = false, b4 = true;
    std::string s0 = "inventory", s1 = "quest:main:01", s2 = "Sword of the Morning", s3 = "2026-01-01 12:00",
                s4 = "player";
    Vector3 v0{1, 2, 3}, v1{-4.5f, 0, 2}, v2{0.25f, 0.5f, 0.75f};
    Quaternion q0{0, 0.70710677f, 0, 0.70710677f}, q1;
    Color c0{1, 0.5f, 0.25f, 1};
    std::vector<int32_t> l0{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::string> l1{"a", "bb", "ccc"};
    Nested n0, n1;
    std::vector<Nested> l2{Nested{}, Nested{}, Nested{}};
    // Empty by default; MakeRecord fills it.
    OrderedMap<int32_t, Nested> m0;
    std::array<float, 4> a0{1, 2, 3, 4};
    // 1099511627776, too large for 32 bits.
    int64_t big = 1LL << 40;
    // Above 127, so it would not fit a signed byte.
    uint8_t small = 200;

    static void Reflect(TypeBuilder<Record50>& type)
    {
        // Members are described one by one, so a new one needs its own line here. The list has
        // exactly fifty entries, the number in the benchmark names.
        type.Name("Bench.Record50")
            .Field("i0", &Record50::i0)
            .Field("i1", &Record50::i1)
            .Field("i2", &Record50::i2)
            .Field("i3", &Record50::i3)
            .Field("i4", &Record50::i4)
            .Field("i5", &Record50::i5)
            .Field("i6", &Record50::i6)
            .Field("i7", &Record50::i7)
            .Field("i8", &Record50::i8)
            .Field("i9", &Record50::i9)
            .Field("f0", &Record50::f0)
            .Field("f1", &Record50::f1)
            .Field("f2", &Record50::f2)
            .Field("f3", &Record50::f3)
            .Field("f4", &Record50::f4)
            .Field("f5", &Record50::f5)
            .Field("f6", &Record50::f6)
            .Field("f7", &Record50::f7)
            .Field("f8", &Record50::f8)
            .Field("f9", &Record50::f9)
            .Field("d0", &Record50::d0)
            .Field("d1", &Record50::d1)
            .Field("d2", &Record50::d2)
            .Field("d3", &Record50::d3)
            .Field("d4", &Record50::d4)
            .Field("b0", &Record50::b0)
            .Field("b1", &Record50::b1)
            .Field("b2", &Record50::b2)
            .Field("b3", &Record50::b3)
            .Field("b4", &Record50::b4)
            .Field("s0", &Record50::s0)
            .Field("s1", &Record50::s1)
            .Field("s2", &Record50::s2)
            .Field("s3", &Record50::s3)
            .Field("s4", &Record50::s4)
            .Field("v0", &Record50::v0)
            .Field("v1", &Record50::v1)
            .Field("v2", &Record50::v2)
            .Field("q0", &Record50::q0)
            .Field("q1", &Record50::q1)
            .Field("c0", &Record50::c0)
            .Field("l0", &Record50::l0)
            .Field("l1", &Record50::l1)
            .Field("n0", &Record50::n0)
            .Field("n1", &Record50::n1)
            .Field("l2", &Record50::l2)
            .Field("m0", &Record50::m0)
            .Field("a0", &Record50::a0)
            .Field("big", &Record50::big)
            .Field("small", &Record50::small);
    }
};

// Starts from the default values and adds five map entries, so the writing and reading benchmarks
// work on the same data.
Record50 MakeRecord()
{
    Record50 record;
    for (int32_t i = 0; i < 5; ++i)
    {
        // The keys are 0, 11, 22, 33 and 44; i = 3 stores uuid 3 and amount 1.5 under key 33.
        record.m0.insert_or_assign(i * 11, Nested{i, i * 0.5f});
    }
    return record;
}

// The record is built once, but each pass creates and frees its own string, so that is part of the
// time.
void BM_RecordWrite50Fields(benchmark::State& state)
{
    Record50 record = MakeRecord();
    for (auto _ : state)
    {
        std::string text = Records::Write(record);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RecordWrite50Fields)->Unit(benchmark::kMicrosecond);

// The text is written once before the loop, so no writing is timed.
void BM_RecordRead50Fields(benchmark::State& state)
{
    const std::string text = Records::Write(MakeRecord());
    for (auto _ : state)
    {
        // A new record each pass keeps earlier results out of the read. Its construction, with
        // default strings and lists, is inside the timed part.
        Record50 record;
        auto result = Records::Read(text, record);
        benchmark::DoNotOptimize(result);
        // Stops at the first failed read, as a parse that gave up early would look fast.
        if (!result.ok)
        {
            state.SkipWithError(result.error.c_str());
            break;
        }
    }
    // Reports the length of the text beside the time, so a slower read can be told apart from a
    // longer record.
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RecordRead50Fields)->Unit(benchmark::kMicrosecond);

} // namespace
