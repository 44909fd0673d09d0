// String.cpp: the boxed text.
#include "engine/core/String.h"

namespace engine {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

}  // namespace engine
