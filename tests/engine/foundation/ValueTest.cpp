/*
 * Tests for engine::Value, a tagged value that holds nothing, a byte, a 64-bit integer, a float, a
 * double, a bool, a string, a vector, a string-keyed map or an int-keyed map, and converts between
 * these kinds when read. The tests build values through each constructor and check the type tag.
 * They check the numeric, boolean and text readings, including how out-of-range reals and strings
 * clamp to the int limits. They also cover the tabbed description of nested containers, deep
 * copies, moves that leave the source NONE, assignment from itself or its own element, and reset
 * and clear. Each table-driven loop streams getDescription() on failure so the failing value is
 * named.
 */
#include "engine/foundation/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using Type = engine::Value::Type;

// Read while this file is statically initialised, whatever the order of the files.
const std::string nullTextAtStartup = Value::Null.asString() + "|";
const Type nullTypeAtStartup = Value::Null.getType();

// This passes only if Null already held an empty NONE value when the two globals above were built;
// the appended bar makes an empty text visible in a failure message.
TEST(Value, NullIsUsableDuringStaticInitialisation) {
    EXPECT_EQ(nullTextAtStartup, "|");
    EXPECT_EQ(nullTypeAtStartup, Type::NONE);
}

// The tag follows the argument's C++ type: an unsigned char gives BYTE rather than INTEGER, and a
// null C string still gives STRING.
TEST(Value, ConstructorsSetTheType) {
    const struct {
        Value value;
        Type type;
    } cases[] = {
        {Value(), Type::NONE},
        {Value(static_cast<unsigned char>(7)), Type::BYTE},
        {Value(3), Type::INTEGER},
        {Value(1.5f), Type::FLOAT},
        {Value(1.5), Type::DOUBLE},
        {Value(true), Type::BOOLEAN},
        {Value("text"), Type::STRING},
        {Value(static_cast<const char*>(nullptr)), Type::STRING},
        {Value(ValueVector{}), Type::VECTOR},
        {Value(ValueMap{}), Type::MAP},
        {Value(ValueMapIntKey{}), Type::INT_KEY_MAP},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.getType(), c.type) << c.value.getDescription();
    }
    // A null C string reads back as empty text rather than being dereferenced.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).asString(), "");
}

// Reals truncate toward zero (2.9 gives 2, -2.9 gives -2). Strings parse a leading number, skip a
// leading space and ignore trailing text ("12abc" gives 12). Bools read as 1 or 0, and NONE and
// containers read as 0.
TEST(Value, ConvertsToNumbers) {
    const struct {
        Value value;
        int asInt;
        double asDouble;
    } cases[] = {
        {Value(2.9f), 2, 2.9f},
        {Value(-2.9f), -2, -2.9f},
        {Value(-2.9), -2, -2.9},
        {Value("12abc"), 12, 12.0},
        {Value("1.123456789"), 1, 1.1234567},
        {Value(" 0"), 0, 0.0},
        {Value(true), 1, 1.0},
        {Value(false), 0, 0.0},
        {Value(static_cast<unsigned char>(200)), 200, 200.0},
        {Value(-3), -3, -3.0},
        {Value(), 0, 0.0},
        {Value(ValueVector{Value(5)}), 0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.getDescription();
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble) << c.value.getDescription();
        // The float reading is compared with the double expectation narrowed to float, so a FLOAT
        // value must give back exactly what it stored.
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble)) << c.value.getDescription();
    }
}

// A real another writer stored under a key the game reads as an int ("Gold" = 1e10) reads as
// the nearest int, not as whatever the undefined conversion gives.
TEST(Value, NumbersBeyondTheIntsRangeConvertToItsNearestLimit) {
    // Both the double and the float NaN must read as 0, since NaN has no nearest limit.
    const float floatNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Value value;
        int asInt;
    } cases[] = {
        {Value(1e10), INT_MAX},
        {Value(-1e10), INT_MIN},
        {Value(1e10f), INT_MAX},
        {Value(-1e10f), INT_MIN},
        {Value(1e300), INT_MAX},
        {Value(HUGE_VAL), INT_MAX},
        {Value(-HUGE_VALF), INT_MIN},
        {Value(std::nan("")), 0},
        {Value(floatNaN), 0},
        {Value(2147483647.9), INT_MAX},
        {Value(2147483648.0), INT_MAX},
        {Value(-2147483648.9), INT_MIN},
        {Value(-2147483649.0), INT_MIN},
        {Value("99999999999"), INT_MAX},
        {Value(" -99999999999 gold"), INT_MIN},
        {Value("+2147483648"), INT_MAX},
    };
    // Truncation happens before clamping, so 2147483647.9 gives INT_MAX and -2147483648.9 gives
    // INT_MIN. Strings with a sign, spaces or trailing words clamp in the same way.
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.getDescription();
    }
}

