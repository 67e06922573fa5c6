/*
 * Tests how reflected C++ values become JSON text and come back. The small structs describe their
 * fields to a TypeBuilder; Records::Write follows those descriptions to produce text, and
 * Records::Read, ReadNew and ReadNamed follow them the other way, reporting failures as a path and
 * a reason. Several round trips are judged by writing the copy again and comparing texts. Type
 * descriptions live in one registry shared by the tests, so a type must be registered before a
 * text or a lookup names it. The later parts check JsonParser against Json::parse and the
 * BigNumber class as a record field.
 */
#include "engine/records/Records.h"
#include "engine/reflection/Reflect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace Engine
{
namespace
{

// Shaped like the large-number type: a double coefficient and a 32-bit magnitude.
struct Big
{
    // There is no Reflect here: the pair of members is enough for the field to be classed as
    // ValueKind::BigNumber, which the kinds test below expects for Everything::power.
    double coefficient = 0.0;
    int32_t magnitude = 0;
};

// The gap between 0 and 3 makes the stored form visible: Angry is written as its number 3, where
// its position among the names would be 1.
enum class Mood : int8_t
{
    Calm = 0,
    Angry = 3
};

// date starts empty, which is what a map entry gets when its key has no matching value in the
// text. The type is not in the registrar below, so tests that look it up by name call
// TypeOf<Profile>() first.
struct Profile
{
    std::string date;
    static void Reflect(TypeBuilder<Profile>& type)
    {
        type.Name("Tests.Profile").Field("date", &Profile::date);
    }
};

struct Shape
{
    virtual ~Shape() = default;
    std::string label = "shape";
    static void Reflect(TypeBuilder<Shape>& type) { type.Name("Tests.Shape").Field("label", &Shape::label); }
};

// Base<Shape>() brings in the inherited label ahead of radius, so a Circle is written as type,
// label, radius.
struct Circle : Shape
{
    float radius = 1.0f;
    static void Reflect(TypeBuilder<Circle>& type)
    {
        type.Name("Tests.Circle").Base<Shape>().Field("radius", &Circle::radius);
    }
};

// Registered and polymorphic yet outside the Shape family, so that naming it in a shape field
// reaches the "not derived" check and not the "unknown type" one.
struct Unrelated
{
    virtual ~Unrelated() = default;
    int x = 0;
    static void Reflect(TypeBuilder<Unrelated>& type)
    {
        type.Name("Tests.Unrelated").Field("x", &Unrelated::x);
    }
};

struct Inner
{
    int32_t count = 5;
    Vector3 offset{1.0f, 2.0f, 3.0f};
    static void Reflect(TypeBuilder<Inner>& type)
    {
        type.Name("Tests.Inner").Field("count", &Inner::count).Field("offset", &Inner::offset);
    }
};

// One field of every kind a record can hold.
struct Everything
{
    bool flag = true;
    int32_t level = 7;
    int64_t big = 1LL << 40;
    uint8_t small = 200;
    float speed = 0.1f;
    double precise = 1.0 / 3.0;
    std::string name = "Ada \"the\" hero\n";
    Mood mood = Mood::Angry;
    Vector2 v2{1.5f, -2.0f};
    Vector3 v3{0.0f, 1.0f, 0.25f};
    Vector4 v4{1, 2, 3, 4};
    Quaternion rotation{0.0f, 0.70710677f, 0.0f, 0.70710677f};
    Color tint{1.0f, 0.5f, 0.25f, 0.75f};
    Rect area{1, 2, 30, 40};
    Big power{12.5, 3};
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 2);
    std::vector<int32_t> numbers{3, 1, 2};
    std::vector<bool> switches{true, false, true};
    std::array<float, 3> weights{0.5f, 0.25f, 0.125f};
    Inner inner;
    std::vector<Inner> inners{Inner{}, Inner{9, Vector3{}}};
    std::unique_ptr<Shape> shape = std::make_unique<Circle>();
    std::unique_ptr<Shape> noShape;
    // Keeps the order of insertion, unlike the std::map below, which sorts by key; the two
    // together show that writing follows the container's own iteration order.
    OrderedMap<int32_t, Profile> profiles;
    std::map<std::string, int32_t> scores{{"b", 2}, {"a", 1}};

    static void Reflect(TypeBuilder<Everything>& type)
    {
        // The order of these calls is the order of members in the text, and the kinds test lists
        // the same sequence, so a new field has to be added to those expectations too.
        type.Name("Tests.Everything")
            .Field("flag", &Everything::flag)
            .Field("level", &Everything::level)
            .Field("big", &Everything::big)
            .Field("small", &Everything::small)
            .Field("speed", &Everything::speed)
            .Field("precise", &Everything::precise)
            .Field("name", &Everything::name)
            .Field("mood", &Everything::mood)
            .Field("v2", &Everything::v2)
            .Field("v3", &Everything::v3)
            .Field("v4", &Everything::v4)
            .Field("rotation", &Everything::rotation)
            .Field("tint", &Everything::tint)
            .Field("area", &Everything::area)
            .Field("power", &Everything::power)
            .Field("curve", &Everything::curve)
            .Field("numbers", &Everything::numbers)
            .Field("switches", &Everything::switches)
            .Field("weights", &Everything::weights)
            .Field("inner", &Everything::inner)
            .Field("inners", &Everything::inners)
            .Field("shape", &Everything::shape)
            .Field("noShape", &Everything::noShape)
            .Field("profiles", &Everything::profiles)
            .Field("scores", &Everything::scores);
    }
};

struct Floats
{
    float f = 0.0f;
    double d = 0.0;
    Vector3 v;
    Big b;
    static void Reflect(TypeBuilder<Floats>& type)
    {
        type.Name("Tests.Floats")
            .Field("f", &Floats::f)
            .Field("d", &Floats::d)
            .Field("v", &Floats::v)
            .Field("b", &Floats::b);
    }
};

// Types found by name must be registered before a text names them.
const Registrar<Circle, Unrelated> registrar;

TEST(Records, FieldsAreWrittenInDeclarationOrderWithTheirShapes)
{
    Everything value;
    value.profiles.insert_or_assign(3, Profile{"today"});
    value.profiles.insert_or_assign(1, Profile{"yesterday"});
    // The whole text is compared, so order, number format and nesting are fixed at once. Whole
    // floats lose their decimal point: -2.0f gives -2. The linear curve from (0,0) to (1,2) has
    // slope 2, which appears as the first key's outTangent and the second key's inTangent.
    EXPECT_EQ(
        Records::Write(value),
        R"({"flag":true,"level":7,"big":1099511627776,"small":200,"speed":0.1,"precise":0.3333333333333333,)"
        R"("name":"Ada \"the\" hero\n","mood":3,"v2":{"x":1.5,"y":-2},"v3":{"x":0,"y":1,"z":0.25},)"
        R"("v4":{"x":1,"y":2,"z":3,"w":4},"rotation":{"x":0,"y":0.70710677,"z":0,"w":0.70710677},)"
        R"("tint":{"r":1,"g":0.5,"b":0.25,"a":0.75},"area":{"x":1,"y":2,"width":30,"height":40},)"
        R"("power":{"coefficient":12.5,"magnitude":3},)"
        R"("curve":{"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2},)"
        R"({"time":1,"value":2,"inTangent":2,"outTangent":0}]},)"
        R"("numbers":[3,1,2],"switches":[true,false,true],"weights":[0.5,0.25,0.125],)"
        R"("inner":{"count":5,"offset":{"x":1,"y":2,"z":3}},)"
        R"("inners":[{"count":5,"offset":{"x":1,"y":2,"z":3}},{"count":9,"offset":{"x":0,"y":0,"z":0}}],)"
        R"("shape":{"type":"Tests.Circle","label":"shape","radius":1},"noShape":null,)"
        R"("profiles":{"keys":[3,1],"values":[{"date":"today"},{"date":"yesterday"}]},)"
        R"("scores":{"keys":["a","b"],"values":[1,2]}})");
}

