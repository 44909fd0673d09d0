// String.h: a text boxed as an engine object, for names, fixture ids and callback values.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {

class String : public Ref {
public:
    static String* create(const std::string& text);
    // One reference owned by the caller from the start, never in the autorelease pool: for
    // holders that keep the text beyond any frame (a process may end before a pool drains).
    static String* createRetained(const std::string& text);
    const std::string& getString() const { return value_; }
    const char* getCString() const { return value_.c_str(); }
    bool isEqual(const String* other) const { return other && other->value_ == value_; }

private:
    explicit String(std::string text) : value_(std::move(text)) {}
    std::string value_;
};

}  // namespace engine
