// Tools.cpp: picture lookup, frame animations, the grey switch, separators, two-picture buttons.
#include "Tools.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/render/Renderer.h"
#include "engine/core/ResourceReporter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// Collects helpers that build or restyle menu pictures. createSprite and createAnimate turn names
// into sprites and animations through the shared caches; addGray and removeGray both go through
// switchProgram and differ only in the shader key. The two-picture button is assembled from
// stacked sprites. Missing input is mostly logged or answered with null, so callers must check the
// pointers they get.
const char* const kSource = "Classes/Shared/Tools";

// Reports a pending graphics error the way the renderer's own checks do.
void checkGraphicsError(const char* function, int line) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return;
    const unsigned error = renderer->getError();
    if (error != 0) log("OpenGL error 0x%04X in %s %s %d\n", error, kSource, function, line);
}

// OpenGL applies attribute bindings only when a program is linked, so they come before link(), and
// the uniforms are refreshed after it because linking can change their locations. An error check
// follows each stage, so a log line tells which one failed.
void switchProgram(Sprite* sprite, const char* key, const char* function) {
    if (!sprite) {
        log("%s: no sprite", function);
        return;
    }
    ShaderProgram* program = ShaderCache::getInstance()->getProgram(key);
    if (!program) {
        log("%s: no program \"%s\" in the shader cache", function, key);
        return;
    }
    sprite->setShaderProgram(program);
    checkGraphicsError(function, __LINE__);
    program->addAttribute("a_position", ShaderProgram::kAttribPosition);
    program->addAttribute("a_color", ShaderProgram::kAttribColor);
    program->addAttribute("a_texCoord", ShaderProgram::kAttribTexCoord);
    checkGraphicsError(function, __LINE__);
    program->link();
    checkGraphicsError(function, __LINE__);
    program->updateUniforms();
    checkGraphicsError(function, __LINE__);
}

}  // namespace

Sprite* createSprite(const std::string& name) {
    if (!ENGINE_ASSERT(!name.empty(), kSource, "createSprite is param is null")) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return Sprite::createWithSpriteFrame(frame);
    if (Texture2D* texture = TextureCache::getInstance()->getTextureForKey(name)) return Sprite::createWithTexture(texture);
    return Sprite::create(name);
}

// Null becomes an empty name, which the string overload reports and answers with null.
Sprite* createSprite(const char* name) { return createSprite(std::string(name ? name : "")); }

Animate* createAnimate(const char* prefix, int first, int count, float delay, bool restore) {
    Animation* animation = Animation::create();
    if (!animation) return nullptr;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Prefix "run_" with first 1 and count 3 asks for run_01.png to run_03.png. A frame that is
    // missing is skipped, so the animation gets shorter instead of failing.
    for (int i = first; i < first + count; ++i) {
        char name[30];
        const int length = std::snprintf(name, sizeof name, "%s%02d.png", prefix ? prefix : "", i);
        // snprintf returns the length it needed, so 30 or more means the name was cut. With two
        // digits and ".png", the prefix can have at most 23 characters.
        if (length < 0 || static_cast<size_t>(length) >= sizeof name) {
            log("createAnimate: frame name of \"%s\" %d is too long", prefix ? prefix : "", i);
            continue;
        }
        SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (!frame) {
            log("createAnimate: no sprite frame \"%s\"", name);
            ResourceReporter::report(ResourceKind::Frame, name);
            continue;
        }
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return Animate::create(animation);
}

void addGray(Sprite* sprite) { switchProgram(sprite, ShaderCache::kPositionTextureGray, "addGray"); }

void removeGray(Sprite* sprite) { switchProgram(sprite, ShaderCache::kPositionTextureColor, "removeGray"); }

void scaleMoneyLabel(engine::Node* label, float maxWidth) {
    if (!label) return;
    const float width = label->getContentSize().width;
    float scale = kMoneyScale;
    // The scale is worked out afresh from the content width, so repeated calls do not build up. A
    // label 400 wide that must fit 100 gets 0.25; the width test avoids dividing by zero.
    if (width * scale > maxWidth && width > 0.f) scale = maxWidth / width;
    label->setScale(scale);
}

std::string numberWithComma(const std::string& digits) {
    // A sign stays in front of the first group.
    const size_t start = (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
    // Only the characters after the sign are counted, so "-1234567" has n = 7.
    const size_t n = digits.size() - start;
    std::string out(digits, 0, start);
    out.reserve(digits.size() + n / 3);
    for (size_t i = 0; i < n; ++i) {
        // A slash goes in where the characters left form whole groups of three: for n = 7 before i
        // = 1 and i = 4, giving "1/234/567". The i > 0 test keeps "123456" from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += '/';
        out += digits[start + i];
    }
    return out;
}

namespace {

// The background frame with the foreground frame centred on it; null without a background.
Sprite* stackedPicture(const std::string& background, const std::string& foreground) {
    Sprite* back = Sprite::createWithSpriteFrameName(background);
    if (!back) return nullptr;
    // A missing foreground leaves the plain background as the picture.
    if (Sprite* front = Sprite::createWithSpriteFrameName(foreground)) {
        const Size size = back->getContentSize();
        front->setPosition(Vec2(size.width / 2, size.height / 2));
        back->addChild(front);
    }
    return back;
}

}  // namespace

MenuItemSprite* createCCMenuItemSpriteForTwoSpriteWithName(const std::string& background, const std::string& foreground,
                                                           MenuCallback callback) {
    Sprite* normal = stackedPicture(background + ".png", foreground + ".png");
    // The normal picture is required, but a missing pressed background only passes null on for
    // that state. Names "btn" and "play" look up btn.png with play.png, then btn_selected.png with
    // play_selected.png.
    if (!normal) return nullptr;
    Sprite* pressed = stackedPicture(background + "_selected.png", foreground + "_selected.png");
    return MenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
}