TEST(Records, EveryKindReadsBackToTheSameValue)
{
    Everything original;
    original.flag = false;
    original.level = -12;
    original.small = 3;
    original.speed = 1e-7f;
    original.precise = 6.02214076e23;
    original.name = "\xe2\x9c\x93 \t tab";
    original.mood = Mood::Calm;
    original.v3 = {-1e10f, 3.4028235e38f, 1.17549435e-38f};
    original.power = {999.999, -2};
    original.numbers = {};
    original.inners = {Inner{1, Vector3{4, 5, 6}}};
    auto circle = std::make_unique<Circle>();
    circle->label = "round";
    circle->radius = 2.5f;
    original.shape = std::move(circle);
    original.profiles.insert_or_assign(7, Profile{"a"});
    original.profiles.insert_or_assign(2, Profile{"b"});

    std::string text = Records::Write(original);
    Everything copy;
    copy.shape.reset();
    auto result = Records::Read(text, copy);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(Records::Write(copy), text);
    EXPECT_EQ(copy.level, -12);
    EXPECT_EQ(copy.speed, 1e-7f);
    EXPECT_EQ(copy.v3.y, 3.4028235e38f);
    EXPECT_EQ(copy.mood, Mood::Calm);
    // A radius of 2.5 and the label "round" differ from the defaults 1 and "shape", so a freshly
    // made Circle that ignored the text would fail here.
    ASSERT_NE(dynamic_cast<Circle*>(copy.shape.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Circle*>(copy.shape.get())->radius, 2.5f);
    EXPECT_EQ(copy.shape->label, "round");
    ASSERT_EQ(copy.profiles.size(), 2u);
    EXPECT_EQ(copy.profiles.begin()->first, 7); // enumeration order survives
    EXPECT_EQ(copy.curve.Evaluate(0.5f), 1.0f);
}

// A record as an earlier build stored it, with values other than the defaults everywhere: reading
// it back, through a value at hand or a new object of its type, writes the very same text.
TEST(Records, AStoredRecordReadsBackToTheSameText)
{
    // The name is an ordinary literal because it needs raw UTF-8 bytes: those are stored as they
    // are, while the control character 1 is stored as an escape. shape is null and noShape holds a
    // Circle, the reverse of the defaults, so neither field can pass by keeping its default.
    const std::string stored =
        R"({"flag":false,"level":-3,"big":-1099511627776,"small":17,"speed":1.25,"precise":0.1,)"
        "\"name\":\"Zo\xc3\xab \\\"q\\\"\\t\\\\ \\u0001 \xe2\x9c\x93 \xf0\x9f\x98\x80 end\","
        R"("mood":0,"v2":{"x":-1,"y":2.5},)"
        R"("v3":{"x":"Infinity","y":1e-07,"z":-0.5},"v4":{"x":4,"y":3,"z":2,"w":1},)"
        R"("rotation":{"x":0,"y":0,"z":0,"w":1},"tint":{"r":0,"g":0,"b":0,"a":1},)"
        R"("area":{"x":0,"y":0,"width":1,"height":2},"power":{"coefficient":1.5,"magnitude":-7},)"
        R"("curve":{"keys":[{"time":0,"value":1,"inTangent":0,"outTangent":0}]},)"
        R"("numbers":[],"switches":[false],"weights":[1,2,3],"inner":{"count":-1,"offset":{"x":0,"y":0,"z":0}},)"
        R"("inners":[],"shape":null,"noShape":{"type":"Tests.Circle","label":"later","radius":0.5},)"
        R"("profiles":{"keys":[9],"values":[{"date":"then"}]},"scores":{"keys":[],"values":[]}})";
    Everything value;
    RecordReadResult result = Records::Read(stored, value);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(value.name, "Zo\xc3\xab \"q\"\t\\ \x01 \xe2\x9c\x93 \xf0\x9f\x98\x80 end");
    EXPECT_EQ(value.v3.x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(value.shape, nullptr);
    EXPECT_EQ(Records::Write(value), stored);

    // ReadNew hands back an untyped object that belongs to the caller, and the matching TypeInfo
    // has to destroy it because a void pointer cannot be deleted with its type.
    void* made = Records::ReadNew(stored, TypeOf<Everything>(), result);
    ASSERT_NE(made, nullptr) << result.error;
    EXPECT_EQ(Records::Write(*static_cast<Everything*>(made)), stored);
    TypeOf<Everything>().Destroy(made);

    // Spaces, escapes where none were needed and members in another order read to the same values.
    const std::string spaced = R"({ "scores" : { "values" : [ ], "keys" : [ ] },
      "n\u0061me" : "Zo\u00eb \"q\"\t\\ \u0001 \u2713 \ud83d\ude00 end" })";
    // The second read goes onto an existing value: name and scores are spoiled first, and the text
    // gives just those two. The other fields must keep what stored put there, as the final
    // comparison shows, unlike the two-argument Read, which starts from defaults. The escaped
    // member name decodes to "name", and the values array comes before keys.
    Everything fromSpaced;
    ASSERT_TRUE(Records::Read(stored, fromSpaced));
    fromSpaced.name.clear();
    fromSpaced.scores = {{"x", 1}};
    result = Records::Read(spaced, ValueTypeOf<Everything>(), &fromSpaced);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(Records::Write(fromSpaced), stored);
}

