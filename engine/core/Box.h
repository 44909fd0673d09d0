// Box.h: a plain value boxed as an engine object, for timer callbacks that need a value.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

template <typename T>
class Box : public Ref {
public:
    static Box* create(T value) {
        auto* box = new Box(value);
        box->autorelease();
        return box;
    }
    T getValue() const { return value_; }

private:
    explicit Box(T value) : value_(value) {}
    T value_;
};

using Integer = Box<int>;
using Float = Box<float>;
using Bool = Box<bool>;

}  // namespace engine
