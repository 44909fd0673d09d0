// Value.cpp: property-list values, their forgiving conversions, and the XML plist reader
// and writer.
//
// Sections: 1. conversions between numbers and text; 2. Value; 3. the reader; 4. the writer
// (the values walked into engine/io's PlistWriter).
// The reader takes files the game ships (shape file, string tables, frame lists) and the
// settings file the player's device wrote, which may be torn or corrupt: it never throws,
// never recurses without bound, and reports each fault with the file's name.
#include "engine/core/Value.h"

#include <tinyxml2.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/io/PlistWriter.h"
#include "engine/io/RealText.h"

namespace engine {

// ---------------------------------------------------------------------------------------
// 1. Numbers and text. std::from_chars / to_chars: independent of the C locale, so a host
// that sets a locale with ',' decimals still reads "3.5".
// ---------------------------------------------------------------------------------------
namespace {

// A fixed set instead of std::isspace, whose answer depends on the C locale and which needs an
// unsigned char value.
bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns a view into the caller's text without copying it, so it is valid only as long as that
// text. All-blank input gives an empty view.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The whole text must be the number (after trimming); a leading '+' is allowed.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    std::string_view s = trimmed(text);
    // std::from_chars does not accept a plus sign, so it is taken off here. It does accept a
    // minus, so "+-5" has to be turned down explicitly.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    T v{};
    if constexpr (std::is_floating_point_v<T>) {
        if (!textToReal(s, v)) return false;
    } else {
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // A number followed by other text fails: "12px" stops at 'p', short of the end.
        // Out-of-range text fails through the error code.
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    }
    out = v;  // untouched on failure: from_chars may have stored a partial result
    return true;
}

bool parseInteger(std::string_view text, long long& out) { return parseNumber(text, out); }
bool parseReal(std::string_view text, double& out) { return parseNumber(text, out); }

// Shortest text that reads back to the same double.
std::string formatReal(double d) { return realToText(d); }

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// 2. Value
// ---------------------------------------------------------------------------------------

Value::Value(bool v) : type_(Type::Bool), b_(v) {}
Value::Value(int v) : type_(Type::Integer), i_(v) {}
Value::Value(long long v) : type_(Type::Integer), i_(v) {}
Value::Value(double v) : type_(Type::Real), d_(v) {}
// A null pointer becomes an empty string value, not a Null value; std::string must not be built
// from null.
Value::Value(const char* v) : type_(Type::String), s_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::String), s_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::Array), array_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Dictionary), dict_(std::make_shared<ValueMap>(std::move(v))) {}

// Text counts as true for exactly "true" or for a number other than zero, blanks around it
// ignored. "0.0", "yes" and "TRUE" all give false, as do null values and containers.
bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return b_;
        case Type::Integer: return i_ != 0;
        case Type::Real: return d_ != 0.0;
        case Type::String: {
            const std::string_view s = trimmed(s_);
            if (s == "true") return true;
            if (s == "false") return false;
            double d = 0.0;
            return parseReal(s, d) && d != 0.0;
        }
        default: return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Bool: return b_ ? 1 : 0;
        case Type::Integer: return clampToInt(i_);
        case Type::Real: return clampToInt(d_);
        case Type::String: {
            long long i = 0;
            // Integer parsing comes first because it is exact. Text such as "3.7" fails there,
            // since the whole text must match, and then goes through the real parser to give 3.
            // Text that is neither gives 0.
            if (parseInteger(s_, i)) return clampToInt(i);
            double d = 0.0;
            return parseReal(s_, d) ? clampToInt(d) : 0;
        }
        default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return b_ ? 1.0 : 0.0;
        // Integers beyond 2^53 in magnitude may be rounded here, as a double cannot hold them all.
        case Type::Integer: return static_cast<double>(i_);
        case Type::Real: return d_;
        case Type::String: {
            double d = 0.0;
            return parseReal(s_, d) ? d : 0.0;
        }
        default: return 0.0;
    }
}

// Gives empty text for null values and containers, so an empty result does not tell an empty
// string from a value that has no text form.
std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return b_ ? "true" : "false";
        case Type::Integer: return std::to_string(i_);
        case Type::Real: return formatReal(d_);
        case Type::String: return s_;
        default: return std::string();
    }
}

