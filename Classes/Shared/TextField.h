// TextField.h: a one-line text field for menus, such as an address to join. Clicking it, or
// pressing it with the menu focus (Enter, a gamepad's A), starts editing; doing so again, or
// Back, or Enter on the keyboard, stops. While it edits, the keyboard types into it
// (characters it does not allow are left out) and Backspace erases; the walk keys (arrows, d-pad) move the cursor, and for a
// gamepad the jump key (A) turns the character before the cursor to the next allowed one, the
// hit key (X) adds a character and the power key (Y) erases.
#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {
class LabelTTF;
class LayerColor;
}  // namespace engine

class TextField : public engine::MenuItem {
public:
    // A field `width` x `height` design points, holding at most `maxLength` of the
    // characters in `allowed` (the first is the one a gamepad adds).
    static TextField* create(const std::string& text, float width, float height, float fontSize,
                             const std::string& allowed, size_t maxLength);
    bool initField(const std::string& text, float width, float height, float fontSize, const std::string& allowed,
                   size_t maxLength);
    const char* className() const override { return "TextField"; }

    const std::string& getText() const { return text_; }
    void setText(const std::string& text);
    size_t getCursor() const { return cursor_; }
    bool isEditing() const { return editing_; }
    void startEditing();
    void stopEditing();

    // Toggles editing (and fires the callback when editing stops).
    void activate() override;
    void onExit() override;

    // The editing steps, as the keys above do them.
    void type(const std::string& text);
    void erase();
    void moveCursor(int step);
    void turnCharacter(int step);
    void addCharacter();

private:
    TextField() = default;
    void refresh();

    std::string text_;
    std::string allowed_;
    size_t maxLength_ = 0;
    size_t cursor_ = 0;
    bool editing_ = false;
    engine::LabelTTF* label_ = nullptr;
    engine::LayerColor* box_ = nullptr;
};
