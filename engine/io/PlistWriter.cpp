// PlistWriter.cpp: tinyxml2's streaming printer, one tab per level below the <plist> root.
#include "engine/io/PlistWriter.h"

#include <tinyxml2.h>

#include <cstdio>

#include "engine/io/RealText.h"

namespace engine {

// Streams a property list into memory through a tinyxml2 printer. The constructor writes the
// header and opens the plist root, callers then nest containers and scalars in document order, and
// finish() closes what remains and returns the text. The writer does not check that each key is
// followed by a value; that order is the caller's.
class PlistWriter::Printer : public tinyxml2::XMLPrinter {
public:
    Printer() : tinyxml2::XMLPrinter(nullptr, false) {}
    // Markup-free text that must reach the file as it is (a character reference).
    void raw(const char* text) { Write(text); }

protected:
    // The root's child has depth 1 and gets no tab; its entries at depth 2 get one.
    void PrintSpace(int depth) override {
        for (int i = 1; i < depth; ++i) Putc('\t');
    }
};

namespace {

bool isXmlSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

PlistWriter::PlistWriter() : printer_(new Printer()) {
    printer_->PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer_->PushUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    printer_->OpenElement("plist");
    printer_->PushAttribute("version", "1.0");
}

PlistWriter::~PlistWriter() = default;

void PlistWriter::beginDict() {
    printer_->OpenElement("dict");
    ++open_;
}

void PlistWriter::endDict() {
    // The root is not counted in open_, so an unmatched end call cannot close it before finish()
    // does.
    if (open_ == 0) return;
    printer_->CloseElement();
    --open_;
}

void PlistWriter::beginArray() {
    printer_->OpenElement("array");
    ++open_;
}

void PlistWriter::endArray() { endDict(); }

void PlistWriter::key(const std::string& name) { element("key", name); }

void PlistWriter::string(const std::string& text) { element("string", text); }

void PlistWriter::integer(long long v) { element("integer", std::to_string(v)); }

void PlistWriter::real(double v) {
    element("real", realToText(v));
}

void PlistWriter::boolean(bool v) {
    printer_->OpenElement(v ? "true" : "false");
    printer_->CloseElement();
}

void PlistWriter::element(const char* name, const std::string& text) {
    printer_->OpenElement(name);
    if (!text.empty()) {
        // The printer escapes '&', '<' and '>' in each run; the bytes it would pass through
        // unchanged but a reader would not give back go between the runs as references.
        printer_->PushText("");
        std::string run;
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const bool control = c < 0x20 && c != '\t' && c != '\n';
            // A tab followed by a, CR and b becomes "&#x9;a&#xD;b"; a parser would otherwise turn
            // the CR into a newline.
            if (!control && !(i == 0 && isXmlSpace(c))) {
                run += static_cast<char>(c);
                continue;
            }
            if (!run.empty()) printer_->PushText(run.c_str());
            run.clear();
            char ref[16];
            std::snprintf(ref, sizeof ref, "&#x%X;", c);
            printer_->raw(ref);
        }
        if (!run.empty()) printer_->PushText(run.c_str());
    }
    printer_->CloseElement(true);
}

std::string PlistWriter::finish() {
    while (open_ > 0) endDict();
    printer_->CloseElement();  // </plist>
    // CStrSize() counts the terminating null. The copy must precede the reset, which frees the
    // buffer.
    std::string xml(printer_->CStr(), static_cast<size_t>(printer_->CStrSize() - 1));
    printer_.reset(new Printer());
    return xml;
}

}  // namespace engine
