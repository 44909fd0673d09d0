// ValuePrinter.h: readable gtest failure messages for property-list values. Every test file
// that compares values includes it, so all of them print values the same way.
#pragma once

#include <ostream>

#include "engine/core/Value.h"

namespace engine {
// Readable failure messages for values.
inline void PrintTo(const Value& v, std::ostream* os) {
    switch (v.getType()) {
        case Value::Type::Null: *os << "null"; return;
        case Value::Type::Bool: *os << (v.asBool() ? "true" : "false"); return;
        case Value::Type::Integer: *os << "int " << v.asString(); return;
        case Value::Type::Real: *os << "real " << v.asString(); return;
        case Value::Type::String: *os << '"' << v.asString() << '"'; return;
        case Value::Type::Array:
            *os << '[';
            for (const auto& item : v.asValueVector()) {
                PrintTo(item, os);
                *os << ", ";
            }
            *os << ']';
            return;
        case Value::Type::Dictionary:
            *os << '{';
            for (const auto& [k, item] : v.asValueMap()) {
                *os << k << ": ";
                PrintTo(item, os);
                *os << ", ";
            }
            *os << '}';
            return;
    }
}
}  // namespace engine
