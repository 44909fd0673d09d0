// MenuFocus.h: menus by keyboard and gamepad. Every screen built on Menu gets it without
// doing anything: the director owns one focus, the host hands it the menu keys, and the
// director draws the focus frame over the scene.
//
// What a key can reach is what a finger could: the items of every menu that would take a
// touch now, down to the first handler that claims every touch (a modal screen hides all
// below it). Of those menus only the ones that accept touches, want the keyboard
// (Menu::isKeyboardFocusable) and have an enabled, visible item on the screen count; none
// while the dispatcher holds touches back.
//
// An arrow moves the focus to the nearest item in its direction, by the items' rectangles
// on the screen. An item lies that way when its centre is ahead by more than half a point
// and either it overlaps the focused one side by side (straight ahead) or its centre is at
// most twice as far to the side as it is ahead (within about 63 degrees): an arrow never
// jumps to an item lying mostly sideways (Right from a button in the bottom corner does not
// climb to one in the top corner). Of those, the ones straight ahead win, the nearest first;
// with none straight ahead, the least distance ahead plus twice the sideways gap between
// the two rectangles wins; the nearer centre sideways breaks a tie. With nothing that way
// the focus stays. Activating presses the focused item exactly as a tap does. An item
// without area (a button still growing from nothing) cannot be tapped, so it cannot be
// focused either.
//
// The frame around the focused item stays inside the window: at the window's edge it runs
// along the edge, over the item's own border.
//
// The frame shows while the keys are in use: the first key shows it instead of moving it
// or pressing, the mouse or a touch hides it. When the focused item can no longer be
// reached (disabled, hidden, removed, a screen over it) the focus goes by itself back to the
// last item it left that way that can be reached again (a dialog closed: the item that opened
// it), else to the start item of the screen now in front: the item its menu names
// (Menu::setFocusStart), else the first item of the first menu; it is shown there at once if
// the keys were in use, or always for a menu that asks for it (Menu::setFocusShownAtOnce).
// A key that comes while the screen in front is still arriving (its menu switched off while
// its buttons fly in) brings it in at once (Menu::setArrivalSkip) and then acts on it.
#pragma once

#include <vector>

#include "engine/core/Types.h"

namespace engine {

class Menu;
class MenuItem;
class Renderer;
class TouchDelegate;
class TouchDispatcher;

enum class FocusDirection { Up, Down, Left, Right };

class MenuFocus {
public:
    explicit MenuFocus(TouchDispatcher* touches) : touches_(touches) {}
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    // Moves the focus one item that way; true when a menu took the key.
    bool move(FocusDirection direction);
    // Presses the focused item; with the focus hidden it only shows it. True when a menu
    // took the key.
    bool activate();
    // Puts the focus, shown, on `item` if a key could reach it now (a screen's own choice,
    // or a test walking every item); false, with nothing changed, when none can.
    bool focusOn(MenuItem* item);
    // Hides the focus (the mouse moved, a touch came); the item is remembered for the next key.
    void hide() {
        shown_ = false;
        keysInUse_ = false;
    }
    // A key or a gamepad button was pressed (whoever took it): a screen that comes up next
    // shows its focus at once.
    void keyUsed() { keysInUse_ = true; }
    bool isShown() const;
    // The item the focus is on while shown (null when hidden or when no menu can take it).
    MenuItem* focusedItem() const;
    Menu* focusedMenu() const;

    // Once a frame (the director's), before the frame's released objects go: follows the
    // screens that came and went, forgetting what can no longer be reached.
    void update() { refresh(); }
    // Draws the focus frame around the focused item, in world design points.
    void draw(Renderer* renderer) const;
    // update() and draw() in one, for a frame whose scene does not change between its
    // drawing and its end: the focus is resolved once, and the frame shows what draw()
    // would have shown before the update.
    void updateAndDraw(Renderer* renderer);
    // Forgets the focus (the director's reset).
    void reset();

    // The menus a key can reach now (see above), in the order a touch would try them.
    std::vector<Menu*> reachableMenus() const;
    // The first of them, or null.
    Menu* topmostMenu() const;

private:
    struct Spot {
        Menu* menu = nullptr;
        MenuItem* item = nullptr;
    };
    // The remembered spot while it can still be reached, else the start item of the menus
    // in front (no item when nothing can be reached).
    Spot resolve() const;
    // Brings the remembered spot up to date; false when no menu can take a key.
    bool refresh();
    // Whether the frame shows on the spot resolve() gives now.
    bool showsOn(const Spot& spot) const;
    static void drawFrameAround(Renderer* renderer, const MenuItem* item);
    // Brings in at once the screen in front whose menu is still switched off while it comes
    // up (Menu::setArrivalSkip); true when there was one.
    bool skipArrival();

    // The spots the focus left by itself (a screen came over them), the latest last.
    static constexpr size_t kRememberedScreens = 8;
    std::vector<Spot> left_;

    TouchDispatcher* touches_;
    // The registrations looked through by reachableMenus, kept for their memory.
    mutable std::vector<TouchDelegate*> delegates_;
    // Remembered, not retained (a focus must not keep a finished screen alive): they are only
    // followed after the menu has been found again among the live registrations and the
    // item among that menu's children.
    Menu* menu_ = nullptr;
    MenuItem* item_ = nullptr;
    bool shown_ = false;
    bool keysInUse_ = false;
};

}  // namespace engine
