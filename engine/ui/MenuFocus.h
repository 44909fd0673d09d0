// MenuFocus.h: menus by keyboard and gamepad. Every screen built on Menu gets it without
// doing anything: the director owns one focus, the host hands it the menu keys, and the
// director draws the focus frame over the scene.
//
// The focus lives in the topmost menu that would receive touches: the first menu, in the
// order the touch dispatcher would offer a new touch, that accepts touches and has an
// enabled, visible item; none while the dispatcher holds touches back. Moving walks that menu's focusable items in the order they were
// added (wrapping round); the first key shows the focus on the first item (or on the item
// it was on, if that one can still take it) instead of moving it. Activating presses the
// focused item exactly as a tap does. The focus hides when the mouse moves or a touch comes,
// and it follows the topmost menu when screens come and go: a focused item that was
// disabled, hidden or removed gives its place to the first item of the menu now on top.
#pragma once

#include "engine/core/Types.h"

namespace engine {

class Menu;
class MenuItem;
class Renderer;
class TouchDispatcher;

class MenuFocus {
public:
    explicit MenuFocus(TouchDispatcher* touches) : touches_(touches) {}
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    // Moves the focus by `step` items (negative: backwards); true when a menu took the key.
    bool move(int step);
    // Presses the focused item; with the focus hidden it only shows it. True when a menu
    // took the key.
    bool activate();
    // Hides the focus (the mouse moved); the item is remembered for the next key.
    void hide() { shown_ = false; }
    bool isShown() const;
    // The item the focus is on while shown (null when hidden or when no menu can take it).
    MenuItem* focusedItem() const;
    Menu* focusedMenu() const;

    // Draws the focus frame around the focused item, in world design points.
    void draw(Renderer* renderer) const;
    // Forgets the focus (the director's reset).
    void reset();

    // The menu a key would go to now, or null.
    Menu* topmostMenu() const;

private:
    // Brings the remembered focus up to date with the menu on top; false when there is none.
    bool refresh();
    void setFocus(Menu* menu, MenuItem* item);

    TouchDispatcher* touches_;
    // Remembered, not retained (a focus must not keep a finished screen alive): they are only
    // followed after the menu has been found again among the live registrations and the
    // item among that menu's children.
    Menu* menu_ = nullptr;
    MenuItem* item_ = nullptr;
    bool shown_ = false;
};

}  // namespace engine