// Any other type yields a shared empty vector, so callers can iterate without checking the type
// first. It is static because the function returns a reference, which must not point at a local.
const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    return type_ == Type::Array && array_ ? *array_ : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return type_ == Type::Dictionary && dict_ ? *dict_ : empty;
}

// Types must match before contents are compared, so Integer 1 and Real 1.0 differ. Arrays and
// dictionaries compare through their elements, which come back to this operator.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return b_ == other.b_;
        case Type::Integer: return i_ == other.i_;
        // NaN is unequal to itself in floating-point comparison; the extra test makes two NaN
        // values equal, so a container holding one can still equal its copy.
        case Type::Real: return d_ == other.d_ || (std::isnan(d_) && std::isnan(other.d_));
        case Type::String: return s_ == other.s_;
        case Type::Array: return asValueVector() == other.asValueVector();
        case Type::Dictionary: return asValueMap() == other.asValueMap();
    }
    return false;
}

// Looks up without inserting, unlike operator[]. A missing key returns a reference to one static
// null value; a found one refers into the map, so it must not be used after that entry or the map
// is gone.
const Value& valueForKey(const ValueMap& map, const std::string& key) {
    static const Value null;
    const auto it = map.find(key);
    return it == map.end() ? null : it->second;
}

// ---------------------------------------------------------------------------------------
// 3. The reader
// ---------------------------------------------------------------------------------------
namespace {

using tinyxml2::XMLElement;

// Deeper than any file the game ships (the shape file nests about eight levels); the bound
// keeps a hostile file from exhausting the stack in the recursive walk below.
constexpr int kMaxNesting = 64;
// A garbage file could hold thousands of faults; the first few say what is wrong.
constexpr int kMaxLoggedFaults = 5;

// Walks a parsed tinyxml2 tree into values. Local faults are logged and the walk goes on with the
// next element, whereas too deep nesting sets a flag that ends every loop, after which the caller
// must discard what was gathered.
class PlistReader {
public:
    explicit PlistReader(const std::string& origin) : origin_(origin) {}
    // The total is known only once reading is over, so the count of suppressed messages is logged
    // on destruction.
    ~PlistReader() {
        if (faults_ > kMaxLoggedFaults)
            logError("property list %s: %d more faults not shown", origin_.c_str(), faults_ - kMaxLoggedFaults);
    }

    // Counts every fault, including those past the logging limit. A line of 0 means that no
    // position is known and leaves it out of the message.
    void fault(int line, const std::string& what) {
        ++faults_;
        if (faults_ > kMaxLoggedFaults) return;
        if (line > 0)
            logError("property list %s: line %d: %s", origin_.c_str(), line, what.c_str());
        else
            logError("property list %s: %s", origin_.c_str(), what.c_str());
    }

    bool aborted() const { return aborted_; }
    int faults() const { return faults_; }

    // Consumes the children as pairs of <key> and value. A repeated key overwrites the earlier
    // value, and a key whose value element is unknown is left out.
    ValueMap readDict(const XMLElement* e, int depth) {
        ValueMap out;
        if (!enter(e, depth)) return out;
        const XMLElement* child = e->FirstChildElement();
        while (child && !aborted_) {
            if (std::strcmp(child->Name(), "key") != 0) {
                fault(child->GetLineNum(), "<" + std::string(child->Name()) + "> without a <key>");
                child = child->NextSiblingElement();
                continue;
            }
            const char* keyText = child->GetText();
            std::string key = keyText ? keyText : "";
            const XMLElement* valueElement = child->NextSiblingElement();
            if (!valueElement || std::strcmp(valueElement->Name(), "key") == 0) {
                fault(child->GetLineNum(), "<key> \"" + key + "\" has no value");
                // Resumes at the following <key> instead of skipping it: for key a, key b, integer
                // 1, only a is dropped and b still gets 1. With no sibling left, this is null and
                // ends the loop.
                child = valueElement;
                continue;
            }
            Value v;
            if (readValue(valueElement, depth, v)) out[std::move(key)] = std::move(v);
            child = valueElement->NextSiblingElement();
        }
        return out;
    }

private:
    // False (and the whole document rejected) past the nesting limit.
    bool enter(const XMLElement* e, int depth) {
        // The root dictionary is depth 1, so 64 nested containers pass and the 65th aborts.
        if (depth <= kMaxNesting) return true;
        if (!aborted_) fault(e->GetLineNum(), "nested deeper than " + std::to_string(kMaxNesting) + " levels");
        aborted_ = true;
        return false;
    }

