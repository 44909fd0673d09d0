// Number.h: a shown value that rolls towards its true value, a tenth of the gap per frame
// and the last few units one by one (scores and gold).
#pragma once

class Number {
public:
    explicit Number(int value = 0) : tickValue_(value), currentValue_(value) {}

    // Both the shown and the true value.
    void reset(int value) {
        tickValue_ = value;
        currentValue_ = value;
    }
    int getCurrentValue() const { return currentValue_; }
    void setCureentValue(int value) { currentValue_ = value; }
    // One roll step towards the true value, then the value to show.
    int getTickValue();
    void setTickValue(int value) { tickValue_ = value; }
    void add(int amount) { currentValue_ += amount; }
    void minus(int amount) { currentValue_ -= amount; }

private:
    int tickValue_;
    int currentValue_;
};
