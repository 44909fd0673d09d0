// WebOptions.cpp: the page's query string, item by item.
#include "hosts/web/WebOptions.h"

#include <cctype>
#include <cstdlib>

namespace {

// Gives 0 to 15, or -1 for any other character, which percentDecoded takes as the sign to leave
// the '%' alone.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '+' is a space in a query; a '%' not followed by two hex digits stays as it is.
std::string percentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            // "%41" becomes 4 * 16 + 1 = 65, the letter A. The size test above makes sure both
            // digits exist before they are read.
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A whole decimal number in [0, max].
bool readNumber(const std::string& text, unsigned long max, unsigned long& out) {
    // Ten digits are enough for 4294967295, the largest limit asked for. The digit test below
    // refuses the spaces and signs that strtoul would accept.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const unsigned long v = std::strtoul(text.c_str(), nullptr, 10);
    if (v > max) return false;
    out = v;
    return true;
}

// An empty value means on, so `fast` and `fast=` are alike. Words match in lower case; anything
// else returns false and leaves `out` as it was.
bool readFlag(const std::string& value, bool& out) {
    if (value.empty() || value == "1" || value == "true" || value == "yes") {
        out = true;
        return true;
    }
    if (value == "0" || value == "false" || value == "no") {
        out = false;
        return true;
    }
    return false;
}

}  // namespace

// Items are applied as they are read, so a repeated one overrides the earlier. On an error those
// before it stay set, which is why main starts again from fresh options.
bool WebOptions::parse(const std::string& query, std::string& error, std::vector<std::string>& warnings) {
    std::string q = query;
    if (!q.empty() && q.front() == '?') q.erase(0, 1);
    size_t start = 0;
    while (start <= q.size()) {
        size_t end = q.find('&', start);
        if (end == std::string::npos) end = q.size();
        const std::string item = q.substr(start, end - start);
        // For the last item this steps past the end of the string and stops the loop.
        start = end + 1;
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        // Names and values are decoded after the splitting, so an encoded "%26" or "%3D" stays
        // part of the text instead of acting as '&' or '='.
        const std::string name = percentDecoded(item.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : percentDecoded(item.substr(eq + 1));
        if (name == "lang") {
            if (value != "en" && value != "zh") {
                error = "lang must be en or zh, not '" + value + "'";
                return false;
            }
            lang = value;
        } else if (name == "match") {
            const size_t colon = value.find(':');
            unsigned long user = 0, opponent = 0;
            // "3:7" passes; "3", "3:" and "3:7:1" fail, the last because "7:1" is not all digits.
            if (colon == std::string::npos || !readNumber(value.substr(0, colon), 9, user) ||
                !readNumber(value.substr(colon + 1), 9, opponent)) {
                error = "match must be N:M with two characters from 0 to 9, not '" + value + "'";
                return false;
            }
            matchUser = static_cast<int>(user);
            matchOpponent = static_cast<int>(opponent);
        } else if (name == "seed") {
            unsigned long v = 0;
            if (!readNumber(value, 4294967295ul, v)) {
                error = "seed must be a whole number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            seed = static_cast<unsigned>(v);
            seedGiven = true;
        } else if (name == "replay") {
            if (!isSiteRelativePath(value)) {
                error = "replay must name a file of this site by a relative path, not '" + value + "'";
                return false;
            }
            replayPath = value;
        } else if (name == "autoplay" || name == "fast" || name == "verbose") {
            bool& flag = name == "autoplay" ? autoplay : name == "fast" ? fast : verbose;
            if (!readFlag(value, flag)) {
                error = name + " takes no value (or 1 / 0), not '" + value + "'";
                return false;
            }
        } else {
            warnings.push_back("unknown item '" + name + "' in the address is ignored");
        }
    }
    return true;
}

// The third character must end the subtag: "zh" and "ZH-tw" give "zh", while "zho" gives "en".
std::string WebOptions::languageFromBrowser(const std::string& tag) {
    if (tag.size() >= 2 && std::tolower(static_cast<unsigned char>(tag[0])) == 'z' &&
        std::tolower(static_cast<unsigned char>(tag[1])) == 'h' && (tag.size() == 2 || tag[2] == '-' || tag[2] == '_'))
        return "zh";
    return "en";
}

bool WebOptions::isSiteRelativePath(const std::string& path) {
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.front() == '\\') return false;
    for (char c : path) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The value arrives already decoded, so a '%' still in it is refused here, as are ':', '?'
        // and spaces.
        if (!(std::isalnum(u) || c == '/' || c == '.' || c == '-' || c == '_')) return false;
    }
    // No scheme (':' is refused above), no parent steps, no empty segment ("a//b").
    size_t start = 0;
    // The <= lets the loop see the empty segment after a final '/', so "a/b/" is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        // Whole segments are compared, so "a..b" passes while "a/../b" does not.
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}
