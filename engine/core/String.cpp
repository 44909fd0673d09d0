// String.cpp: the boxed text.
#include "engine/core/String.h"

namespace engine {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

String* String::createRetained(const std::string& text) { return new String(text); }

}  // namespace engine
