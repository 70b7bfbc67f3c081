// Property lists read into Values and written back, through FileUtils.

#include "engine/platform/PropertyList.h"
#include "tests/engine/platform/FileUtilsFixture.h"

#include <dirent.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Type = engine::Value::Type;

// Fixture folder that setSearchPaths points at, so bare names such as "kinds.plist" resolve inside
// it; the macro supplies the test data root.
const std::string kFixtures = std::string(TURNKICK_TEST_DATA_DIR) + "/files";

// Reads the whole file byte for byte (binary, so no line-end translation); a file that cannot be
// opened yields an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists a folder's entries without "." and "..", sorted because readdir returns them in no set
// order; a folder that cannot be opened gives an empty list. It is used to prove that a failed
// write left no stray file behind.
std::vector<std::string> folderEntries(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PropertyListTest : public testsupport::FileUtilsTestBase {
protected:
    // Each test gets a fresh FileUtils search path and its own temporary folder, so written files
    // never collide between tests.
    PropertyListTest() { files->setSearchPaths({kFixtures}); }

    // Passes the exact byte count with no terminator, so the reader must rely on the size and not
    // on a trailing zero.
    ValueMap mapFromText(const std::string& text) {
        return files->getValueMapFromData(text.data(), static_cast<int>(text.size()));
    }

    testsupport::TempDir work;
};

TEST_F(PropertyListTest, EveryKindOfEntryReadsAsItsValueAndDatesAndDataAreLeftOut) {
    const ValueMap map = files->getValueMapFromFile("kinds.plist");

    // Six entries read, and "when" and "blob" are absent: date and data entries are dropped from
    // the map rather than stored as some other type.
    ASSERT_EQ(map.size(), 6u);
    EXPECT_EQ(map.at("integer").getType(), Type::INTEGER);
    EXPECT_EQ(map.at("integer").asInt(), 1);
    EXPECT_EQ(map.at("real").getType(), Type::DOUBLE);
    EXPECT_EQ(map.at("real").asDouble(), 1.5);
    EXPECT_EQ(map.at("yes").getType(), Type::BOOLEAN);
    EXPECT_TRUE(map.at("yes").asBool());
    EXPECT_EQ(map.at("text").getType(), Type::STRING);
    // The surrounding blanks survive, and the markup characters come back as plain characters.
    EXPECT_EQ(map.at("text").asString(), "  two words & <more>  ");

    ASSERT_EQ(map.at("list").getType(), Type::VECTOR);
    const ValueVector& list = map.at("list").asValueVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].getType(), Type::INTEGER);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "one");

    ASSERT_EQ(map.at("inner").getType(), Type::MAP);
    const ValueMap& inner = map.at("inner").asValueMap();
    ASSERT_EQ(inner.count("no"), 1u);
    EXPECT_EQ(inner.at("no").getType(), Type::BOOLEAN);
    EXPECT_FALSE(inner.at("no").asBool());

    EXPECT_EQ(map.count("when"), 0u);
    EXPECT_EQ(map.count("blob"), 0u);
}

// The root's kind must match the call: an array root read as a map and a dict root read as a
// vector both give empty results, the same as a missing file.
TEST_F(PropertyListTest, ArrayRootReadsOnlyAsAVector) {
    const ValueVector list = files->getValueVectorFromFile("ids.plist");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asString(), "first");
    EXPECT_EQ(list[1].asInt(), -7);
    ASSERT_EQ(list[2].getType(), Type::VECTOR);
    EXPECT_TRUE(list[2].asValueVector().empty());
    ASSERT_EQ(list[3].getType(), Type::MAP);
    EXPECT_EQ(list[3].asValueMap().at("k").asDouble(), -0.25);

    EXPECT_TRUE(files->getValueMapFromFile("ids.plist").empty());
    EXPECT_TRUE(files->getValueVectorFromFile("kinds.plist").empty());
    EXPECT_TRUE(files->getValueMapFromFile("missing.plist").empty());
    EXPECT_TRUE(files->getValueVectorFromFile("missing.plist").empty());
}