TEST(Records, FloatsUseTheirShortestRoundTripText)
{
    // 16777217 cannot be held by a float and becomes 16777216, 1e-45f becomes the smallest
    // subnormal, and -0.0f tests the sign of zero.
    for (float value :
         {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-45f, std::numeric_limits<float>::max(), -0.0f, 123456.78f})
    {
        Floats in;
        in.f = value;
        in.d = static_cast<double>(value) * 3.0;
        Floats out;
        ASSERT_TRUE(Records::Read(Records::Write(in), out));
        // Bytes are compared because == would accept 0 for -0.
        EXPECT_EQ(std::memcmp(&in.f, &out.f, sizeof(float)), 0) << value;
        EXPECT_EQ(std::memcmp(&in.d, &out.d, sizeof(double)), 0) << value;
    }
    Floats tenth;
    tenth.f = 0.1f;
    EXPECT_NE(Records::Write(tenth).find("\"f\":0.1,"), std::string::npos) << Records::Write(tenth);
}

// A division by zero must not cost the player the whole record: non-finite values are written in
// a form the reader turns back into the same value, never as null.
TEST(Records, NonFiniteValuesSurviveTheRoundTrip)
{
    const float inf = std::numeric_limits<float>::infinity();
    Floats in;
    in.f = std::numeric_limits<float>::quiet_NaN();
    in.d = -std::numeric_limits<double>::infinity();
    in.v = {inf, -inf, std::numeric_limits<float>::quiet_NaN()};
    in.b = {std::numeric_limits<double>::infinity(), 2};
    std::string text = Records::Write(in);
    // JSON has no number for these values, so they are written as strings; a numeric field takes
    // these names back, while a string such as "fast" is refused.
    EXPECT_EQ(text, R"({"f":"NaN","d":"-Infinity","v":{"x":"Infinity","y":"-Infinity","z":"NaN"},)"
                    R"("b":{"coefficient":"Infinity","magnitude":2}})");
    EXPECT_EQ(text.find("null"), std::string::npos);
    Floats out;
    auto result = Records::Read(text, out);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(std::isnan(out.f));
    EXPECT_EQ(out.d, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(out.v.x, inf);
    EXPECT_EQ(out.v.y, -inf);
    EXPECT_TRUE(std::isnan(out.v.z));
    EXPECT_EQ(out.b.coefficient, std::numeric_limits<double>::infinity());
}

TEST(Records, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored)
{
    Everything value;
    value.level = 99; // replaced by the default, as reading makes a fresh record
    // "later" is not a field of the type and is skipped with its nested content. The text also
    // uses short forms: v3 as an array of three numbers and power as a plain number, which becomes
    // the coefficient.
    auto result = Records::Read(R"({"name":"Bo","later":{"field":[1,2]},"v3":[4,5,6],"power":2500})", value);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(value.name, "Bo");
    EXPECT_EQ(value.level, 7);
    EXPECT_EQ(value.v3, (Vector3{4, 5, 6}));
    EXPECT_EQ(value.power.coefficient, 2500.0);
    ASSERT_TRUE(value.shape);
    EXPECT_EQ(value.inners.size(), 2u);
}

TEST(Records, MapsRebuildPairByPair)
{
    struct Case
    {
        const char* text;
        std::vector<std::pair<int32_t, std::string>> expected;
    };
    // In the second case key 1 comes twice: the later value z wins, but the pair keeps its first
    // position. In the third, key 6 has no value and gets a default Profile with an empty date. An
    // object without keys gives an empty map.
    for (const Case& c : {
             Case{R"({"keys":[1,2],"values":[{"date":"x"},{"date":"y"}]})", {{1, "x"}, {2, "y"}}},
             Case{R"({"keys":[1,2,1],"values":[{"date":"x"},{"date":"y"},{"date":"z"}]})",
                  {{1, "z"}, {2, "y"}}},
             Case{R"({"keys":[5,6],"values":[{"date":"x"}]})", {{5, "x"}, {6, ""}}},
             Case{R"({})", {}},
         })
    {
        OrderedMap<int32_t, Profile> map;
        // The entry for 42 must be gone afterwards, so a read replaces the map and does not merge
        // into it.
        map.insert_or_assign(42, Profile{"stale"});
        auto result = Records::Read(c.text, map);
        ASSERT_TRUE(result) << c.text << ": " << result.error;
        std::vector<std::pair<int32_t, std::string>> actual;
        for (const auto& [key, profile] : map)
        {
            actual.emplace_back(key, profile.date);
        }
        EXPECT_EQ(actual, c.expected) << c.text;
    }
    OrderedMap<int32_t, Profile> empty;
    EXPECT_EQ(Records::Write(empty), R"({"keys":[],"values":[]})");
}

TEST(Records, BadTextsAreReportedAndLeaveTheValueAlone)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // Errors about well-formed JSON begin with the path to the offending element, list positions
    // counted from 0: /inners/1/count is the count of the second element. small is an unsigned
    // byte, so 300 exceeds its limit of 255. The column of a duplicate key is that of its opening
    // quote, 12 in the flat example.
    for (const Case& c : {
             Case{R"({"level":"high"})", "/level: expected an integer"},
             Case{R"({"level":2.5})", "/level: expected an integer"},
             Case{R"({"small":300})", "/small: integer out of range"},
             Case{R"({"flag":1})", "/flag: expected true or false"},
             Case{R"({"speed":null})", "/speed: expected a number"},
             Case{R"({"speed":"fast"})", "/speed: expected a number"},
             Case{R"({"name":5})", "/name: expected a string"},
             Case{R"({"v3":[1,2]})", "/v3: expected an array of 3 numbers or an object with x, y, z"},
             Case{R"({"v3":{"x":"a"}})", "/v3/x: expected a number"},
             Case{R"({"numbers":{"a":1}})", "/numbers: expected an array"},
             Case{R"({"numbers":[1,"two"]})", "/numbers/1: expected an integer"},
             Case{R"({"weights":[1,2,3,4]})", "/weights: expected at most 3 elements"},
             Case{R"({"inners":[{"count":1},{"count":true}]})", "/inners/1/count: expected an integer"},
             Case{R"({"inner":[]})", "/inner: expected an object"},
             Case{R"({"shape":{"radius":1}})", "/shape: missing type"},
             Case{R"({"shape":{"type":"Tests.Square"}})", "/shape/type: unknown type Tests.Square"},
             Case{R"({"shape":{"type":"Tests.Unrelated"}})",
                  "/shape/type: Tests.Unrelated is not derived from Tests.Shape"},
             Case{R"({"shape":{"type":"Tests.Circle","radius":"big"}})", "/shape/radius: expected a number"},
             Case{R"({"profiles":{"keys":["one"],"values":[]}})", "/profiles/keys/0: expected an integer"},
             Case{R"({"profiles":{"keys":1}})", "/profiles/keys: expected an array"},
             Case{R"({"power":{"coefficient":1,"magnitude":1.5}})", "/power/magnitude: expected an integer"},
             Case{R"({"curve":5})", "/curve: expected a list of keys or an object with keys"},
             Case{R"([1,2])", "/: expected an object"},
             Case{R"({"level":1)", "not valid JSON: "},
             // Which of the two would win depends on the reader, so neither does.
             Case{R"({"level":1,"level":2})", R"(not valid JSON: line 1, column 12: duplicate key "level")"},
             Case{R"({"inners":[{"count":1,"count":1}]})",
                  "not valid JSON: line 1, column 23: duplicate key"},
             Case{"", "not valid JSON: "},
         })
    {
        Everything value;
        // 1234 is neither the default 7 nor a number from the cases, so the last check catches
        // both a reset and a partial read, such as taking level 1 before the duplicate is met.
        value.level = 1234;
        auto result = Records::Read(c.text, value);
        EXPECT_FALSE(result) << c.text;
        // rfind from position 0 matches a prefix, so entries that stop at "not valid JSON: " leave
        // the parser's own wording open.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << c.text << " gave " << result.error;
        EXPECT_EQ(value.level, 1234) << c.text;
    }
}

