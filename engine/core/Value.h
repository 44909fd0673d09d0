// Value.h: the values of a property list (dictionary, array, string, integer, real,
// boolean) and the reader of XML property-list files.
//
// Reading never throws: a missing or malformed file gives an empty dictionary and one log
// line naming the file and the fault. Faulty entries of a readable file (a <key> without a
// value, an unknown element, a number that does not parse) are logged and skipped (numbers
// read as 0). Dates and data are kept as their text. Nesting deeper than 64 containers
// rejects the whole file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    // Plist integers may exceed int; asInt() clamps them.
    explicit Value(long long v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions in the forgiving way the game reads plists: numbers from strings and
    // back ("12", "3.5"; a real gives its integer part, integers past int are clamped),
    // "true"/"false" and non-zero numbers to bool, 0 / "" / empty containers for values of
    // another type.
    bool asBool() const;
    int asInt() const;
    // An integer as stored, unclamped; asInt() for every other type.
    long long asLongLong() const { return type_ == Type::Integer ? i_ : asInt(); }
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    // Same type and same content (containers compared element by element; NaN equals NaN,
    // so a value read back from its own file always compares equal).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Type type_ = Type::Null;
    bool b_ = false;
    long long i_ = 0;
    double d_ = 0.0;
    std::string s_;
    std::shared_ptr<ValueVector> array_;
    std::shared_ptr<ValueMap> dict_;
};

// Looks a key up; a missing key gives the null value.
const Value& valueForKey(const ValueMap& map, const std::string& key);

// Reads an XML property list whose root is a dictionary (resource path or absolute path).
ValueMap dictionaryFromFile(const std::string& filename);
// The same from bytes in memory; `origin` names the source in log lines.
ValueMap dictionaryFromData(const char* data, size_t size, const std::string& origin);

// As dictionaryFromData, and tells whether the document was usable at all: false for
// malformed XML, a root that is not a dictionary or nesting past the depth limit (a
// usable document may still have had faulty entries, which are logged and skipped).
// `faults` (when given) gets how many faulty entries there were.
bool parseDictionary(const char* data, size_t size, const std::string& origin, ValueMap& out, int* faults = nullptr);

// The XML property-list text of a dictionary, as writeDictionaryToFile stores it.
std::string dictionaryToXml(const ValueMap& dict);

// Writes a dictionary as an XML property list, atomically.
bool writeDictionaryToFile(const ValueMap& dict, const std::string& fullPath);

}  // namespace engine
