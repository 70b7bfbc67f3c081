/*
 * Holds one tagged value. Numbers and booleans sit inline in a union, while text, vectors and both
 * kinds of map live on the heap and are owned by the Value. type_ names the live union member;
 * clear frees the payload and returns to NONE, and reset switches to an empty payload of another
 * type. Copying, both assignments, moving and destruction are built on those two. The as readers
 * convert between kinds and hold numbers that do not fit at the nearest limit, and describe
 * renders nested containers as indented text.
 */
#include "engine/foundation/Value.h"

#include "engine/foundation/NumberUtils.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace engine {

namespace {

// Maps made empty by reset start with this maximum load factor.
constexpr float kDefaultMaxLoadFactor = 1.0f;
// Decimals asString gives a FLOAT and a DOUBLE.
constexpr int kFloatDecimals = 7;
constexpr int kDoubleDecimals = 16;

// The number truncated toward zero. A plain conversion of a number out of range (a real that
// another writer stored under a key read as a whole number) is undefined, and on this hardware
// gives the lowest value; here it stays at the nearest limit, and NaN gives 0.
std::int64_t truncatedToInt64(double number) {
    constexpr double kLimit = 9223372036854775808.0; // 2^63, the first value the type cannot hold
    if (std::isnan(number)) return 0;
    // Example: 1e19 gives INT64_MAX, and -3.7 gives -3.
    if (number >= kLimit) return INT64_MAX;
    if (number < -kLimit) return INT64_MIN;
    return static_cast<std::int64_t>(number);
}

template <class Number>
std::string fixedText(Number number, int decimals) {
    std::ostringstream out;
    // Fixed notation prints exactly `decimals` places: 1.5f with 7 gives "1.5000000".
    out << std::fixed << std::setprecision(decimals) << number;
    return out.str();
}

} // namespace

const Value Value::Null;

Value::Value(unsigned char v) : payload_{}, type_(Type::BYTE) { payload_.byteVal = v; }
Value::Value(int v) : payload_{}, type_(Type::INTEGER) { payload_.intVal = v; }
Value::Value(std::int64_t v) : payload_{}, type_(Type::INTEGER) { payload_.intVal = v; }
Value::Value(float v) : payload_{}, type_(Type::FLOAT) { payload_.floatVal = v; }
Value::Value(double v) : payload_{}, type_(Type::DOUBLE) { payload_.doubleVal = v; }
Value::Value(bool v) : payload_{}, type_(Type::BOOLEAN) { payload_.boolVal = v; }

Value::Value(const char* v) : payload_{}, type_(Type::STRING) {
    // A null pointer becomes the empty text and is never handed to std::string.
    payload_.stringVal = new std::string(v != nullptr ? v : "");
}

Value::Value(const std::string& v) : payload_{}, type_(Type::STRING) {
    payload_.stringVal = new std::string(v);
}

Value::Value(const ValueVector& v) : payload_{}, type_(Type::VECTOR) {
    payload_.vectorVal = new ValueVector(v);
}

Value::Value(const ValueMap& v) : payload_{}, type_(Type::MAP) {
    // The map is created first so that the source's max load factor is set before its elements are
    // assigned.
    payload_.mapVal = new ValueMap();
    payload_.mapVal->max_load_factor(v.max_load_factor());
    *payload_.mapVal = v;
}

Value::Value(const ValueMapIntKey& v) : payload_{}, type_(Type::INT_KEY_MAP) {
    payload_.intKeyMapVal = new ValueMapIntKey(v);
}

Value::Value(const Value& other) : Value() {
    copyInto(other);
}

// The move takes over the source's heap pointers and leaves the source NONE, so its destructor
// frees nothing.
Value::Value(Value&& other) noexcept : Value() {
    *this = std::move(other);
}

Value::~Value() {
    clear();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The source may live inside this Value's own container, which the assignment deletes,
        // so the copy is made before the old payload goes.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Detach the source before clearing, for the same reason as the copy.
        const Payload taken = other.payload_;
        const Type takenType = other.type_;
        other.payload_ = Payload{};
        other.type_ = Type::NONE;
        clear();
        payload_ = taken;
        type_ = takenType;
    }
    return *this;
}

