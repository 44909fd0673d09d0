// HostTestScene.cpp: builds the renderer's test scene from the generated resources.
#include "hosts/desktop/HostTestScene.h"

#include <cmath>
#include <vector>

#include "engine/nodes/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/ShaderCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

// Lays out one still picture by fractions of the director's window size, so the director needs
// that size before anything here is called. create() stacks its parts by z order: background at
// -1, sprites at 1, labels and bar at 2, dark cover at 3. It takes the grey sprite's place and the
// hole's from the two centre functions, so a test that samples those points follows the layout
// when a fraction changes.
Vec2 HostTestScene::greySpriteCentre() {
    const Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width * 0.5f, win.height * 0.62f);
}

Vec2 HostTestScene::maskHoleCentre() {
    const Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width * 0.82f, win.height * 0.3f);
}

Scene* HostTestScene::create() {
    Scene* scene = Scene::create();
    const Size win = Director::getInstance()->getWinSize();
    // Must come before the loop below, which asks for sprites by frame name.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("public.plist");

    // A court background from a file, scaled to the window.
    if (Sprite* bg = Sprite::create("gameBg0.png")) {
        // Anchored at the middle of its bottom edge, so the picture stands on the window's bottom,
        // centred, whatever its size.
        bg->setAnchorPoint(Vec2(0.5f, 0.f));
        bg->setPosition(win.width * 0.5f, 0.f);
        scene->addChild(bg, -1);
    }
    // Character pictures from an atlas: one plain, one flipped, one greyed.
    const char* frames[] = {"body0001.png", "body0004.png", "body0007.png"};
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(frames[i]);
        if (!s) continue;
        // Even steps across: 0.18 and 0.34 of the width, then the grey one at 0.5, which the same
        // formula would give (0.18 + 0.16 * 2). A missing frame leaves a gap and moves nothing.
        s->setPosition(i == 2 ? greySpriteCentre() : Vec2(win.width * (0.18f + 0.16f * i), win.height * 0.62f));
        if (i == 1) s->setScaleX(-1.f);
        if (i == 2) s->setShaderProgram(ShaderCache::getInstance()->getProgram("ShaderPositionTextureGray"));
        scene->addChild(s, 1);
    }
    // The three kinds of labels.
    LabelTTF* ttf = LabelTTF::create("Rally Hawk 羽毛球", "", 36);
    ttf->setPosition(win.width * 0.5f, win.height * 0.9f);
    ttf->setColor(Color3B(255, 240, 120));
    scene->addChild(ttf, 2);
    if (LabelBMFont* bm = LabelBMFont::create("Round 1", "readyFont/readyfont.fnt")) {
        bm->setPosition(win.width * 0.5f, win.height * 0.38f);
        scene->addChild(bm, 2);
    }
    if (LabelAtlas* atlas = LabelAtlas::create("1/234/567", "NumAtlas/moneyNumAtlas.png", 10, 18, '/')) {
        atlas->setPosition(win.width * 0.05f, win.height * 0.08f);
        atlas->setScale(2.f);
        scene->addChild(atlas, 2);
    }
    // A progress bar, 70% full, filling from the left.
    if (Sprite* barSprite = Sprite::create("loading_progress_mask.png")) {
        ProgressTimer* bar = ProgressTimer::create(barSprite);
        bar->setType(ProgressTimerType::Bar);
        bar->setMidpoint(Vec2(0.f, 0.5f));
        bar->setBarChangeRate(Vec2(1.f, 0.f));
        bar->setPercentage(70.f);
        bar->setPosition(win.width * 0.5f, win.height * 0.22f);
        scene->addChild(bar, 2);
    }
    // A dark cover with a round hole, as the tutorial draws it.
    ClippingNode* clip = ClippingNode::create();
    clip->setInverted(true);
    clip->setAlphaThreshold(1000.5f);
    DrawNode* hole = DrawNode::create();
    std::vector<Vec2> circle;
    const Vec2 c = maskHoleCentre();
    for (int i = 0; i < 64; ++i) {
        // Corner 0 is at (c.x + 60, c.y) and corner 16 at (c.x, c.y + 60); corner 63 stops one
        // step short of corner 0.
        const float a = i * 6.2831853f / 64.f;
        circle.emplace_back(c.x + 60.f * std::cos(a), c.y + 60.f * std::sin(a));
    }
    hole->drawPolygon(circle.data(), static_cast<int>(circle.size()), Color4F(0, 0, 0, 0), 0.f, Color4F(0, 0, 0, 0));
    Node* stencil = Node::create();
    stencil->addChild(hole);
    clip->setStencil(stencil);
    // Reaches from 0.64 of the width to the right edge (0.64 + 0.36 = 1) and up to half the
    // height, so the hole's centre at (0.82, 0.3) lies inside it, midway across.
    LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, 190), win.width * 0.36f, win.height * 0.5f);
    cover->setPosition(win.width * 0.64f, 0.f);
    clip->addChild(cover);
    scene->addChild(clip, 3);
    return scene;
}
