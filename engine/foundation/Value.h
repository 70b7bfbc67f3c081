#pragma once
// Value: a tagged variant holding a scalar, a string or a container of further Values.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;

using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

/// The form of property lists, of the configuration table and of user-info maps. A Value owns
/// its string or container; copies are deep. Conversions between the kinds never fail: a kind
/// that has no sensible answer gives 0, false or the empty text.
class Value {
public:
    enum class Type : int {
        NONE = 0,
        BYTE = 1,
        INTEGER = 2, // 64 bits, so that a property list's integers keep their value
        FLOAT = 3,
        DOUBLE = 4,
        BOOLEAN = 5,
        STRING = 6,
        VECTOR = 7,
        MAP = 8,
        INT_KEY_MAP = 9,
    };

    /// A Value of type NONE, usable even while other files are statically initialised.
    static const Value Null;

    // Construction; the container forms copy their argument.
    constexpr Value() : payload_{}, type_(Type::NONE) {}
    Value(unsigned char v);
    Value(int v);
    Value(std::int64_t v);
    Value(float v);
    Value(double v);
    Value(bool v);
    /// A STRING; a null pointer gives the empty text.
    Value(const char* v);
    Value(const std::string& v);
    Value(const ValueVector& v);
    /// A MAP with the source's maximum load factor and a copy of its entries.
    Value(const ValueMap& v);
    Value(const ValueMapIntKey& v);
    Value(const Value& other);
    /// Takes the other's payload, leaving it NONE.
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    /// Deletes an owned string or container and leaves the Value NONE.
    void clear();
    /// Makes the Value hold an empty payload of the type; nothing when it already has that type.
    void reset(Type type);

    Type getType() const { return type_; }

    // Conversions. A number beyond the result's range is held at its nearest limit, and NaN
    // gives 0, where a plain conversion would be undefined.
    /// asInt64 held at the int's limits.
    int asInt() const;
    /// FLOAT and DOUBLE truncate toward zero; a STRING reads as atoi would (leading blanks, a
    /// sign, the digits up to the first other character).
    std::int64_t asInt64() const;
    /// A STRING is read with at most 7 digits after the point.
    float asFloat() const;
    double asDouble() const;
    /// A STRING is false only when it is exactly "0" or "false"; an empty text is true.
    bool asBool() const;
    /// FLOAT in fixed notation with 7 decimals, DOUBLE with 16, BYTE as one character,
    /// BOOLEAN as "true"/"false"; containers and NONE give the empty text.
    std::string asString() const;

    // Container access: the Value must hold that kind of container (check getType first).
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    /// A readable, tab-indented dump: a newline, then the value (one line per scalar, brackets
    /// for vectors, braces for maps, nested containers starting on a line of their own).
    std::string getDescription() const;

private:
    // doubleVal comes first so that value-initialising the union zeroes all eight bytes.
    union Payload {
        double doubleVal;
        unsigned char byteVal;
        std::int64_t intVal;
        float floatVal;
        bool boolVal;
        std::string* stringVal;
        ValueVector* vectorVal;
        ValueMap* mapVal;
        ValueMapIntKey* intKeyMapVal;
    };

    void copyInto(const Value& other);
    static std::string makeIndent(int depth);
    static std::string describe(const Value& value, int depth);

    Payload payload_;
    Type type_;
};

} // namespace engine