// 1 << 40 is 1099511627776: it is kept whole by asInt64, asDouble and asString, but asInt holds it
// at INT_MAX.
TEST(Value, IntegersKeepSixtyFourBitsAndAnIntReadIsHeldAtItsLimits) {
    constexpr std::int64_t kWide = std::int64_t{1} << 40;
    const Value wide(kWide);
    EXPECT_EQ(wide.getType(), Type::INTEGER);
    EXPECT_EQ(wide.asInt64(), kWide);
    EXPECT_EQ(wide.asInt(), INT_MAX);
    EXPECT_EQ(wide.asDouble(), 1099511627776.0);
    EXPECT_EQ(wide.asString(), "1099511627776");
    // 1 << 32 has all-zero low 32 bits, so true here shows asBool tests the whole 64-bit value
    // rather than a truncated int.
    EXPECT_TRUE(Value(std::int64_t{1} << 32).asBool());
    EXPECT_EQ(Value(-kWide).asInt(), INT_MIN);
    EXPECT_EQ(Value(-3).asInt64(), -3);

    // 1e19 is above INT64_MAX (about 9.22e18) and saturates. -9223372036854775808.0 is exactly
    // -2^63, so it maps to INT64_MIN without overflow. The twenty-digit string clamps like the
    // reals do.
    const struct {
        Value value;
        std::int64_t asInt64;
    } limits[] = {
        {Value(1e19), INT64_MAX},
        {Value(-1e19), INT64_MIN},
        {Value(-9223372036854775808.0), INT64_MIN},
        {Value(std::nan("")), 0},
        {Value(-2.9f), -2},
        {Value("99999999999999999999"), INT64_MAX},
        {Value("-9223372036854775808"), INT64_MIN},
    };
    for (const auto& c : limits) {
        EXPECT_EQ(c.value.asInt64(), c.asInt64) << c.value.getDescription();
    }
}

