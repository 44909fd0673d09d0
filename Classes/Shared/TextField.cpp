// TextField.cpp: editing, the keys that edit, and the look of the field.
#include "Shared/TextField.h"

#include "engine/input/GameKeyDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/LabelTTF.h"

namespace {
// Edits text_ at a cursor that counts the characters before it, from 0 to text_.size().
// startEditing connects the field to the text input and to the game keys, and both lead to the
// same editing steps; every change ends in refresh, which redraws the label and box. stopEditing
// disconnects both, and onExit calls it so that no callback is left pointing at a field off the
// stage.
const engine::Color4B kIdle(44, 58, 104, 255);
const engine::Color4B kEditing(58, 96, 186, 255);
}  // namespace

TextField* TextField::create(const std::string& text, float width, float height, float fontSize,
                             const std::string& allowed, size_t maxLength) {
    auto* field = new TextField();
    if (!field->initField(text, width, height, fontSize, allowed, maxLength)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool TextField::initField(const std::string& text, float width, float height, float fontSize,
                          const std::string& allowed, size_t maxLength) {
    // An empty allowed set would give addCharacter no first character and make turnCharacter
    // divide by zero.
    if (!initWithCallback(engine::MenuCallback()) || allowed.empty() || maxLength == 0) return false;
    allowed_ = allowed;
    maxLength_ = maxLength;
    setContentSize(engine::Size(width, height));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    box_ = engine::LayerColor::create(kIdle, width, height);
    if (box_) addChild(box_);
    label_ = engine::LabelTTF::create("", "", fontSize);
    if (label_) {
        label_->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        label_->setPosition(engine::Vec2(12.f, height / 2.f));
        addChild(label_);
    }
    setText(text);
    return true;
}

void TextField::setText(const std::string& text) {
    // With digits allowed and a limit of 3, "1a234" becomes "123" with the cursor at 3.
    text_.clear();
    for (char c : text)
        if (allowed_.find(c) != std::string::npos && text_.size() < maxLength_) text_ += c;
    cursor_ = text_.size();
    refresh();
}

void TextField::startEditing() {
    if (editing_) return;
    editing_ = true;
    engine::TextInput::getInstance().setReceiver(this, [this](engine::TextInput::Edit edit, const std::string& text) {
        switch (edit) {
        case engine::TextInput::Edit::Type: type(text); break;
        case engine::TextInput::Edit::Erase: erase(); break;
        case engine::TextInput::Edit::Enter: activate(); break;  // done: stops, and says so
        }
    });
    engine::GameKeyDispatcher::getInstance().addListener(this, [this](engine::GameKey key, bool down) {
        if (!editing_) return false;
        switch (key) {
        case engine::GameKey::Left:
        case engine::GameKey::Right:
            if (down) moveCursor(key == engine::GameKey::Left ? -1 : 1);
            // The answer is the same for press and release, though only the press edits.
            return true;
        case engine::GameKey::Jump:
            if (down) turnCharacter(1);
            return true;
        case engine::GameKey::Hit:
            if (down) addCharacter();
            return true;
        case engine::GameKey::Power:
            if (down) erase();
            return true;
        default: return false;
        }
    });
    refresh();
}

void TextField::stopEditing() {
    if (!editing_) return;
    editing_ = false;
    engine::TextInput::getInstance().clearReceiver(this);
    engine::GameKeyDispatcher::getInstance().removeListener(this);
    refresh();
}

void TextField::activate() {
    if (!isEnabled()) return;
    if (!editing_) {
        startEditing();
        return;
    }
    // Editing ends before the callback fires, so the callback finds isEditing() false and the text
    // final.
    stopEditing();
    engine::MenuItem::activate();
}

void TextField::onExit() {
    stopEditing();
    engine::MenuItem::onExit();
}

void TextField::type(const std::string& text) {
    for (char c : text) {
        // A full field ends the loop, while a character that is not allowed is only skipped.
        // Typing "23" into "15" with the cursor at 1 gives "1235" and cursor 3.
        if (text_.size() >= maxLength_) break;
        if (allowed_.find(c) == std::string::npos) continue;
        text_.insert(cursor_++, 1, c);
    }
    refresh();
}

void TextField::erase() {
    if (cursor_ == 0) return;
    text_.erase(--cursor_, 1);
    refresh();
}

void TextField::moveCursor(int step) {
    // Signed arithmetic, because stepping left from an unsigned 0 would wrap to a huge value
    // instead of being held at 0.
    const long long at = static_cast<long long>(cursor_) + step;
    cursor_ = at < 0 ? 0 : at > static_cast<long long>(text_.size()) ? text_.size() : static_cast<size_t>(at);
    refresh();
}

void TextField::turnCharacter(int step) {
    // No character stands before the cursor, so one is added instead.
    if (cursor_ == 0) {
        addCharacter();
        return;
    }
    const size_t n = allowed_.size();
    const size_t at = allowed_.find(text_[cursor_ - 1]);
    // Adding n twice keeps the sum from going negative. With ten allowed characters, step -1 from
    // index 0 gives (0 + 10 + 9) % 10 = 9, the last one.
    const size_t next = at == std::string::npos ? 0 : (at + n + static_cast<size_t>(step % static_cast<int>(n) + static_cast<int>(n))) % n;
    text_[cursor_ - 1] = allowed_[next];
    refresh();
}

void TextField::addCharacter() {
    if (text_.size() >= maxLength_) return;
    text_.insert(cursor_++, 1, allowed_[0]);
    refresh();
}

void TextField::refresh() {
    if (box_) box_->setColor(engine::Color3B(editing_ ? kEditing.r : kIdle.r, editing_ ? kEditing.g : kIdle.g,
                                             editing_ ? kEditing.b : kIdle.b));
    if (!label_) return;
    // The cursor bar goes into a copy, so getText() never contains it: "12" with cursor 1 shows as
    // "1|2".
    std::string shown = text_;
    if (editing_) shown.insert(cursor_, "|");
    label_->setString(shown);
}