void Value::copyInto(const Value& other) {
    // reset keeps the current payload when the type already matches and otherwise allocates an
    // empty one of the source's kind; the cases below then fill it.
    reset(other.type_);
    switch (other.type_) {
    case Type::NONE:
        break;
    case Type::BYTE:
    case Type::INTEGER:
    case Type::FLOAT:
    case Type::DOUBLE:
    case Type::BOOLEAN:
        // Inline kinds copy the whole union.
        payload_ = other.payload_;
        break;
    case Type::STRING:
        *payload_.stringVal = *other.payload_.stringVal;
        break;
    case Type::VECTOR:
        *payload_.vectorVal = *other.payload_.vectorVal;
        break;
    case Type::MAP:
        payload_.mapVal->max_load_factor(other.payload_.mapVal->max_load_factor());
        *payload_.mapVal = *other.payload_.mapVal;
        break;
    case Type::INT_KEY_MAP:
        *payload_.intKeyMapVal = *other.payload_.intKeyMapVal;
        break;
    }
}

void Value::clear() {
    switch (type_) {
    case Type::STRING:
        delete payload_.stringVal;
        break;
    case Type::VECTOR:
        delete payload_.vectorVal;
        break;
    case Type::MAP:
        delete payload_.mapVal;
        break;
    case Type::INT_KEY_MAP:
        delete payload_.intKeyMapVal;
        break;
    default:
        break;
    }
    // Once the payload is freed, the union is zeroed and the type set to NONE, so a second clear
    // frees nothing.
    payload_ = Payload{};
    type_ = Type::NONE;
}

void Value::reset(Type type) {
    // A matching type returns early and keeps the current contents untouched.
    if (type_ == type) {
        return;
    }
    clear();
    switch (type) {
    case Type::STRING:
        payload_.stringVal = new std::string();
        break;
    case Type::VECTOR:
        payload_.vectorVal = new ValueVector();
        break;
    case Type::MAP:
        payload_.mapVal = new ValueMap();
        payload_.mapVal->max_load_factor(kDefaultMaxLoadFactor);
        break;
    case Type::INT_KEY_MAP:
        payload_.intKeyMapVal = new ValueMapIntKey();
        payload_.intKeyMapVal->max_load_factor(kDefaultMaxLoadFactor);
        break;
    default:
        break;
    }
    type_ = type;
}

int Value::asInt() const {
    // Example: a stored 3000000000 becomes INT_MAX, and a DOUBLE of -5e9 becomes INT_MIN.
    return static_cast<int>(std::clamp<std::int64_t>(asInt64(), INT_MIN, INT_MAX));
}

std::int64_t Value::asInt64() const {
    switch (type_) {
    case Type::BYTE:
        return payload_.byteVal;
    case Type::INTEGER:
        return payload_.intVal;
    case Type::FLOAT:
        // Reals are truncated toward zero: 2.9 gives 2 and NaN gives 0.
        return truncatedToInt64(payload_.floatVal);
    case Type::DOUBLE:
        return truncatedToInt64(payload_.doubleVal);
    case Type::BOOLEAN:
        return payload_.boolVal ? 1 : 0;
    case Type::STRING:
        // atoi's reading; unlike atoi, too many digits give the nearest limit.
        return std::strtoll(payload_.stringVal->c_str(), nullptr, 10);
    default:
        return 0;
    }
}

float Value::asFloat() const {
    switch (type_) {
    case Type::FLOAT:
        return payload_.floatVal;
    case Type::STRING:
        // Text is parsed and then narrowed to float; every kind other than FLOAT and text goes
        // through asDouble.
        return static_cast<float>(utils::atof(payload_.stringVal->c_str()));
    default:
        return static_cast<float>(asDouble());
    }
}