// For strings, only the exact texts "0" and "false" read as false: case, a leading space, the
// empty string and other words all read true. Numbers are true when non-zero, and NONE and an
// empty map are false.
TEST(Value, ConvertsToBool) {
    const struct {
        Value value;
        bool expected;
    } cases[] = {
        {Value("0"), false},       {Value("false"), false},  {Value("FALSE"), true},
        {Value(" 0"), true},       {Value(""), true},        {Value("no"), true},
        {Value(0), false},         {Value(-1), true},        {Value(0.0f), false},
        {Value(0.5), true},        {Value(false), false},    {Value(static_cast<unsigned char>(0)), false},
        {Value(), false},          {Value(ValueMap{}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asBool(), c.expected) << c.value.getDescription();
    }
}

// Floats print with seven decimals and doubles with sixteen. A byte prints as its character, and
// NONE and containers give empty text.
TEST(Value, ConvertsToText) {
    const struct {
        Value value;
        const char* expected;
    } cases[] = {
        {Value(1.5f), "1.5000000"},
        {Value(0.1f), "0.1000000"},
        {Value(0.25), "0.2500000000000000"},
        {Value(-3), "-3"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(static_cast<unsigned char>('A')), "A"},
        {Value("as is"), "as is"},
        {Value(), ""},
        {Value(ValueVector{Value(1)}), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asString(), c.expected);
    }
}

// The description starts and ends with a newline. Maps use braces and vectors use brackets. Each
// nesting level adds one tab, and a nested container opens on the line after its key or index.
TEST(Value, DescribesNestedContainersWithTabs) {
    ValueMap map;
    map["k"] = Value(ValueVector{Value(1), Value(2)});
    EXPECT_EQ(Value(map).getDescription(), "\n{\n\tk: \n\t[\n\t\t0: 1\n\t\t1: 2\n\t]\n}\n");

    ValueMapIntKey intKeys;
    intKeys[4] = Value("four");
    EXPECT_EQ(Value(ValueVector{Value(intKeys), Value(true)}).getDescription(),
              "\n[\n\t0: \n\t{\n\t\t4: four\n\t}\n\t1: true\n]\n");
    EXPECT_EQ(Value(7).getDescription(), "\n7\n");
}

// The copy's vector is changed both in place and in size, and the original still has its single
// "a", so the copy shares no storage.
TEST(Value, CopiesAreDeep) {
    Value original(ValueVector{Value("a")});
    Value copy(original);
    copy.asValueVector()[0] = Value("changed");
    copy.asValueVector().push_back(Value(1));
    EXPECT_EQ(original.asValueVector().size(), 1u);
    EXPECT_EQ(original.asValueVector()[0].asString(), "a");

    // Assigning over an INTEGER must switch the tag as well as the contents.
    Value assigned(5);
    assigned = original;
    EXPECT_EQ(assigned.getType(), Type::VECTOR);
    EXPECT_EQ(assigned.asValueVector()[0].asString(), "a");
}

// The 0.5 maximum load factor must survive both copy construction and copy assignment over a
// string value.
TEST(Value, MapCopiesKeepTheMaximumLoadFactor) {
    ValueMap source;
    source.max_load_factor(0.5f);
    source["x"] = Value(1);
    const Value constructed(source);
    EXPECT_FLOAT_EQ(constructed.asValueMap().max_load_factor(), 0.5f);
    Value assigned("text");
    assigned = constructed;
    EXPECT_FLOAT_EQ(assigned.asValueMap().max_load_factor(), 0.5f);
    EXPECT_EQ(assigned.asValueMap().at("x").asInt(), 1);
}

// The self-assignment goes through a const reference alias. After both the move construction and
// the move assignment over a map, the source must read as NONE.
TEST(Value, SelfAssignmentChangesNothingAndMovedFromIsNone) {
    Value value("keep");
    const Value& same = value;
    value = same;
    EXPECT_EQ(value.asString(), "keep");

    Value moved(std::move(value));
    EXPECT_EQ(value.getType(), Type::NONE);
    EXPECT_EQ(moved.asString(), "keep");

    Value target(ValueMap{{"old", Value(1)}});
    target = std::move(moved);
    EXPECT_EQ(moved.getType(), Type::NONE);
    EXPECT_EQ(target.asString(), "keep");
}

// The assigned element lives inside the map that the assignment replaces, so the element must be
// read before the old contents are destroyed. The move case has the same order problem with a
// vector.
TEST(Value, AssigningAnElementOfItsOwnContainerIsSafe) {
    Value copied(ValueMap{{"inner", Value(ValueVector{Value("deep")})}});
    copied = copied.asValueMap().at("inner");
    ASSERT_EQ(copied.getType(), Type::VECTOR);
    EXPECT_EQ(copied.asValueVector()[0].asString(), "deep");

    Value moved(ValueVector{Value("only")});
    moved = std::move(moved.asValueVector()[0]);
    EXPECT_EQ(moved.asString(), "only");
}

// reset to a new type gives an empty map with the default load factor of 1. reset to the type
// already held keeps the contents, so size stays 1. clear returns to NONE, which reads as 0.
TEST(Value, ResetAndClear) {
    Value value(3);
    value.reset(Type::MAP);
    EXPECT_TRUE(value.asValueMap().empty());
    EXPECT_FLOAT_EQ(value.asValueMap().max_load_factor(), 1.0f);
    value.asValueMap()["a"] = Value(1);
    value.reset(Type::MAP);
    EXPECT_EQ(value.asValueMap().size(), 1u);
    value.clear();
    EXPECT_EQ(value.getType(), Type::NONE);
    EXPECT_EQ(value.asInt(), 0);
}

} // namespace
