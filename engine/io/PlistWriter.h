// PlistWriter.h: the one writer of XML property lists, shared by the game's settings file
// and the build's content tools (frame lists, string tables). It streams through tinyxml2's
// printer, which escapes markup, and writes as character references the few things an XML
// reader would not give back as they were: carriage returns (folded to LF), other control
// characters, and a leading blank (blank-only text is dropped). Every string, empty keys
// and non-ASCII text included, reads back byte for byte.
//
//   PlistWriter w;            // the XML declaration, the plist DOCTYPE, <plist version="1.0">
//   w.beginDict();
//   w.key("width"); w.integer(64);
//   w.endDict();
//   std::string xml = w.finish();
#pragma once

#include <memory>
#include <string>

namespace engine {

class PlistWriter {
public:
    PlistWriter();
    ~PlistWriter();
    PlistWriter(const PlistWriter&) = delete;
    PlistWriter& operator=(const PlistWriter&) = delete;

    void beginDict();
    void endDict();
    void beginArray();
    void endArray();
    void key(const std::string& name);
    void string(const std::string& text);
    void integer(long long v);
    // The shortest text that reads back to the same double.
    void real(double v);
    void boolean(bool v);

    // Closes <plist> (and anything still open) and gives the document.
    std::string finish();

private:
    class Printer;
    void element(const char* name, const std::string& text);

    std::unique_ptr<Printer> printer_;
    int open_ = 0;  // containers begun and not yet ended
};

}  // namespace engine