TEST_F(PropertyListTest, MalformedListsGiveEmptyMaps) {
    // Each text must give an empty map: one fault anywhere, even inside a nested array, discards
    // the whole result and not just the faulty entry. The huge integer here fails because of its
    // trailing "x"; without it, it would only be left out.
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><integer>1</integer>",                     // cut short
        "<plist><dict><key>a</key></dict></plist>",                          // key without value
        "<plist><dict><string>a</string></dict></plist>",                    // value without key
        "<plist><dict><key>a</key><key>b</key></dict></plist>",              // key as value
        "<plist><dict><key>a</key><integer>1x</integer></dict></plist>",     // not a number
        "<plist><dict><key>a</key><integer></integer></dict></plist>",       // no number
        "<plist><dict><key>a</key><integer>99999999999999999999x</integer></dict></plist>",
        "<plist><dict><key>a</key><real>1.5.5</real></dict></plist>",
        "<plist><dict><key>a</key><widget/></dict></plist>",                 // unknown kind
        "<plist><dict><key>a</key><array><real/></array></dict></plist>",    // fault deep inside
        "<plist></plist>",
    };
    for (const char* text : cases) EXPECT_TRUE(mapFromText(text).empty()) << text;

    // A null pointer with a positive size and a negative size are both refused with an empty map.
    EXPECT_TRUE(files->getValueMapFromData(nullptr, 10).empty());
    EXPECT_TRUE(files->getValueMapFromData("<dict/>", -1).empty());
    // The same entries inside well-formed lists do read, with or without the <plist> wrapper.
    EXPECT_EQ(mapFromText("<plist><dict><key>a</key><integer>1</integer></dict></plist>").size(), 1u);
    // The <plist> wrapper is optional; a bare <dict> root reads the same.
    EXPECT_EQ(mapFromText("<dict><key>a</key><integer>1</integer></dict>").size(), 1u);
}

// Blanks around a number are trimmed and a leading plus is accepted.
TEST_F(PropertyListTest, NumbersReadWithSignsBlanksAndTheFormatsSpecialReals) {
    const ValueMap map = mapFromText(
        "<plist><dict>"
        "<key>blanks</key><integer> 42 </integer>"
        "<key>plus</key><integer>+5</integer>"
        "<key>lowest</key><integer>-2147483648</integer>"
        "<key>wide</key><integer>4294967297</integer>"
        "<key>exponent</key><real>1e3</real>"
        "<key>whole</key><real>2</real>"
        "<key>infinity</key><real>+infinity</real>"
        "<key>minus infinity</key><real>-infinity</real>"
        "<key>nan</key><real>nan</real>"
        "</dict></plist>");

    ASSERT_EQ(map.size(), 9u);
    EXPECT_EQ(map.at("blanks").asInt(), 42);
    EXPECT_EQ(map.at("plus").asInt(), 5);
    // INT_MIN reads exactly, so the lowest 32-bit value is not mistaken for overflow.
    EXPECT_EQ(map.at("lowest").asInt(), INT_MIN);
    EXPECT_EQ(map.at("wide").asInt64(), 4294967297);
    // 4294967297 is 2^32 + 1. It is kept whole as 64 bits, and asInt clamps it to INT_MAX rather
    // than wrapping to 1.
    EXPECT_EQ(map.at("wide").asInt(), INT_MAX);
    EXPECT_EQ(map.at("exponent").asDouble(), 1000.0);
    // The element name decides the type: "2" inside <real> stays DOUBLE.
    EXPECT_EQ(map.at("whole").getType(), Type::DOUBLE);
    EXPECT_EQ(map.at("infinity").asDouble(), INFINITY);
    EXPECT_EQ(map.at("minus infinity").asDouble(), -INFINITY);
    EXPECT_TRUE(std::isnan(map.at("nan").asDouble()));
}