TEST(Records, TextThatIsNotUtf8StillGivesAReadableRecord)
{
    // The literal is split because a hex escape takes in following hex digits, and "a" is one. The
    // last two bytes begin a three-byte sequence that is cut short.
    Profile profile{std::string("Ad\xff\xfe") + "a" + "\xe2\x9c"};
    Profile back;
    std::string text = Records::Write(profile);
    auto result = Records::Read(text, back);
    ASSERT_TRUE(result) << result.error;
    // Each of the four bad bytes becomes its own U+FFFD (ef bf bd), the truncated pair included,
    // so the text is valid UTF-8 and the good letters keep their order.
    EXPECT_EQ(back.date, "Ad\xef\xbf\xbd\xef\xbf\xbd"
                         "a\xef\xbf\xbd\xef\xbf\xbd");
}

// Strings go over in runs of plain characters; a character that needs escaping at any place in
// or across those runs is still escaped, and the text reads back the same.
TEST(Records, EveryCharacterIsEscapedWhereverItStands)
{
    struct Special
    {
        std::string raw;
        std::string escaped;
    };
    const Special specials[] = {{"\"", "\\\""},
                                {"\\", "\\\\"},
                                {"\n", "\\n"},
                                {std::string(1, '\x01'), "\\u0001"},
                                {"\x7f", "\x7f"},
                                {"\xc3\xa9", "\xc3\xa9"},
                                {"\xff", "\xef\xbf\xbd"},
                                {" ", " "}};
    for (const Special& special : specials)
    {
        // Seventeen plain characters surround the special one, which moves through the eighteen
        // possible places. With at = 2 and a quote, the input is "aa", the quote, then fifteen
        // b's.
        for (size_t at = 0; at <= 17; ++at)
        {
            std::string raw = std::string(at, 'a') + special.raw + std::string(17 - at, 'b');
            std::string expected =
                "\"" + std::string(at, 'a') + special.escaped + std::string(17 - at, 'b') + "\"";
            std::string written;
            JsonWriter::AppendEscaped(written, raw);
            EXPECT_EQ(written, expected) << "at " << at;
        }
    }
}

