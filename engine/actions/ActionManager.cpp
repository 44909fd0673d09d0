// ActionManager.cpp: per-target action lists with deferred sweeping.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"

namespace engine {

ActionManager::~ActionManager() {
    // Actions still running are released here without a stop() call.
    for (Element* e : elements_) {
        for (Action* a : e->actions)
            if (a) a->release();
        delete e;
    }
}

ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    // The paused argument counts only when the target gets a new entry. A target that already has
    // one keeps its current state.
    if (!e) {
        e = new Element{target, {}, paused, false};
        elements_.push_back(e);
        byTarget_[target] = e;
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* e, size_t index) {
    Action* a = e->actions[index];
    if (!a) return;
    // The slot is emptied, not erased, so the indexes of loops further up the call stack stay
    // valid. It is emptied before stop() and release(), so a removal made from inside those calls
    // finds nothing left to remove.
    e->actions[index] = nullptr;
    swept_ = false;
    a->stop();
    a->release();
    // The sweep may delete e when its last action is gone, so e must not be used after this.
    if (!updating_) sweep();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target is used for the lookup because Action::stop() clears only the current
    // one.
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] == action) {
            removeAt(e, i);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeAt(e, i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    ++updating_;  // sweep once at the end, not per action
    // The raised counter also keeps e alive: a sweep after the last removal would delete it while
    // it is still needed below.
    for (size_t i = 0; i < e->actions.size(); ++i) removeAt(e, i);
    --updating_;
    e->removed = true;
    swept_ = false;
    // Dropped from the map at once, so an action added to this node during the same update starts
    // a new entry instead of joining the dead one.
    byTarget_.erase(target);
    if (!updating_) sweep();
}

void ActionManager::removeAllActions() {
    // Targets are copied first because each removal may sweep and so change elements_.
    std::vector<Node*> targets;
    for (Element* e : elements_)
        if (!e->removed) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Loops by index because a step may add targets or actions and make the vectors reallocate.
    // Entries appended during the pass are reached in the same pass.
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* e = elements_[i];
        if (e->removed || e->paused) continue;
        for (size_t j = 0; j < e->actions.size(); ++j) {
            Action* a = e->actions[j];
            if (!a) continue;
            a->retain();  // the step may remove it, or its whole target
            a->step(dt);
            // The step may have emptied this slot or removed the target, so both are checked
            // before removing. e itself is still valid, since sweeping waits until updating_ is
            // back to 0.
            if (!e->removed && j < e->actions.size() && e->actions[j] == a && a->isDone()) removeAt(e, j);
            a->release();
            if (e->removed) break;
        }
    }
    --updating_;
    if (!updating_) sweep();
}

void ActionManager::sweep() {
    // Nothing was removed since the last sweep: every list is already clean.
    if (swept_) return;
    swept_ = true;
    for (Element* e : elements_)
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
    auto dead = [this](Element* e) {
        // A target whose list has run empty goes too, and its paused state goes with it.
        if (!e->removed && !e->actions.empty()) return false;
        // A removed entry has already left the map, and its node may have a newer entry there that
        // must not be erased.
        if (!e->removed) byTarget_.erase(e->target);
        delete e;
        return true;
    };
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(), dead), elements_.end());
}

}  // namespace engine