// The reader holds integers in 64 bits. Values past the unsigned 64-bit top, or below the signed
// bottom, drop only their own entry and leave the rest of the map intact.
TEST_F(PropertyListTest, IntegersReadAsSixtyFourBitsAndOneBeyondIsLeftOutAlone) {
    const ValueMap map = mapFromText(
        "<plist><dict>"
        "<key>wide</key><integer>-1099511627776</integer>"
        "<key>lowest</key><integer>-9223372036854775808</integer>"
        "<key>highest</key><integer>9223372036854775807</integer>"
        "<key>unsigned</key><integer>9223372036854775808</integer>"
        "<key>unsigned top</key><integer>18446744073709551615</integer>"
        "<key>beyond</key><integer>18446744073709551616</integer>"
        "<key>below</key><integer>-9223372036854775809</integer>"
        "<key>list</key><array><integer>1</integer><integer>99999999999999999999</integer><integer>2</integer></array>"
        "<key>kept</key><string>k</string>"
        "</dict></plist>");

    // Nine keys go in and seven come back, because "beyond" (2^64) and "below" (-2^63 - 1) are
    // dropped.
    EXPECT_EQ(map.size(), 7u);
    EXPECT_EQ(map.at("wide").asInt64(), -1099511627776);
    // -1099511627776 is -2^40, so asInt clamps it to INT_MIN.
    EXPECT_EQ(map.at("wide").asInt(), INT_MIN);
    EXPECT_EQ(map.at("lowest").asInt64(), INT64_MIN);
    EXPECT_EQ(map.at("highest").asInt64(), INT64_MAX);
    // Valid in the format, but beyond what a Value holds: read as its largest INTEGER.
    EXPECT_EQ(map.at("unsigned").getType(), Type::INTEGER);
    // 2^63 and 2^64 - 1 both clamp to INT64_MAX; asInt then clamps further to INT_MAX.
    EXPECT_EQ(map.at("unsigned").asInt64(), INT64_MAX);
    EXPECT_EQ(map.at("unsigned top").asInt(), INT_MAX);
    EXPECT_EQ(map.count("beyond") + map.count("below"), 0u);
    const ValueVector& list = map.at("list").asValueVector();
    // The out-of-range middle element is removed and the elements after it move up, so index 1 now
    // holds 2.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].asInt(), 2);
    EXPECT_EQ(map.at("kept").asString(), "k");
}

// Other writers may leave reals no double can hold; each reads as the nearest double, and the
// entries around it stay.
TEST(PropertyListTextTest, RealsBeyondADoublesRangeReadAsTheNearestDouble) {
    // This goes through readPropertyListMap directly, with a size_t length and no FileUtils.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1e400", DBL_MAX},
        {"-1e400", -DBL_MAX},
        {"1.8e308", DBL_MAX},
        {"1e99999999999999999999", DBL_MAX},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"2e-324", 0.0},
        {" +1E400 ", DBL_MAX},
        // Within the range, down to the smallest subnormal, as written.
        {"1.7976931348623157e308", DBL_MAX},
        {"5e-324", DBL_TRUE_MIN},
        {"-1e-310", -1e-310},
    };
    // Each odd real sits between two ordinary integers, so a clamp that damaged its neighbours
    // would show in the sum 300 + 2 = 302.
    for (const auto& c : cases) {
        const std::string text = std::string("<plist><dict><key>Gold</key><integer>300</integer><key>odd</key><real>") +
                                 c.text + "</real><key>Win</key><integer>2</integer></dict></plist>";
        const ValueMap map = engine::readPropertyListMap(text.data(), text.size());
        ASSERT_EQ(map.size(), 3u) << c.text;
        const double read = map.at("odd").asDouble();
        // memcmp compares bit patterns, so -0.0 must really come back negative; == would accept
        // 0.0 for it.
        EXPECT_EQ(std::memcmp(&read, &c.value, sizeof read), 0) << c.text << " read as " << read;
        EXPECT_EQ(map.at("Gold").asInt() + map.at("Win").asInt(), 302) << c.text;
    }
}