TEST(Records, ReadNamedMakesTheRegisteredType)
{
    // The call registers the type on first use; ReadNamed can find just what the registry already
    // knows.
    TypeOf<Profile>();
    RecordReadResult result;
    void* object = Records::ReadNamed(R"({"date":"now"})", "Tests.Profile", result);
    ASSERT_TRUE(result) << result.error;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<Profile*>(object)->date, "now");
    TypeOf<Profile>().Destroy(object);
    EXPECT_EQ(Records::ReadNamed("{}", "Tests.Nothing", result), nullptr);
    EXPECT_EQ(result.error, "no record type named Tests.Nothing");
    // A failed read returns null, so there is nothing for the caller to destroy, and the reused
    // result carries the new error.
    EXPECT_EQ(Records::ReadNamed(R"({"date":3})", "Tests.Profile", result), nullptr);
    EXPECT_EQ(result.error, "/date: expected a string");
}

TEST(Reflection, TypesListFieldsInDeclarationOrderBasesFirst)
{
    const TypeInfo& circle = TypeOf<Circle>();
    EXPECT_EQ(TypeRegistry::Instance().Find("Tests.Circle"), &circle);
    EXPECT_EQ(TypeRegistry::Instance().Find(std::type_index(typeid(Circle))), &circle);
    ASSERT_EQ(circle.Fields().size(), 2u);
    EXPECT_EQ(circle.Fields()[0].name, "label");
    EXPECT_EQ(circle.Fields()[1].name, "radius");
    EXPECT_EQ(circle.Fields()[1].type->kind, ValueKind::Float);
    EXPECT_TRUE(circle.IsA(TypeOf<Shape>()));
    EXPECT_FALSE(TypeOf<Shape>().IsA(circle));

    std::vector<std::pair<std::string, ValueKind>> kinds;
    for (const FieldInfo& field : TypeOf<Everything>().Fields())
    {
        kinds.emplace_back(field.name, field.type->kind);
    }
    using K = ValueKind;
    // Integer covers int32_t, int64_t and uint8_t alike, so width and sign are not part of the
    // kind. std::array is Array while the vectors are List, and the two map classes share Map.
    std::vector<std::pair<std::string, ValueKind>> expected = {
        {"flag", K::Bool},         {"level", K::Integer},       {"big", K::Integer},
        {"small", K::Integer},     {"speed", K::Float},         {"precise", K::Double},
        {"name", K::String},       {"mood", K::Enum},           {"v2", K::FloatStruct},
        {"v3", K::FloatStruct},    {"v4", K::FloatStruct},      {"rotation", K::FloatStruct},
        {"tint", K::FloatStruct},  {"area", K::FloatStruct},    {"power", K::BigNumber},
        {"curve", K::Curve},       {"numbers", K::List},        {"switches", K::List},
        {"weights", K::Array},     {"inner", K::Record},        {"inners", K::List},
        {"shape", K::Polymorphic}, {"noShape", K::Polymorphic}, {"profiles", K::Map},
        {"scores", K::Map}};
    EXPECT_EQ(kinds, expected);
}

