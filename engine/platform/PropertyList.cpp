#include "engine/platform/PropertyList.h"

#include <locale.h>
#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace engine {

namespace {

using tinyxml2::XMLElement;

enum class Outcome { Read, Skipped, Malformed };

bool named(const XMLElement& element, const char* name) { return std::strcmp(element.Name(), name) == 0; }

// All the text inside an element, CDATA sections included; comments are passed over.
std::string textOf(const XMLElement& element) {
    std::string text;
    for (const tinyxml2::XMLNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (const tinyxml2::XMLText* piece = child->ToText()) text += piece->Value();
    }
    return text;
}

// The number's characters without surrounding white space or a leading "+", which the
// locale-free parsers below do not take.
std::string numberText(const XMLElement& element) {
    const std::string text = textOf(element);
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    std::string number = text.substr(first, text.find_last_not_of(blanks) + 1 - first);
    if (number.size() > 1 && number.front() == '+') number.erase(0, 1);
    return number;
}

// std::errc() for a number that fills the text; result_out_of_range for one too large for the
// type; invalid_argument for anything else.
template <typename Number>
std::errc parseNumber(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || stop != end) return std::errc::invalid_argument;
    return error;
}

// The nearest finite double to a number beyond a double's range: the largest one with the
// number's sign after an overflow, zero with its sign after an underflow.
double nearestFiniteDouble(const std::string& text) {
    // The C library's reader gives HUGE_VAL or zero there, and reads the C locale's number form
    // whatever locale the program runs in.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t());
    const double nearest = strtod_l(text.c_str(), nullptr, cLocale);
    return std::isinf(nearest) ? std::copysign(std::numeric_limits<double>::max(), nearest) : nearest;
}

// A printer whose text reads back byte for byte: an XML reader turns every raw carriage return
// (and CR LF) into a line feed, but keeps one written as a character reference.
class ListPrinter : public tinyxml2::XMLPrinter {
public:
    explicit ListPrinter(bool compact = false) : XMLPrinter(nullptr, compact) {}

    void pushExactText(const std::string& text) {
        // Marks the element as holding text before anything is written raw into it.
        PushText("");
        std::size_t start = 0;
        for (std::size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1) {
            PushText(text.substr(start, cr - start).c_str());
            Write("&#13;");
        }
        PushText(text.c_str() + start);
    }

    // Elements printed whole (the verbatim entries) keep their texts exactly too.
    using XMLPrinter::Visit;
    bool Visit(const tinyxml2::XMLText& text) override {
        if (text.CData()) return XMLPrinter::Visit(text);
        pushExactText(text.Value());
        return true;
    }
};

