// TextInput.h: typed text for the one text field that takes it now. A field that starts
// editing becomes the receiver (the newest one wins); the host hands it what the keyboard
// types and the erase key. While a field takes text, the host sends printable keys as text
// only, not as the game keys or menu keys they are also bound to.
#pragma once

#include <functional>
#include <string>

namespace engine {

class TextInput {
public:
    enum class Edit {
        Type,   // `text` (UTF-8) was typed
        Erase,  // the character before the cursor goes
        Enter,  // the text is done (Enter or Return)
    };
    using Receiver = std::function<void(Edit edit, const std::string& text)>;

    static TextInput& getInstance();

    void setReceiver(void* owner, Receiver receiver);
    // Only the owner's own receiver is cleared.
    void clearReceiver(void* owner);
    bool isActive() const { return static_cast<bool>(receiver_); }

    // The host's calls; false when no field takes text now.
    bool typed(const std::string& text);
    bool erase();
    bool enter();

private:
    TextInput() = default;
    void* owner_ = nullptr;
    Receiver receiver_;
};

}  // namespace engine