// Inherits Shape's Reflect, which describes Shape and not Square, so the registry has no entry for
// this class.
struct Square : Shape
{
    float side = 1.0f; // never registered
};

// The field's declared type is known but the object's real class is not. Write throws and does not
// fall back to the fields of Shape, which would lose side without notice.
TEST(Records, WritingAValueOfAnUnregisteredTypeIsAProgrammingError)
{
    Everything value;
    value.shape = std::make_unique<Square>();
    EXPECT_THROW(Records::Write(value), std::logic_error);
}

struct Clash
{
    int a = 0;
    static void Reflect(TypeBuilder<Clash>& type) { type.Name("Tests.Profile").Field("a", &Clash::a); }
};

TEST(Reflection, TwoTypesCannotShareAName)
{
    // Profile has to be in the registry first, or Clash would take the name and its own
    // registration would not throw.
    TypeOf<Profile>();
    EXPECT_THROW(TypeOf<Clash>(), std::logic_error);
}

// children holds the type itself, so its description is needed while it is still being built. The
// member is legal because std::vector may be declared with an incomplete element type.
struct TreeNode
{
    std::string label;
    std::vector<TreeNode> children;
    static void Reflect(TypeBuilder<TreeNode>& type)
    {
        type.Name("Tests.TreeNode").Field("label", &TreeNode::label).Field("children", &TreeNode::children);
    }
};