    // False for an element that is no plist value; it is logged and skipped.
    bool readValue(const XMLElement* e, int depth, Value& out) {
        const char* name = e->Name();
        if (std::strcmp(name, "dict") == 0) {
            // Depth grows by one per container, and readDict does the limit check itself. After an
            // abort this still returns true with a partial value; the caller of the walk looks at
            // aborted().
            out = Value(readDict(e, depth + 1));
            return true;
        }
        if (std::strcmp(name, "array") == 0) {
            ValueVector items;
            // Arrays check the limit here because they have no function of their own. A bad item
            // is left out, so the items after it move up one position.
            if (enter(e, depth + 1)) {
                for (const XMLElement* c = e->FirstChildElement(); c && !aborted_; c = c->NextSiblingElement()) {
                    Value v;
                    if (readValue(c, depth + 1, v)) items.push_back(std::move(v));
                }
            }
            out = Value(std::move(items));
            return true;
        }
        const char* text = e->GetText();
        const std::string_view body = text ? std::string_view(text) : std::string_view();
        // Dates and base64 data stay text: the game only ever passes them through.
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
            out = Value(std::string(body));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            long long i = 0;
            // A bad number is logged but still stored as 0, because the parser leaves its output
            // alone on failure. The key therefore exists, or the array keeps its positions.
            if (!parseInteger(body, i)) fault(e->GetLineNum(), "bad <integer> \"" + std::string(body) + "\"");
            out = Value(i);
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            double d = 0.0;
            if (!parseReal(body, d)) fault(e->GetLineNum(), "bad <real> \"" + std::string(body) + "\"");
            out = Value(d);
            return true;
        }
        if (std::strcmp(name, "true") == 0) {
            out = Value(true);
            return true;
        }
        if (std::strcmp(name, "false") == 0) {
            out = Value(false);
            return true;
        }
        fault(e->GetLineNum(), "unknown element <" + std::string(name) + ">");
        return false;
    }

    // Held by reference, so the string given to the constructor must outlive the reader, whose
    // destructor may still log it.
    const std::string& origin_;
    int faults_ = 0;
    bool aborted_ = false;
};

// The common case at a tenth of the cost: a clean document of the plain form the game's
// tools write (declaration, document type, comments between elements, the plist elements,
// text without entities). It reads straight into values, with no document tree. Anything
// else, and anything the full reader would log a fault for, is left to the full reader: this
// one then gives up (returns false) and its partial result is thrown away, so both readers
// give the same values for every document this one takes.
class PlainPlistReader {
public:
    // The buffer is not copied and needs no terminating zero. Tags and texts are views into it, so
    // it must stay alive and unchanged while reading.
    PlainPlistReader(const char* data, size_t size) : p_(data), end_(data + size) {}

