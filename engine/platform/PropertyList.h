#pragma once
// Property lists in their XML form, read into and written from Values.

#include "engine/foundation/Value.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

// Reading maps <string> to STRING, <integer> to INTEGER, <real> to DOUBLE, <true/> and <false/>
// to BOOLEAN, <dict> to MAP and <array> to VECTOR. An integer from 2^63 up (the format allows up
// to 2^64 - 1) reads as the largest INTEGER; a real beyond a double's range as the nearest double
// (the largest finite one with its sign, or zero after an underflow). <date> and <data> have no
// Value form: such entries and elements are left out, as is an integer beyond 64 bits. Anything
// that is not a well-formed property list gives an empty container.

/// Key -> the XML of the value element, for the entries of a dictionary that a Value cannot hold
/// exactly: a date, data, an integer from 2^63 up or beyond 64 bits, a real beyond a double's
/// range, or a container holding one.
using VerbatimEntries = std::unordered_map<std::string, std::string>;

/// A root dictionary read so that writing it again loses nothing that was read.
struct PropertyListDict {
    ValueMap values;          // as readPropertyListMap gives them
    VerbatimEntries verbatim; // what `values` leaves out or holds inexactly
};

/// The dictionary at the root of the list; empty when the root is something else.
PropertyListDict readPropertyListDict(const char* bytes, std::size_t size);
ValueMap readPropertyListMap(const char* bytes, std::size_t size);

/// The array at the root of the list; empty when the root is something else.
ValueVector readPropertyListVector(const char* bytes, std::size_t size);

/// The XML text of a property list whose root is the map, entries in the map's order, followed
/// by the verbatim entries as they were read (each in place of the map's entry under its key).
/// FLOAT and DOUBLE become <real> (exact: read back, a FLOAT gives the same number as a DOUBLE);
/// NONE, BYTE and INT_KEY_MAP values have no property-list form and are left out. Texts read back
/// byte for byte, carriage returns included, up to their first zero byte, which XML cannot hold.
std::string writePropertyList(const ValueMap& map, const VerbatimEntries& verbatim = {});

} // namespace engine