TEST(Reflection, RecordsMayContainThemselves)
{
    TreeNode root{"root", {TreeNode{"leaf", {}}}};
    TreeNode back;
    ASSERT_TRUE(Records::Read(Records::Write(root), back));
    ASSERT_EQ(back.children.size(), 1u);
    EXPECT_EQ(back.children[0].label, "leaf");
}

} // namespace
} // namespace Engine

#include "engine/reflection/JsonParser.h"

namespace Engine
{
namespace
{

TEST(JsonParser, ReadsWhatTheLibraryReadsInTheSameOrder)
{
    // The numbers sit at the edges: 18446744073709551615 is the largest unsigned 64-bit value,
    // -9223372036854775808 the smallest signed one, the thirty-digit integer fits neither, and
    // 1e-999 is too small for a double but is accepted. Agreement with Json::parse is the measure,
    // so no expected values are written out.
    for (
        const char* text :
        {R"({"b": 1, "a": [true, false, null, -0, 0, -12, 18446744073709551615, 1.5e-3, 1E+2, "x"], "c": {}})",
         R"(  [ ]  )", R"("\u00e9\ud83d\ude00 \"quoted\" \\ \/ \b\f\n\r\t")",
         R"({"nested": [[[{"deep": [1]}]]]})", "\"caf\xc3\xa9\"", R"(123456789012345678901234567890)",
         R"(-9223372036854775808)", R"(1e-999)",
         // Siblings at one depth, and containers inside containers of the other kind: each is
         // gathered aside while it is read, so none may take another's members.
         R"([{"a": 1, "b": {"c": [2, 3]}}, {"d": [{"e": 4}, {"f": 5, "g": []}]}, [[6], {"h": {}}], 7])",
         R"({"x": [1, {"y": [2, {"z": 3}]}], "w": {"v": [4], "u": {"t": 5}}, "s": 6})"})
    {
        Json mine;
        std::string error;
        ASSERT_TRUE(JsonParser::Parse(text, mine, error)) << text << ": " << error;
        EXPECT_EQ(mine, Json::parse(text)) << text;
        // The dumps are compared too, so the order of members and the form of numbers must agree
        // as well as the values.
        EXPECT_EQ(mine.dump(), Json::parse(text).dump()) << text;
    }
}

// Forty keys, then the eighth again: past the size at which keys are searched one by one.
std::string DuplicateInLargeObject()
{
    // The column expected for the second k7 follows from this layout: one brace, ten entries of 9
    // characters and thirty of 11 make 1 + 90 + 330 = 421, so its opening quote stands at column
    // 422. Changing the count or spacing moves that number.
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
    {
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    }
    return text + "\"k7\": 0}";
}

TEST(JsonParser, RefusesWhatIsNotJsonWithWhere)
{
    struct Case
    {
        std::string text;
        const char* error;
    };
    // Lines and columns count from 1, and an early end is reported one past the last character:
    // the 11 characters of the unclosed array example give column 12. Of 300 opening brackets 256
    // are accepted and the 257th is refused. Keys are compared after decoding, so two spellings of
    // a newline are duplicates, and the message shows the key escaped again.
    for (const Case& c : std::vector<Case>{
             {"", "line 1, column 1: unexpected end of file"},
             {"\xEF\xBB\xBF{}",
              "line 1, column 1: the file starts with a UTF-8 byte-order mark; save it as UTF-8 without one"},
             {"{\"a\": [1, 2", "line 1, column 12: unexpected end of file"},
             {"{\"a\": 1,}", "line 1, column 9: expected a member name in double quotes"},
             {"{\"a\" 1}", "line 1, column 6: expected ':'"},
             {"[1 2]", "line 1, column 4: expected ',' or ']'"},
             {"{\n  \"a\": tru\n}", "line 2, column 8: expected a value"},
             {"01", "line 1, column 2: unexpected text after the value"},
             {"1.x", "line 1, column 3: expected a digit after the decimal point"},
             {"\"tab\tinside\"", "line 1, column 5: control character in a string"},
             {"\"\xff\"", "line 1, column 2: text is not UTF-8"},
             {"\"\\ud800\"", "line 1, column 8: lone surrogate in \\u escape"},
             {"\"\\x\"", "line 1, column 3: unknown escape in a string"},
             {"\"open", "line 1, column 6: unexpected end of file"},
             {"// comment\n1", "line 1, column 1: expected a value"},
             {"NaN", "line 1, column 1: expected a value"},
             {"[1e999]", "line 1, column 2: number out of range"},
             {std::string(300, '['), "line 1, column 257: nested too deeply"},
             {R"({"level": 1, "level": 2})", R"(line 1, column 14: duplicate key "level")"},
             {"{\"a\": {\"b\": 1,\n \"b\": [2]}}", R"(line 2, column 2: duplicate key "b")"},
             {R"({"\n": 1, "\u000a": 2})", R"(line 1, column 11: duplicate key "\n")"},
             {DuplicateInLargeObject(), R"(line 1, column 422: duplicate key "k7")"},
         })
    {
        Json document;
        std::string error;
        EXPECT_FALSE(JsonParser::Parse(c.text, document, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
} // namespace Engine

#include "bignum/BigNumber.h"

namespace Engine
{
namespace
{

struct Wallet
{
    BigNumber coins;
    std::vector<BigNumber> prices;
    static void Reflect(TypeBuilder<Wallet>& type)
    {
        type.Name("Tests.Wallet").Field("coins", &Wallet::coins).Field("prices", &Wallet::prices);
    }
};

TEST(Records, BigNumbersAreCoefficientAndMagnitudeAndNormaliseWhenRead)
{
    Wallet wallet;
    // One step of magnitude is a factor of 1000, so 1500 is held as 1.5 with magnitude 1.
    wallet.coins = BigNumber(1500.0);
    wallet.prices = {BigNumber(12.5, 3), BigNumber(-7.0)};
    EXPECT_EQ(ValueTypeOf<BigNumber>().kind, ValueKind::BigNumber);
    std::string text = Records::Write(wallet);
    EXPECT_EQ(text, R"({"coins":{"coefficient":1.5,"magnitude":1},)"
                    R"("prices":[{"coefficient":12.5,"magnitude":3},{"coefficient":-7,"magnitude":0}]})");
    Wallet back;
    ASSERT_TRUE(Records::Read(text, back));
    EXPECT_EQ(Records::Write(back), text);
    // This pair is valid but not in normal form: reading turns 2500 with magnitude 0 into 2.5 with
    // magnitude 1, so the text need not be normalised beforehand.
    ASSERT_TRUE(Records::Read(R"({"coins":{"coefficient":2500,"magnitude":0}})", back));
    EXPECT_EQ(back.coins.coefficient, 2.5);
    EXPECT_EQ(back.coins.magnitude, 1);
    // 3000000000 is above the signed 32-bit maximum of 2147483647 and is refused, not wrapped.
    auto result = Records::Read(R"({"coins":{"coefficient":1,"magnitude":3000000000}})", back);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "/coins/magnitude: integer out of range");
}

} // namespace
} // namespace Engine