    bool read(ValueMap& out) {
        // These bytes would make the raw text differ from what the full reader yields: tinyxml2
        // normalises carriage returns and decodes entities, while this reader copies text as it
        // stands.
        if (std::memchr(p_, '\0', static_cast<size_t>(end_ - p_)) || std::memchr(p_, '\r', static_cast<size_t>(end_ - p_)) ||
            std::memchr(p_, '&', static_cast<size_t>(end_ - p_)))
            return false;
        skipSpace();
        if (startsWith("<?")) {
            const char* close = find("?>");
            if (!close) return false;
            p_ = close + 2;
        }
        if (!skipMisc()) return false;
        if (startsWith("<!DOCTYPE")) {
            const char* close = static_cast<const char*>(std::memchr(p_, '>', static_cast<size_t>(end_ - p_)));
            // A '[' opens an internal subset, which may itself contain '>', so the first '>' would
            // not be a reliable end of the document type.
            if (!close || std::memchr(p_, '[', static_cast<size_t>(close - p_)) || std::memchr(p_ + 1, '<', static_cast<size_t>(close - p_ - 1)))
                return false;
            p_ = close + 1;
        }
        if (!skipMisc()) return false;
        Tag tag;
        if (!openTag(tag)) return false;
        if (tag.name == "plist") {
            // Here <plist> must hold exactly one plain <dict>. A further element makes closeTag
            // fail and leaves the document to the full reader, which uses the first child only.
            if (tag.empty || !skipMisc()) return false;
            Tag dict;
            if (!openTag(dict) || dict.name != "dict" || dict.attributes) return false;
            if (!readDict(dict, 1, out) || !skipMisc() || !closeTag("plist")) return false;
        } else if (tag.name == "dict" && !tag.attributes) {
            if (!readDict(tag, 1, out)) return false;
        } else {
            return false;
        }
        // Nothing but white space and comments may follow the root; any other trailing text makes
        // this reader give up.
        return skipMisc() && p_ == end_;
    }

private:
    struct Tag {
        std::string_view name;
        bool empty = false;   // <name/>
        bool attributes = false;
    };

