/*
 * Checks that the JSON reader turns bad documents and bad fields into exact, located error
 * messages, and leaves good data readable. A reader first parses text into a root value, then
 * wraps it in an object whose typed reads write to an output and record a failure in the reader
 * instead of throwing. Two tables drive most of the checks, one for whole documents and one for
 * single fields. Errors gather in the reader, so later reads go on after a failed one.
 */
#include "engine/system/JsonReader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/system/JsonObject.hpp"

namespace {

using engine::Json;
using engine::JsonObject;
using engine::JsonReader;
using engine::Presence;

enum class Fruit { apple, pear };

struct DocumentCase {
    const char* name;
    std::string text;
    const char* expected;  // part of the one error's message
};

TEST(JsonReader, RefusesDocumentsThatAreNotWholeJsonWithOneClearError) {
    // In the first row 0xC3 opens a two-byte character but 0x28 cannot continue it; in the second
    // 0x80 has no opening byte. The largest finite double is about 1.8e308, so 1e400 and -8.1e3083
    // overflow. The last row pads an array with kMaxDocumentBytes spaces, which makes it two bytes
    // too long once the brackets are added.
    const DocumentCase cases[] = {
        {"invalid UTF-8 in a string", "{\"name\": \"caf\xC3\x28\"}", "is not UTF-8 text"},
        {"a lone continuation byte", "{\"name\": \"\x80\"}", "is not UTF-8 text"},
        {"truncated", R"({"weapons": [{"name": "bow")", "ends too early"},
        {"empty", "", "ends too early"},
        {"cut off inside a string", R"({"weapons": [{"name": "bo)", "ends too early"},
        {"not JSON", "{weapons: 1}", "is not valid JSON"},
        {"a number beyond any double", R"({"mass": 1e400})", "a number too large"},
        {"a negative number beyond any double", R"({"mass": [-8.1e3083]})", "a number too large"},
        {"nested too deep", std::string(200, '[') + std::string(200, ']'), "nests deeper than 64"},
        {"too large", "[" + std::string(JsonReader::kMaxDocumentBytes, ' ') + "]", "more than the"},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        JsonReader reader("content/x.json");
        Json root;
        EXPECT_FALSE(reader.Parse(c.text, root));
        ASSERT_EQ(reader.errors().size(), 1u);
        EXPECT_EQ(reader.errors()[0].file, "content/x.json");
        EXPECT_NE(reader.errors()[0].message.find(c.expected), std::string::npos) << reader.errors()[0].message;
    }
}

TEST(JsonReader, AcceptsNestingUpToTheLimit) {
    JsonReader reader("x.json");
    Json root;
    EXPECT_TRUE(reader.Parse(std::string(60, '[') + std::string(60, ']'), root));
    EXPECT_TRUE(reader.ok());
}

struct FieldCase {
    const char* name;
    const char* json;
    // Wraps the call so that reads with different types and arguments fit one table; the callbacks
    // keep references to locals of the test.
    std::function<bool(JsonObject&)> read;
    const char* field;     // the reported path
    const char* expected;  // part of the message
};

TEST(JsonReader, ReportsTheFieldPathAndWhatWasExpected) {
    int integer = 0;
    float number = 0.0f;
    bool flag = false;
    std::string text;
    engine::Vector2 point;
    engine::Color colour;
    Fruit fruit = Fruit::apple;
    const auto fruits = [](JsonObject& o, Fruit& out) {
        return o.Enum<Fruit>("eFruit", out, {{"apple", Fruit::apple}, {"pear", Fruit::pear}});
    };
    // Each row yields exactly one error. A number with a fraction is refused as an integer, not
    // rounded: 2.5 fails. 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit value, and
    // fails as out of range rather than wrapping.
    const FieldCase cases[] = {
        {"missing", R"({})", [&](JsonObject& o) { return o.Int("iCount", integer); }, "LIST[3].iCount", "missing"},
        {"int of wrong type", R"({"iCount": "3"})", [&](JsonObject& o) { return o.Int("iCount", integer); },
         "LIST[3].iCount", "expected an integer, found string"},
        {"int with a fraction", R"({"iCount": 2.5})", [&](JsonObject& o) { return o.Int("iCount", integer); },
         "LIST[3].iCount", "expected an integer, found number"},
        {"int out of range", R"({"iCount": 12})",
         [&](JsonObject& o) {
             return o.Int("iCount", integer, {0, 10});
         },
         "LIST[3].iCount", "from 0 to 10, is 12"},
        {"int beyond 64 bits", R"({"iCount": 18446744073709551615})",
         [&](JsonObject& o) { return o.Int("iCount", integer); }, "LIST[3].iCount", "must be from"},
        {"number below an exclusive minimum", R"({"fMass": 0})",
         [&](JsonObject& o) {
             // The third value makes the lower bound exclusive, so 0 fails here, while the integer
             // range {0, 10} above is worded as from 0 to 10.
             return o.Number("fMass", number, {0.0, 10.0, true});
         },
         "LIST[3].fMass", "must be positive and at most 10, is 0"},
        {"bool", R"({"IsBoss": 1})", [&](JsonObject& o) { return o.Bool("IsBoss", flag); }, "LIST[3].IsBoss",
         "expected true or false, found number"},
        {"empty string", R"({"name": ""})", [&](JsonObject& o) { return o.String("name", text); }, "LIST[3].name",
         "must not be empty"},
        {"point of three", R"({"at": [1, 2, 3]})", [&](JsonObject& o) { return o.Point("at", point); }, "LIST[3].at",
         "expected [x, y]"},
        {"point with a string", R"({"at": [1, "2"]})", [&](JsonObject& o) { return o.Point("at", point); },
         "LIST[3].at[1]", "expected a number, found string"},
        {"colour", R"({"tint": "#12345"})", [&](JsonObject& o) { return o.Colour("tint", colour); }, "LIST[3].tint",
         "expected a colour"},
        {"enum name", R"({"eFruit": "plum"})", [&](JsonObject& o) { return fruits(o, fruit); }, "LIST[3].eFruit",
         "unknown name \"plum\" (expected one of apple, pear)"},
        {"array over its cap", R"({"items": [1, 2, 3]})",
         [&](JsonObject& o) { return o.Array("items", Presence::Required, 2) != nullptr; }, "LIST[3].items",
         "has 3 elements, at most 2"},
        {"object of wrong type", R"({"inner": []})", [&](JsonObject& o) { return o.Object("inner").valid(); },
         "LIST[3].inner", "expected an object, found array"},
        {"unknown key", R"({"nmae": "x"})",
         [&](JsonObject& o) {
             // The false returned below only satisfies the shared expectation in the loop; the
             // recorded error is the real check.
             o.OnlyKnown({"name"});
             return false;
         },
         "LIST[3].nmae", "unknown field"},
        {"unread key", R"({"name": "x", "extra": 1})",
         [&](JsonObject& o) {
             // Reading a field marks it as known, so RejectUnread reports just the key that no
             // read asked for.
             o.String("name", text);
             o.RejectUnread();
             return false;
         },
         "LIST[3].extra", "unknown field"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        JsonReader reader("content/x.json");
        Json root;
        ASSERT_TRUE(reader.Parse(c.json, root));
        // The second argument is the path of the object, put in front of each field name: iCount
        // is reported as LIST[3].iCount.
        JsonObject object = reader.Object(root, "LIST[3]");
        EXPECT_FALSE(c.read(object));
        ASSERT_EQ(reader.errors().size(), 1u);
        EXPECT_EQ(reader.errors()[0].field, c.field);
        EXPECT_NE(reader.errors()[0].message.find(c.expected), std::string::npos) << reader.errors()[0].message;
        // rfind with position 0 can match only at the start, so this checks that the text begins
        // with file and field.
        EXPECT_EQ(reader.errors()[0].ToString().rfind(std::string("content/x.json: ") + c.field + ": ", 0), 0u);
    }
}

TEST(JsonReader, ReadsGoodFieldsAndLeavesAbsentOptionalOnesAlone) {
    JsonReader reader("x.json");
    Json root;
    ASSERT_TRUE(
        reader.Parse(R"({"iCount": 7, "fMass": 1.5, "at": [1, -2], "tint": "#ff000080", "eFruit": "pear"})", root));
    JsonObject object = reader.Object(root, "");
    int count = 0;
    float mass = 0.0f;
    engine::Vector2 at;
    engine::Color tint;
    Fruit fruit = Fruit::apple;
    bool flag = true;
    EXPECT_TRUE(object.Int("iCount", count));
    EXPECT_TRUE(object.Number("fMass", mass));
    EXPECT_TRUE(object.Point("at", at));
    EXPECT_TRUE(object.Colour("tint", tint));
    EXPECT_TRUE(object.Enum<Fruit>("eFruit", fruit, {{"apple", Fruit::apple}, {"pear", Fruit::pear}}));
    // Absent and optional: the read returns false, records no error and leaves the true set above
    // in place.
    EXPECT_FALSE(object.Bool("IsBoss", flag, Presence::Optional));
    // All five keys of the document have been read by now, so nothing is left to reject; moved
    // earlier, it would report the unread ones.
    object.RejectUnread();
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(count, 7);
    EXPECT_FLOAT_EQ(mass, 1.5f);
    EXPECT_EQ(at, (engine::Vector2{1.0f, -2.0f}));
    // The last two digits, 80, are 128 in decimal, so alpha is 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(tint.a, 128.0f / 255.0f);
    EXPECT_EQ(fruit, Fruit::pear);
    EXPECT_TRUE(flag);
}

TEST(JsonReader, CollectsEveryErrorOfTheFile) {
    JsonReader reader("x.json");
    Json root;
    ASSERT_TRUE(reader.Parse(R"({"a": "1", "b": "2", "c": 3})", root));
    JsonObject object = reader.Object(root, "");
    int a = 0;
    int b = 0;
    object.Int("a", a);
    object.Int("b", b);
    // Both names are allowed, though their reads failed, so c is the only key this adds.
    object.OnlyKnown({"a", "b"});
    ASSERT_EQ(reader.errors().size(), 3u);
    EXPECT_EQ(reader.errors()[0].field, "a");
    EXPECT_EQ(reader.errors()[1].field, "b");
    EXPECT_EQ(reader.errors()[2].field, "c");
}

}  // namespace