double Value::asDouble() const {
    switch (type_) {
    case Type::BYTE:
        return payload_.byteVal;
    case Type::INTEGER:
        return payload_.intVal;
    case Type::FLOAT:
        return payload_.floatVal;
    case Type::DOUBLE:
        return payload_.doubleVal;
    case Type::BOOLEAN:
        return payload_.boolVal ? 1.0 : 0.0;
    case Type::STRING:
        return utils::atof(payload_.stringVal->c_str());
    default:
        return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
    case Type::BYTE:
        return payload_.byteVal != 0;
    case Type::INTEGER:
        return payload_.intVal != 0;
    case Type::FLOAT:
        return payload_.floatVal != 0.0f;
    case Type::DOUBLE:
        return payload_.doubleVal != 0.0;
    case Type::BOOLEAN:
        return payload_.boolVal;
    case Type::STRING:
        // Only the exact texts "0" and "false" read as false, so "" and "False" read as true.
        return *payload_.stringVal != "0" && *payload_.stringVal != "false";
    default:
        return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
    case Type::STRING:
        return *payload_.stringVal;
    case Type::BYTE:
        // A BYTE becomes a one-character string holding that byte, not its digits: 65 gives "A".
        return std::string(1, static_cast<char>(payload_.byteVal));
    case Type::INTEGER:
        return std::to_string(payload_.intVal);
    case Type::FLOAT:
        return fixedText(payload_.floatVal, kFloatDecimals);
    case Type::DOUBLE:
        return fixedText(payload_.doubleVal, kDoubleDecimals);
    case Type::BOOLEAN:
        return payload_.boolVal ? "true" : "false";
    default:
        // NONE and the containers give the empty text; describe renders containers instead.
        return std::string();
    }
}

ValueVector& Value::asValueVector() {
    // The type must be VECTOR; each accessor below likewise requires its own kind.
    assert(type_ == Type::VECTOR);
    return *payload_.vectorVal;
}

const ValueVector& Value::asValueVector() const {
    assert(type_ == Type::VECTOR);
    return *payload_.vectorVal;
}

ValueMap& Value::asValueMap() {
    assert(type_ == Type::MAP);
    return *payload_.mapVal;
}

const ValueMap& Value::asValueMap() const {
    assert(type_ == Type::MAP);
    return *payload_.mapVal;
}

ValueMapIntKey& Value::asIntKeyMap() {
    assert(type_ == Type::INT_KEY_MAP);
    return *payload_.intKeyMapVal;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    assert(type_ == Type::INT_KEY_MAP);
    return *payload_.intKeyMapVal;
}

std::string Value::getDescription() const {
    // The leading newline puts a top-level container's opening bracket on a line of its own.
    return "\n" + describe(*this, 0);
}

std::string Value::makeIndent(int depth) {
    return std::string(static_cast<size_t>(depth), '\t');
}

std::string Value::describe(const Value& value, int depth) {
    // Shared by both kinds of map: one entry per line under braces, keys as text.
    auto describeEntries = [depth](const auto& map, auto keyText) {
        // A nested container begins with a newline so that it starts below its "key: " prefix.
        std::string text = depth > 0 ? "\n" : "";
        text += makeIndent(depth) + "{\n";
        for (const auto& entry : map) {
            text += makeIndent(depth + 1) + keyText(entry.first) + ": " + describe(entry.second, depth + 1);
        }
        return text + makeIndent(depth) + "}\n";
    };

    switch (value.type_) {
    case Type::VECTOR: {
        // Example: a vector of 1 and 2 at depth 0 gives "[", then a tab with "0: 1", a tab with
        // "1: 2", then "]", each on its own line.
        std::string text = depth > 0 ? "\n" : "";
        text += makeIndent(depth) + "[\n";
        int index = 0;
        for (const Value& element : *value.payload_.vectorVal) {
            text += makeIndent(depth + 1) + std::to_string(index++) + ": " + describe(element, depth + 1);
        }
        return text + makeIndent(depth) + "]\n";
    }
    case Type::MAP:
        return describeEntries(*value.payload_.mapVal, [](const std::string& key) { return key; });
    case Type::INT_KEY_MAP:
        return describeEntries(*value.payload_.intKeyMapVal, [](int key) { return std::to_string(key); });
    default:
        // A scalar is its asString text followed by a newline, so each entry ends its own line.
        return value.asString() + "\n";
    }
}

} // namespace engine