    bool startsWith(const char* text) const {
        const size_t n = std::strlen(text);
        return static_cast<size_t>(end_ - p_) >= n && std::memcmp(p_, text, n) == 0;
    }
    // Searches from the current position to the end of the buffer and returns null when the text
    // is absent. It does not move p_.
    const char* find(const char* text) const {
        const std::string_view rest(p_, static_cast<size_t>(end_ - p_));
        const size_t at = rest.find(text);
        return at == std::string_view::npos ? nullptr : p_ + at;
    }
    void skipSpace() {
        while (p_ < end_ && isXmlSpace(*p_)) ++p_;
    }
    // White space and comments.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (!startsWith("<!--")) return true;
            const char* close = find("-->");
            if (!close) return false;
            p_ = close + 3;
        }
    }
    static bool nameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ':';
    }
    // "<name>", "<name/>", "<name a="v">" (one attribute, only on the root).
    bool openTag(Tag& tag) {
        if (p_ >= end_ || *p_ != '<') return false;
        const char* q = p_ + 1;
        const char* start = q;
        while (q < end_ && nameChar(*q)) ++q;
        // A name must begin with a letter, which also turns away end tags, comments and
        // declarations.
        if (q == start || !((*start >= 'a' && *start <= 'z') || (*start >= 'A' && *start <= 'Z'))) return false;
        tag = Tag();
        tag.name = std::string_view(start, static_cast<size_t>(q - start));
        while (q < end_ && isXmlSpace(*q)) ++q;
        if (q < end_ && nameChar(*q)) {
            // One attribute: name="value" or name='value'.
            while (q < end_ && nameChar(*q)) ++q;
            if (q >= end_ || *q != '=' || q + 1 >= end_ || (q[1] != '"' && q[1] != '\'')) return false;
            const char quote = q[1];
            const char* close = static_cast<const char*>(std::memchr(q + 2, quote, static_cast<size_t>(end_ - q - 2)));
            if (!close || std::memchr(q + 2, '<', static_cast<size_t>(close - q - 2))) return false;
            q = close + 1;
            while (q < end_ && isXmlSpace(*q)) ++q;
            tag.attributes = true;
        }
        if (q < end_ && *q == '/') {
            tag.empty = true;
            ++q;
        }
        if (q >= end_ || *q != '>') return false;
        p_ = q + 1;
        return true;
    }
    // Exactly "</name>".
    bool closeTag(std::string_view name) {
        // The 3 stands for '<', '/' and '>'. Checking the length first keeps the indexed reads
        // inside the buffer. A form such as "</dict >" is not matched and goes to the full reader.
        if (static_cast<size_t>(end_ - p_) < name.size() + 3 || p_[0] != '<' || p_[1] != '/' ||
            std::string_view(p_ + 2, name.size()) != name || p_[2 + name.size()] != '>')
            return false;
        p_ += name.size() + 3;
        return true;
    }
    // The text of an element up to its end tag: no markup inside, and not blank (the full
    // reader keeps no text for a blank one).
    bool readText(const Tag& tag, std::string_view& text) {
        text = std::string_view();
        if (tag.empty) return true;
        const char* lt = static_cast<const char*>(std::memchr(p_, '<', static_cast<size_t>(end_ - p_)));
        if (!lt) return false;
        text = std::string_view(p_, static_cast<size_t>(lt - p_));
        if (!text.empty() && trimmed(text).empty()) return false;
        p_ = lt;
        return closeTag(tag.name);
    }
    // Expects strict pairs of <key> and value up to the end tag. On failure `out` may already hold
    // entries, so it must then be thrown away. Repeated keys overwrite, as in the full reader.
    bool readDict(const Tag& tag, int depth, ValueMap& out) {
        if (depth > kMaxNesting) return false;
        if (tag.empty) return true;
        for (;;) {
            if (!skipMisc()) return false;
            if (startsWith("</")) return closeTag(tag.name);
            Tag key;
            if (!openTag(key) || key.name != "key" || key.attributes) return false;
            std::string_view keyText;
            if (!readText(key, keyText) || !skipMisc()) return false;
            Tag value;
            if (!openTag(value) || value.name == "key" || value.attributes) return false;
            Value v;
            if (!readValue(value, depth, v)) return false;
            out[std::string(keyText)] = std::move(v);
        }
    }
    bool readValue(const Tag& tag, int depth, Value& out) {
        const std::string_view name = tag.name;
        if (name == "dict") {
            ValueMap map;
            if (!readDict(tag, depth + 1, map)) return false;
            out = Value(std::move(map));
            return true;
        }
        if (name == "array") {
            // Same limit as for dictionaries: the array itself sits at depth + 1, and so do the
            // scalars in it, while containers inside go one deeper.
            if (depth + 1 > kMaxNesting) return false;
            ValueVector items;
            if (!tag.empty) {
                for (;;) {
                    if (!skipMisc()) return false;
                    if (startsWith("</")) {
                        if (!closeTag(name)) return false;
                        break;
                    }
                    Tag item;
                    if (!openTag(item) || item.attributes) return false;
                    Value v;
                    if (!readValue(item, depth + 1, v)) return false;
                    items.push_back(std::move(v));
                }
            }
            out = Value(std::move(items));
            return true;
        }
        if (name == "true" || name == "false") {
            // Accepts both <true/> and <true></true>; any content between the tags makes it fail.
            if (!tag.empty && !closeTag(name)) return false;
            out = Value(name == "true");
            return true;
        }
        const bool text = name == "string" || name == "date" || name == "data";
        // An unknown element fails here so that the full reader can log it with its line number;
        // the same goes for numbers that do not parse below.
        if (!text && name != "integer" && name != "real") return false;
        std::string_view body;
        if (!readText(tag, body)) return false;
        if (text) {
            out = Value(std::string(body));
        } else if (name == "integer") {
            long long i = 0;
            if (!parseInteger(body, i)) return false;
            out = Value(i);
        } else {
            double d = 0.0;
            if (!parseReal(body, d)) return false;
            out = Value(d);
        }
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

// Tries the plain reader first and falls back to tinyxml2. True means a root dictionary was read,
// even if some entries were faulty and skipped or zeroed. On false, `out` is left empty.
bool parseDictionary(const char* data, size_t size, const std::string& origin, ValueMap& out, int* faults) {
    out.clear();
    PlistReader reader(origin);
    if (faults) *faults = 0;
    if (!data || size == 0) {
        reader.fault(0, "empty document");
        return false;
    }
    // A separate map takes the plain reader's result, so entries gathered before it gave up cannot
    // mix with those of the full reader.
    ValueMap plain;
    if (PlainPlistReader(data, size).read(plain)) {
        out = std::move(plain);
        return true;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        reader.fault(0, std::string("malformed XML: ") + doc.ErrorStr());
        return false;
    }
    const XMLElement* root = doc.RootElement();
    if (!root) {
        reader.fault(0, "no root element");
        return false;
    }
    // The dictionary may be the root itself or the first element inside <plist>; later elements in
    // <plist> are ignored.
    const XMLElement* dict = root;
    if (std::strcmp(root->Name(), "plist") == 0) {
        dict = root->FirstChildElement();
        if (!dict) {
            reader.fault(root->GetLineNum(), "<plist> holds no value");
            return false;
        }
    }
    if (std::strcmp(dict->Name(), "dict") != 0) {
        reader.fault(dict->GetLineNum(), "root <" + std::string(dict->Name()) + "> is not a <dict>");
        return false;
    }
    ValueMap result = reader.readDict(dict, 1);
    // Set before the abort check, so the caller also gets the count for a document rejected for
    // its nesting.
    if (faults) *faults = reader.faults();
    if (reader.aborted()) return false;
    out = std::move(result);
    return true;
}

// Drops the success flag: a failed parse and a genuinely empty dictionary both come back empty.
// Callers that must tell them apart need parseDictionary.
ValueMap dictionaryFromData(const char* data, size_t size, const std::string& origin) {
    ValueMap out;
    parseDictionary(data, size, origin, out);
    return out;
}

ValueMap dictionaryFromFile(const std::string& filename) {
    FileUtils& fu = FileUtils::getInstance();
    const std::string path = fu.fullPathForFilename(filename);
    if (!fu.isFileExist(path)) {
        logError("property list %s: file not found", filename.c_str());
        return {};
    }
    const std::vector<unsigned char> bytes = fu.getDataFromFile(path);
    // The name as requested, not the resolved path, serves as origin in log messages. An empty
    // file gives size 0 and is reported as an empty document.
    return dictionaryFromData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), filename);
}

