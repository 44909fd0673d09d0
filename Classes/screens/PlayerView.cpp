// PlayerView.cpp: the dressed preview figure.
#include "screens/PlayerView.h"

#include <cstdio>
#include <string>

#include "Shared/Tools.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

// Builds a figure from six sprites placed around the centre of a hidden background, each showing
// the picture whose number PublicData holds for that kind of equipment. init() adds the parts with
// their offsets and z-orders; updatePlayerView() later swaps only their pictures, so places and
// the racket's flip and tilt stay. The kind ties it together: it selects the file name, the stored
// number and the sprite.
PlayerView* PlayerView::create() {
    return engine::initAutoreleased(new PlayerView(), &PlayerView::init);
}

std::string PlayerView::pictureName(int kind, int n) {
    // Indexed by kind, so the order must follow the equipment numbers. The number is padded to
    // four digits: 7 in the first format gives h0007.png.
    static const char* const kFormats[kEquipTypeCount] = {"h%04d.png", "c%04d.png", "p%04d.png",
                                                          "s%04d.png", "racket%04d.png", "body%04d.png"};
    if (!isEquipType(kind)) return "";
    char name[40];
    std::snprintf(name, sizeof name, kFormats[kind], n);
    return name;
}

bool PlayerView::init() {
    if (!Node::init()) return false;
    background_ = createSprite("PlayerPropertyBG.png");
    if (!background_) background_ = Sprite::create();  // the missing picture is logged; the figure still shows
    const Size size = background_->getContentSize();
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    background_->setPosition(size.width / 2, size.height / 2);
    // Never shown, but its size and position remain the reference for addPart(), so it has to be
    // set up before the parts.
    background_->setVisible(false);
    addChild(background_);

    PublicData* data = PublicData::sharedCenter();
    // Parts of equal z-order are drawn in the order they are added: body, clothes, pants, then
    // shoes on top. The racket (5) and the hat (6) lie above these whatever the order.
    setBody(data->getCheckedEquip(true, EQUIP_HERO));
    setClothes(data->getCheckedEquip(true, EQUIP_CLOTHES));
    setHat(data->getCheckedEquip(true, EQUIP_HAT));
    setPants(data->getCheckedEquip(true, EQUIP_PANTS));
    setRacket(data->getCheckedEquip(true, EQUIP_RACKET));
    setShoes(data->getCheckedEquip(true, EQUIP_SHOES));
    return true;
}

Sprite* PlayerView::addPart(int kind, int n, float dx, float dy, int zOrder) {
    Sprite* part = createSprite(pictureName(kind, n));
    // An empty sprite takes the place of a missing picture, so updatePlayerView() still has a part
    // to give a frame to.
    if (!part) part = Sprite::create();
    const Vec2 centre = background_->getPosition();
    // The offsets count from the background's centre: on one of 200 by 300 points, the hat (11,
    // 73) lands at (111, 223).
    part->setPosition(centre.x + dx, centre.y + dy);
    addChild(part, zOrder);
    return part;
}

void PlayerView::setBody(int n) {
    log("body name: %s", pictureName(EQUIP_HERO, n).c_str());
    body_ = addPart(EQUIP_HERO, n, 0, 30, 0);
}
void PlayerView::setClothes(int n) { clothes_ = addPart(EQUIP_CLOTHES, n, 4, -15, 0); }
void PlayerView::setHat(int n) { hat_ = addPart(EQUIP_HAT, n, 11, 73, 6); }
void PlayerView::setPants(int n) { pants_ = addPart(EQUIP_PANTS, n, -3, -32, 0); }
void PlayerView::setRacket(int n) {
    racket_ = addPart(EQUIP_RACKET, n, -52, -10, 5);
    racket_->setScaleX(-1.f);
    racket_->setRotation(-30.f);
}
void PlayerView::setShoes(int n) { shoes_ = addPart(EQUIP_SHOES, n, -2, -70, 0); }

Sprite* PlayerView::getPart(int kind) const {
    switch (kind) {
    case EQUIP_HAT: return hat_;
    case EQUIP_CLOTHES: return clothes_;
    case EQUIP_PANTS: return pants_;
    case EQUIP_SHOES: return shoes_;
    case EQUIP_RACKET: return racket_;
    case EQUIP_HERO: return body_;
    default: return nullptr;
    }
}

void PlayerView::updatePlayerView() {
    PublicData* data = PublicData::sharedCenter();
    // Relies on the kinds being consecutive from hat to hero and on getPart() having a case for
    // each.
    for (int kind = EQUIP_HAT; kind <= EQUIP_HERO; ++kind) {
        Sprite* part = getPart(kind);
        const std::string name = pictureName(kind, data->getCheckedEquip(true, kind));
        // A name the cache does not know leaves the part's former picture in place.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            part->setDisplayFrame(frame);
        else
            log("PlayerView: no sprite frame named %s", name.c_str());
    }
}
