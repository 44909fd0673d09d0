// InterNational.cpp: localised names and texts.
#include "services/InterNational.h"

#include "engine/core/Log.h"
#include "engine/core/ResourceReporter.h"
#include "engine/core/Value.h"

namespace {
// Puts the language prefix in front of resource names and looks texts up in the string table that
// the prefix selects. The prefix has to be set first: while it is empty, the table looked for is
// "fonts/strings.xml". The file name is composed on each lookup, so a changed prefix counts from
// the next one.
InterNational* g_international = nullptr;
InterNational::GC g_internationalGC;
}  // namespace

InterNational::GC::~GC() {
    delete g_international;
    g_international = nullptr;
}

InterNational* InterNational::getInstance() {
    if (!g_international) g_international = new InterNational();
    return g_international;
}

std::string InterNational::I18N(const std::string& name) const { return m_fileHead + name; }

std::string InterNational::localizedText(const std::string& key) const {
    const std::string file = "fonts/" + I18N("strings.xml");
    const engine::ValueMap strings = engine::dictionaryFromFile(file);
    if (strings.find(key) == strings.end()) {
        engine::log("InterNational: %s has no text \"%s\"", file.c_str(), key.c_str());
        engine::ResourceReporter::report(engine::ResourceKind::Text, file + ": " + key);
        return std::string();
    }
    return engine::valueForKey(strings, key).asString();
}

std::string InterNational::localizedText(const std::string& key, const Fields& fields) const {
    std::string text = localizedText(key);
    for (const auto& [name, value] : fields) {
        const std::string mark = "{" + name + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark
        // cannot be replaced again and keep the loop running.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}
