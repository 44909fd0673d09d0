// LayerColor.h: a layer filled with one colour. The colour's alpha is the layer's opacity,
// so fades act on it; the size defaults to the window.
#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Fully transparent black over the window.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    const char* className() const override { return "LayerColor"; }

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    LayerColor() = default;
    // Two-phase creation: the initialiser runs on a new object, which is returned autoreleased
    // or destroyed.
    template <typename F>
    static LayerColor* make(F&& initialise) {
        auto* object = new LayerColor();
        if (!initialise(object)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