std::string verbatimText(const XMLElement& element) {
    ListPrinter printer(true);
    element.Accept(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

// One pass over a document. Given somewhere to keep them, it keeps the XML of the root
// dictionary's entries that have no exact Value form.
class Reader {
public:
    explicit Reader(VerbatimEntries* verbatim = nullptr) : verbatim_(verbatim) {}

    // Recursion is bounded: the XML parser refuses documents nested more deeply than it allows.
    Outcome readObject(const XMLElement& element, Value& out) {
        if (named(element, "string")) {
            out = Value(textOf(element));
        } else if (named(element, "integer")) {
            return readInteger(element, out);
        } else if (named(element, "real")) {
            return readReal(element, out);
        } else if (named(element, "true") || named(element, "false")) {
            out = Value(named(element, "true"));
        } else if (named(element, "dict")) {
            return readDict(element, out);
        } else if (named(element, "array")) {
            return readArray(element, out);
        } else if (named(element, "date") || named(element, "data")) {
            inexact_ = true;
            return Outcome::Skipped;
        } else {
            return Outcome::Malformed;
        }
        return Outcome::Read;
    }

private:
    Outcome readInteger(const XMLElement& element, Value& out) {
        const std::string text = numberText(element);
        std::int64_t number = 0;
        const std::errc error = parseNumber(text, number);
        if (error == std::errc()) {
            out = Value(number);
            return Outcome::Read;
        }
        if (error != std::errc::result_out_of_range) return Outcome::Malformed;
        // More than a Value holds: the text goes back into the file as it was. Up to 2^64 - 1
        // (the format's unsigned range) it reads as the largest INTEGER; beyond 64 bits, where
        // other readers refuse the whole list, it is left out of the values alone.
        inexact_ = true;
        std::uint64_t above = 0;
        if (parseNumber(text, above) != std::errc()) return Outcome::Skipped;
        out = Value(std::numeric_limits<std::int64_t>::max());
        return Outcome::Read;
    }

    Outcome readReal(const XMLElement& element, Value& out) {
        const std::string text = numberText(element);
        double number = 0;
        const std::errc error = parseNumber(text, number);
        if (error == std::errc::result_out_of_range) {
            // Other readers refuse the whole list for it; here it reads as the nearest double,
            // and the text goes back into the file as it was.
            number = nearestFiniteDouble(text);
            inexact_ = true;
        } else if (error != std::errc()) {
            return Outcome::Malformed;
        }
        out = Value(number);
        return Outcome::Read;
    }

    Outcome readDict(const XMLElement& element, Value& out) {
        // Only the root's entries are kept whole; a deeper one travels with the root entry holding it.
        VerbatimEntries* verbatim = std::exchange(verbatim_, nullptr);
        out.reset(Value::Type::MAP);
        ValueMap& map = out.asValueMap();
        for (const XMLElement* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
            const XMLElement* object = key->NextSiblingElement();
            if (!named(*key, "key") || !object) return Outcome::Malformed;
            const bool inexactBefore = std::exchange(inexact_, false);
            Value value;
            const Outcome outcome = readObject(*object, value);
            if (outcome == Outcome::Malformed) return outcome;
            // A key given twice takes its last entry, read exactly or not.
            const std::string name = textOf(*key);
            map.erase(name);
            if (outcome == Outcome::Read) map[name] = std::move(value);
            if (verbatim) {
                verbatim->erase(name);
                if (inexact_) (*verbatim)[name] = verbatimText(*object);
            }
            inexact_ = inexact_ || inexactBefore;
            key = object;
        }
        return Outcome::Read;
    }

    Outcome readArray(const XMLElement& element, Value& out) {
        out.reset(Value::Type::VECTOR);
        ValueVector& vector = out.asValueVector();
        for (const XMLElement* item = element.FirstChildElement(); item; item = item->NextSiblingElement()) {
            Value value;
            const Outcome outcome = readObject(*item, value);
            if (outcome == Outcome::Malformed) return outcome;
            if (outcome == Outcome::Read) vector.push_back(std::move(value));
        }
        return Outcome::Read;
    }

    VerbatimEntries* verbatim_;
    bool inexact_ = false; // something read since the last root entry began has no exact Value form
};

// The root object, inside the <plist> element or standing alone; NONE when the bytes are not a
// property list or the root is not of the kind asked for.
Value readRoot(const char* bytes, std::size_t size, const char* kind, VerbatimEntries* verbatim = nullptr) {
    Value root;
    if (!bytes || size == 0) return root;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(bytes, size) != tinyxml2::XML_SUCCESS) return root;
    const XMLElement* element = document.RootElement();
    if (element && named(*element, "plist")) element = element->FirstChildElement();
    if (!element || !named(*element, kind) || Reader(verbatim).readObject(*element, root) != Outcome::Read) {
        root.clear();
        if (verbatim) verbatim->clear();
    }
    return root;
}

bool hasListForm(const Value& value) {
    switch (value.getType()) {
    case Value::Type::NONE:
    case Value::Type::BYTE:
    case Value::Type::INT_KEY_MAP:
        return false;
    default:
        return true;
    }
}

// Shortest text that reads back as the same double; the names of the non-finite values are the
// ones the format uses.
std::string realText(double number) {
    if (std::isnan(number)) return "nan";
    if (std::isinf(number)) return number > 0 ? "+infinity" : "-infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

void writeElement(ListPrinter& printer, const char* name, const std::string& text) {
    printer.OpenElement(name);
    printer.pushExactText(text);
    printer.CloseElement();
}

void writeObject(ListPrinter& printer, const Value& value);

// The element as it was read, after its key; nothing at all (not even the key) should the text
// not be an element.
void writeVerbatim(ListPrinter& printer, const std::string& key, const std::string& xml) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.Parse(xml.data(), xml.size());
    const XMLElement* element = document.RootElement();
    if (!element) return;
    writeElement(printer, "key", key);
    element->Accept(&printer);
}

void writeDict(ListPrinter& printer, const ValueMap& map, const VerbatimEntries& verbatim = {}) {
    printer.OpenElement("dict");
    for (const auto& [key, value] : map) {
        if (!hasListForm(value) || verbatim.count(key) != 0) continue;
        writeElement(printer, "key", key);
        writeObject(printer, value);
    }
    for (const auto& [key, xml] : verbatim) writeVerbatim(printer, key, xml);
    printer.CloseElement();
}

void writeObject(ListPrinter& printer, const Value& value) {
    switch (value.getType()) {
    case Value::Type::INTEGER:
        writeElement(printer, "integer", std::to_string(value.asInt64()));
        break;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        writeElement(printer, "real", realText(value.asDouble()));
        break;
    case Value::Type::BOOLEAN:
        printer.OpenElement(value.asBool() ? "true" : "false");
        printer.CloseElement();
        break;
    case Value::Type::STRING:
        writeElement(printer, "string", value.asString());
        break;
    case Value::Type::VECTOR:
        printer.OpenElement("array");
        for (const Value& item : value.asValueVector()) {
            if (hasListForm(item)) writeObject(printer, item);
        }
        printer.CloseElement();
        break;
    case Value::Type::MAP:
        writeDict(printer, value.asValueMap());
        break;
    default:
        break;
    }
}

} // namespace

PropertyListDict readPropertyListDict(const char* bytes, std::size_t size) {
    PropertyListDict dict;
    Value root = readRoot(bytes, size, "dict", &dict.verbatim);
    if (root.getType() == Value::Type::MAP) dict.values = std::move(root.asValueMap());
    return dict;
}

ValueMap readPropertyListMap(const char* bytes, std::size_t size) {
    Value root = readRoot(bytes, size, "dict");
    return root.getType() == Value::Type::MAP ? std::move(root.asValueMap()) : ValueMap();
}

ValueVector readPropertyListVector(const char* bytes, std::size_t size) {
    Value root = readRoot(bytes, size, "array");
    return root.getType() == Value::Type::VECTOR ? std::move(root.asValueVector()) : ValueVector();
}

std::string writePropertyList(const ValueMap& map, const VerbatimEntries& verbatim) {
    ListPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.PushUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    writeDict(printer, map, verbatim);
    printer.CloseElement();
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

} // namespace engine
