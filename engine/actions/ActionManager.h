// ActionManager.h: runs every timed action once per frame, target by target in the order
// the targets first got an action, each target's actions in the order they were added.
// Actions and targets may be removed from inside an action (a call that removes its own
// node): removed entries are skipped at once and swept after the frame.
#pragma once

#include <unordered_map>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    size_t getNumberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;
        bool paused;
        bool removed;
    };
    Element* find(Node* target) const;
    void removeAt(Element* element, size_t index);
    void sweep();

    std::vector<Element*> elements_;
    std::unordered_map<Node*, Element*> byTarget_;
    int updating_ = 0;
    // No empty slot and no removed target since the last sweep.
    bool swept_ = true;
};

}  // namespace engine
