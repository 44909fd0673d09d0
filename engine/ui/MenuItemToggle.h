// MenuItemToggle.h: a menu item that cycles through sub-items (a switch of two or more
// looks), showing the one at its selected index.
//
// Activation first moves to the next sub-item (after the last comes the first), then fires
// the callback, so the callback reads the new index. Selection and enabling are passed on
// to the sub-items; the shown sub-item is the toggle's only child, laid over it, and the
// toggle takes its size.
#pragma once

#include <vector>

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    // Sub-items up to the first null.
    template <typename... Items>
    static MenuItemToggle* createWithCallback(MenuCallback callback, Items... items) {
        std::vector<MenuItem*> list;
        bool ended = false;
        auto take = [&](MenuItem* item) {
            if (!item) ended = true;
            else if (!ended) list.push_back(item);
        };
        (take(items), ...);
        return createWithArray(std::move(callback), list);
    }
    static MenuItemToggle* createWithArray(MenuCallback callback, const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(MenuItem* item) { return createWithArray(MenuCallback(), {item}); }
    bool initWithArray(MenuCallback callback, const std::vector<MenuItem*>& items);
    ~MenuItemToggle() override;
    const char* className() const override { return "MenuItemToggle"; }

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return subItems_; }
    // Shows the sub-item at `index`; an index past the last is logged and ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;
    void showSelected();

    std::vector<MenuItem*> subItems_;  // retained
    unsigned selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;
};

}  // namespace engine