// ---------------------------------------------------------------------------------------
// 4. The writer: a walk over the values into the shared property-list writer, which keeps
// every string byte for byte.
// ---------------------------------------------------------------------------------------
namespace {

// Declared ahead because dictionaries and values write each other recursively.
void writeValue(PlistWriter& w, const Value& v);

void writeDict(PlistWriter& w, const ValueMap& dict) {
    w.beginDict();
    for (const auto& [key, value] : dict) {
        // A plist has no null: leaving the key out reads back the same (missing = null).
        if (value.isNull()) continue;
        // The key goes out just before its value, and nulls are skipped before this point;
        // otherwise a key would be left without a value, which the reader reports as a fault.
        w.key(key);
        writeValue(w, value);
    }
    w.endDict();
}

// Writes each value under the element of its own type, so a Bool does not come back as an Integer.
// A Null writes nothing, so both containers deal with nulls before calling this.
void writeValue(PlistWriter& w, const Value& v) {
    switch (v.getType()) {
        case Value::Type::Null: return;
        case Value::Type::Bool: w.boolean(v.asBool()); return;
        // Uses the long long accessor, since asInt would clamp large numbers to the int range.
        case Value::Type::Integer: w.integer(v.asLongLong()); return;
        case Value::Type::Real: w.real(v.asDouble()); return;
        case Value::Type::String: w.string(v.asString()); return;
        case Value::Type::Array:
            w.beginArray();
            for (const Value& item : v.asValueVector()) {
                // Nulls cannot be written; keep array positions by writing an empty string.
                if (item.isNull())
                    w.string("");
                else
                    writeValue(w, item);
            }
            w.endArray();
            return;
        case Value::Type::Dictionary: writeDict(w, v.asValueMap()); return;
    }
}

}  // namespace

// Writes the dictionary as the top value of a fresh writer and takes the finished text from it.
// Entries with null values do not appear.
std::string dictionaryToXml(const ValueMap& dict) {
    PlistWriter w;
    writeDict(w, dict);
    return w.finish();
}

// Builds the whole document in memory before any file work starts. The path is used as given,
// without the lookup that dictionaryFromFile does, and the result is that of the atomic write.
bool writeDictionaryToFile(const ValueMap& dict, const std::string& fullPath) {
    const std::string xml = dictionaryToXml(dict);
    // writeFileAtomically logs the cause of a failure.
    return FileUtils::writeFileAtomically(fullPath, xml.data(), xml.size());
}

}  // namespace engine
