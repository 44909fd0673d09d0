// InterNational.cpp: localised names and texts.
#include "app/InterNational.h"

#include "engine/Value.h"

namespace {
InterNational* g_international = nullptr;
// Its destructor, run at normal program exit, frees the instance getInstance made on first use;
// when none was made, the delete of null does nothing.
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
    // The m_fileHead prefix picks the table: a head of "en_" would give "fonts/en_strings.xml".
    const engine::ValueMap strings = engine::dictionaryFromFile("fonts/" + I18N("strings.xml"));
    return engine::valueForKey(strings, key).asString();
}