// The written map is built from 16 entries and a 5-element list.
TEST_F(PropertyListTest, WrittenMapReadsBackWithFloatsAsDoublesAndUnlistableValuesLeftOut) {
    ValueVector list{Value(1), Value("a"), Value(static_cast<unsigned char>(9)), Value(ValueVector{}),
                     Value(ValueMap{{"x", Value(false)}})};
    const ValueMap written{
        {"int", Value(-3)},
        {"max", Value(INT_MAX)},
        {"double", Value(0.1)},
        {"huge", Value(1e300)},
        {"float", Value(0.1f)},
        {"infinity", Value(-INFINITY)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"text", Value("  <tag> & \"quotes\" 'ünïcødé'\n second line  ")},
        {"empty", Value("")},
        {"a&b <c>", Value(1)},
        {"list", Value(list)},
        {"map", Value(ValueMap{{"deep", Value(ValueMap{{"n", Value(7)}})}})},
        {"none", Value()},
        {"byte", Value(static_cast<unsigned char>(1))},
        {"intKeys", Value(engine::ValueMapIntKey{{1, Value(1)}})},
    };
    const std::string path = work.file("written.plist");
    ASSERT_TRUE(files->writeToFile(written, path));

    const ValueMap map = files->getValueMapFromFile(path);
    // Three of the 16 entries are left out: the empty Value, the byte and the int-keyed map have
    // no property list form.
    EXPECT_EQ(map.size(), 13u);
    EXPECT_EQ(map.count("none") + map.count("byte") + map.count("intKeys"), 0u);
    EXPECT_EQ(map.at("int").asInt(), -3);
    EXPECT_EQ(map.at("max").asInt(), INT_MAX);
    // Exact equality for 0.1 and 1e300 requires the writer to print enough digits to reproduce the
    // same double.
    EXPECT_EQ(map.at("double").asDouble(), 0.1);
    EXPECT_EQ(map.at("huge").asDouble(), 1e300);
    EXPECT_EQ(map.at("float").getType(), Type::DOUBLE);
    // A float is written by its own value widened to double, so it reads back as
    // static_cast<double>(0.1f), not as 0.1, and with type DOUBLE.
    EXPECT_EQ(map.at("float").asDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(map.at("infinity").asDouble(), -INFINITY);
    EXPECT_EQ(map.at("yes").getType(), Type::BOOLEAN);
    EXPECT_TRUE(map.at("yes").asBool());
    EXPECT_FALSE(map.at("no").asBool());
    // Quotes, markup characters, non-ASCII text, a newline and edge blanks all survive the round
    // trip.
    EXPECT_EQ(map.at("text").asString(), written.at("text").asString());
    EXPECT_EQ(map.at("empty").getType(), Type::STRING);
    EXPECT_EQ(map.at("empty").asString(), "");
    // Keys are escaped the same way as string values.
    EXPECT_EQ(map.at("a&b <c>").asInt(), 1);

    const ValueVector& readList = map.at("list").asValueVector();
    // Five elements were written and four come back: the unsigned char is dropped and the later
    // elements move up one index.
    ASSERT_EQ(readList.size(), 4u);
    EXPECT_EQ(readList[0].asInt(), 1);
    EXPECT_EQ(readList[1].asString(), "a");
    EXPECT_EQ(readList[2].getType(), Type::VECTOR);
    EXPECT_FALSE(readList[3].asValueMap().at("x").asBool());
    EXPECT_EQ(map.at("map").asValueMap().at("deep").asValueMap().at("n").asInt(), 7);
}

TEST_F(PropertyListTest, WriteReplacesTheFileOrReportsFailureLeavingNothingBehind) {
    const std::string path = work.file("saved.plist");
    ASSERT_TRUE(files->writeToFile({{"round", Value(1)}}, path));
    ASSERT_TRUE(files->writeToFile({{"round", Value(2)}}, path));
    EXPECT_EQ(files->getValueMapFromFile(path).at("round").asInt(), 2);
    // An empty map still writes a valid list, with an empty <dict/> element, and reads back as
    // empty.
    EXPECT_TRUE(files->writeToFile({}, path));
    EXPECT_TRUE(files->getValueMapFromFile(path).empty());
    EXPECT_NE(readAll(path).find("<dict/>"), std::string::npos);

    // A parent folder that does not exist makes the write report false.
    EXPECT_FALSE(files->writeToFile({{"a", Value(1)}}, work.file("missing/folder.plist")));
    // A folder where the file should go cannot be replaced; its temporary file is cleaned up.
    const std::string folder = work.file("folder.plist");
    work.write("folder.plist/keep", "x");
    EXPECT_FALSE(files->writeToFile({{"a", Value(1)}}, folder));
    // After the failed write, the folder holds only the blocking folder and the earlier file, so
    // nothing extra is left behind.
    EXPECT_EQ(folderEntries(work.path()), (std::vector<std::string>{"folder.plist", "saved.plist"}));
}

TEST(PropertyListTextTest, WrittenTextIsAnXmlPropertyList) {
    const std::string text = engine::writePropertyList({{"k", Value("v")}});
    // rfind with position 0 can only match at the start, so this checks that the XML declaration
    // opens the text.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(text.find("<key>k</key>"), std::string::npos);
    EXPECT_NE(text.find("<string>v</string>"), std::string::npos);
}

// What a Value cannot hold exactly (dates, data, integers from 2^63 up, and the containers
// holding them) comes back out of the writer as it went into the reader.
TEST(PropertyListTextTest, EntriesWithoutAnExactValueAreWrittenBackAsTheyWereRead) {
    const std::string text =
        "<plist version=\"1.0\"><dict>"
        "<key>when</key><date>2024-05-01T12:00:00Z</date>"
        "<key>blob</key><data>\n\tAAEC/w==\n\t</data>"
        "<key>top</key><integer> 18446744073709551615 </integer>"
        "<key>list</key><array><integer>1</integer><date>2001-01-01T00:00:00Z</date><string>a\r&#13;b</string></array>"
        "<key>nested</key><dict><key>d</key><data>AA==</data><key>n</key><integer>4</integer></dict>"
        "<key>wide</key><integer>1099511627776</integer>"
        "<key>beyond</key><integer>-99999999999999999999</integer>"
        "<key>huge</key><real>1e400</real>"
        "<key>tiny list</key><array><real>-1e-400</real></array>"
        "<key>earlier</key><string>gone</string>"
        "<key>earlier</key><data>AAAA</data>"
        "<key>later</key><date>2001-01-01T00:00:00Z</date>"
        "<key>later</key><string>replaced</string>"
        "</dict></plist>";
    // readPropertyListDict splits its result in two: values holds what a Value can represent, and
    // verbatim holds the original text of any top-level entry that cannot be held exactly.
    const engine::PropertyListDict read = engine::readPropertyListDict(text.data(), text.size());

    std::vector<std::string> verbatimKeys;
    for (const auto& entry : read.verbatim) verbatimKeys.push_back(entry.first);
    std::sort(verbatimKeys.begin(), verbatimKeys.end());
    // "wide" (2^40) fits exactly and is absent, while "top", "huge", "list" and "nested" appear in
    // both halves. Their values are clamped or partial, so the original text is kept alongside
    // them.
    EXPECT_EQ(verbatimKeys, (std::vector<std::string>{"beyond", "blob", "earlier", "huge", "list", "nested",
                                                      "tiny list", "top", "when"}));
    EXPECT_EQ(read.values.count("when") + read.values.count("blob") + read.values.count("earlier") +
                  read.values.count("beyond"),
              0u);
    // 18446744073709551615 is 2^64 - 1, so its value clamps to INT64_MAX while its text stays in
    // verbatim.
    EXPECT_EQ(read.values.at("top").asInt64(), INT64_MAX);
    EXPECT_EQ(read.values.at("huge").asDouble(), DBL_MAX);
    // Three elements are written and two are kept as values, because the date is dropped from the
    // value copy.
    EXPECT_EQ(read.values.at("list").asValueVector().size(), 2u);
    EXPECT_EQ(read.values.at("nested").asValueMap().at("n").asInt(), 4);
    // Duplicate keys resolve to the later entry. "earlier" ends as data, so it has no value and
    // only its data text is kept. "later" ends as a string, so it has a value and no verbatim
    // entry.
    EXPECT_EQ(read.values.at("later").asString(), "replaced");

    // Verbatim entries are written with their exact original text, including blanks and newlines,
    // so the check below looks for byte-exact pieces.
    const std::string written = engine::writePropertyList(read.values, read.verbatim);
    for (const char* piece : {"<date>2024-05-01T12:00:00Z</date>", "<data>\n\tAAEC/w==\n\t</data>",
                              "<integer> 18446744073709551615 </integer>", "<date>2001-01-01T00:00:00Z</date>",
                              "<data>AA==</data>", "<data>AAAA</data>", "<integer>1099511627776</integer>",
                              "<integer>-99999999999999999999</integer>", "<real>1e400</real>",
                              "<real>-1e-400</real>"}) {
        EXPECT_NE(written.find(piece), std::string::npos) << piece << " in\n" << written;
    }
    // The string the duplicate key replaced must not be written back at all.
    EXPECT_EQ(written.find("gone"), std::string::npos) << written;
    const engine::PropertyListDict again = engine::readPropertyListDict(written.data(), written.size());
    // The verbatim text survives a second read unchanged, so writing and reading again is stable.
    EXPECT_EQ(again.verbatim, read.verbatim);
    // XML line-end handling turns the raw carriage return into a newline, while the &#13;
    // reference stays a carriage return, giving "a\n\rb".
    EXPECT_EQ(again.values.at("list").asValueVector()[1].asString(), "a\n\rb");
    EXPECT_EQ(again.values.at("wide").asInt64(), 1099511627776);
    EXPECT_EQ(again.values.at("later").asString(), "replaced");
}

} // namespace
