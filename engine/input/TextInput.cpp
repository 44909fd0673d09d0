// TextInput.cpp: the one receiver of typed text.
#include "engine/input/TextInput.h"

namespace engine {

// Holds one callback with its owner and passes typed text, erase and enter to it, returning false
// when none is set. A new receiver replaces the old one without telling it.
TextInput& TextInput::getInstance() {
    static TextInput* instance = new TextInput();
    return *instance;
}

void TextInput::setReceiver(void* owner, Receiver receiver) {
    owner_ = owner;
    receiver_ = std::move(receiver);
}

void TextInput::clearReceiver(void* owner) {
    // A field that lost its place may still clear itself late: after set(A), set(B), clear(A), B
    // keeps receiving.
    if (owner != owner_) return;
    owner_ = nullptr;
    receiver_ = nullptr;
}

bool TextInput::typed(const std::string& text) {
    if (!receiver_) return false;
    Receiver r = receiver_;  // the receiver may clear itself
    r(Edit::Type, text);
    return true;
}

bool TextInput::erase() {
    if (!receiver_) return false;
    Receiver r = receiver_;
    r(Edit::Erase, std::string());
    return true;
}

bool TextInput::enter() {
    if (!receiver_) return false;
    Receiver r = receiver_;
    r(Edit::Enter, std::string());
    return true;
}

}  // namespace engine
