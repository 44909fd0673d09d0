// RadioMenu.h: a menu in which the item last pressed stays highlighted, like a row of tabs.
//
// A press highlights the item under the finger (and no other); the highlight does not follow
// the finger. Lifting fires the pressed item. Lifting over another item clears every
// highlight but that item's (so none is left when the pressed item is elsewhere); lifting
// outside all items leaves the pressed item highlighted. One finger at a time.
#pragma once

#include <vector>

#include "engine/ui/Menu.h"

class RadioMenu : public engine::Menu {
public:
    static RadioMenu* create() { return createWithArray({}); }
    // Items up to the first null.
    template <typename First, typename... Rest>
    static RadioMenu* create(First first, Rest... rest) {
        return createWithArray(engine::menuItemList(first, rest...));
    }
    // With at least one item, the first starts highlighted.
    static RadioMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;
    const char* className() const override { return "RadioMenu"; }

    // Highlights the child at `index`, counted from 1; fires nothing. An index outside
    // 1 .. number of children is reported and ignored.
    void setSelectedByIndex(int index);
    // The item of the touch in progress or of the last one that ended (null before any).
    engine::MenuItem* getPressedItem() const { return pressedItem_; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // The keyboard's press: as a finger pressing and lifting on the item (it is highlighted,
    // every other item is not, and it fires).
    void activateItem(engine::MenuItem* item) override;

    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

private:
    RadioMenu() = default;
    // Every menu-item child but `keep` is told unselected.
    void unselectAllBut(engine::MenuItem* keep);

    engine::MenuItem* pressedItem_ = nullptr;  // a child; cleared when it is removed
};
