// EquipLayer.cpp: the equipment screen.
//
// Sections: building - the item grid and its pages - tapping, buying and equipping - the
// bars, the gold and the screen buttons.
#include "screens/EquipLayer.h"

#include <cmath>
#include <cstdio>

#include "Shared/MenuScaleItem.h"
#include "Shared/RadioMenu.h"
#include "Shared/Tools.h"
#include "services/Audio.h"
#include "services/GameCenter.h"
#include "services/InterNational.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Box.h"
#include "engine/core/Director.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuFocus.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/core/NotificationCenter.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "screens/ChangePlayer.h"
#include "screens/ChoosePlayer.h"
#include "screens/MessageDialog.h"
#include "screens/PlayerView.h"
#include "screens/PropsIntroductionLayer.h"
#include "screens/LoadRes.h"

using namespace engine;

namespace {

// Tag of the blink action, so setBlinking can stop that one action on a page button and leave any
// other running.
constexpr int kBlinkActionTag = 77;
// The gold number's left edge in its pill.
constexpr float kGoldLabelX = 80.f;

// Tab positions on the panel, by kind: hat, clothes, pants, shoes, racket.
const Vec2 kTabPositions[5] = {{74.5f, 418}, {74.5f, 303.5f}, {392.5f, 303.5f}, {392.5f, 189.5f}, {74.5f, 189.5f}};

std::string goldText(int gold) { return numberWithComma(std::to_string(gold)); }

// The equipped items' attribute values added up (power, speed, handling), in the units the
// item details show them; with `kind` and `item` given, as if that item were equipped.
std::array<float, 3> equippedTotals(int kind = -1, int item = -1) {
    // An item without a record adds nothing to the sums. The default kind of -1 matches no k, so a
    // call without arguments sums what is worn now. With kind 2 and item 5, kinds 0, 1, 3 and 4
    // use the worn items and kind 2 uses item 5, and nothing is stored.
    std::array<float, 3> sum{0.f, 0.f, 0.f};
    PublicData* data = PublicData::sharedCenter();
    for (int k = EQUIP_HAT; k <= EQUIP_RACKET; ++k) {
        const EquipInfo* info = data->getEquipInfo(k, k == kind ? item : data->getCheckedEquip(true, k));
        if (!info) continue;
        sum[0] += info->power;
        sum[1] += info->speed;
        sum[2] += info->handling;
    }
    return sum;
}

// An attribute as the screen shows it: to the nearest tenth. A change is always told as the
// move of these shown numbers, so "+0.0" never stands beside a number that went up.
float shownTenths(float v) { return std::round(v * 10.f) / 10.f; }

// "+0.3", "-0.2", "0.0": a change of one attribute.
std::string signedTenths(float v) {
    char text[32];
    // A small negative change rounds to negative zero, which would print as "-0.0", so zero is
    // replaced by a plain 0. For example 0.26 gives "+0.3", -0.16 gives "-0.2" and -0.04 gives
    // "0.0" without a sign.
    const float rounded = std::round(v * 10.f) / 10.f;
    std::snprintf(text, sizeof text, rounded > 0.f ? "+%.1f" : "%.1f", static_cast<double>(rounded == 0.f ? 0.f : rounded));
    return text;
}

// Never hands on the null of a failed createSprite: an empty sprite takes its place, so callers
// can position it, add children to it and keep it in a field without a check. Callers that can do
// without a picture call createSprite themselves and skip the null.
Sprite* pictureOrEmpty(const std::string& name) {
    Sprite* sprite = createSprite(name);
    return sprite ? sprite : Sprite::create();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Building

EquipLayer* EquipLayer::create() {
    return engine::initAutoreleased(new EquipLayer(), &EquipLayer::init);
}

// The observers registered in onEnter capture this object, so a registration that outlived it
// would call into freed memory. onExit already removes them; this repeats it for the end of the
// object's life.
EquipLayer::~EquipLayer() { NotificationCenter::getInstance().removeAllObservers(this); }

// The order matters. createPanel comes first because nearly all later steps add children to
// panel_. switchEquipView comes last: it sets the state of the page buttons, and setBlinking
// silently ignores a button that doesn't exist yet.
bool EquipLayer::init() {
    if (!ModalLayer::init()) return false;
    createPanel();
    createGold();
    createScreenMenu();
    createAttributeBars();
    createTabs();
    createPageButtons();
    createTabIcons();
    switchEquipView(EQUIP_HAT);
    return true;
}

void EquipLayer::createPanel() {
    const Size win = Director::getInstance()->getWinSize();
    // The background is stretched on each axis separately, with scale 1 in a 960 by 640 window, so
    // it may be distorted to fit. The panel is only centred and keeps its size, which lets its
    // children use fixed panel coordinates.
    Sprite* background = pictureOrEmpty("shop_bg.png");
    background->setScaleX(win.width / 960.f);
    background->setScaleY(win.height / 640.f);
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    panel_ = pictureOrEmpty("equip_bg.png");
    panel_->setPosition(win.width / 2, win.height / 2 + 10);
    addChild(panel_);
    const struct {
        const char* name;
        float x, y;
    } decorations[] = {{"appearance_text.png", 240, 500}, {"equipList_text.png", 674, 500}};
    for (const auto& d : decorations)
        if (Sprite* s = createSprite(d.name)) {
            s->setPosition(d.x, d.y);
            panel_->addChild(s);
        }
    char profile[32];
    // Four digits padded with zeros, so character 2 gives "profile0002.png". The picture takes the
    // top right place of the two columns of slots, the one kTabPositions leaves free.
    std::snprintf(profile, sizeof profile, "profile%04d.png", PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HERO));
    if (Sprite* s = createSprite(profile)) {
        s->setPosition(392.5f, 418);
        panel_->addChild(s);
    }
    playerView_ = PlayerView::create();
    playerView_->setPosition(235, 288);
    panel_->addChild(playerView_);
}

void EquipLayer::createGold() {
    Sprite* goldPanel = pictureOrEmpty("gold_bg.png");
    goldPanel->setPosition(675, 440);
    panel_->addChild(goldPanel);
    if (Sprite* coin = createSprite("moneyImage.png")) {
        coin->setPosition(50, 25.5f);
        goldPanel->addChild(coin);
    }
    const int gold = PublicData::sharedCenter()->getGold();
    // The atlas starts at '/', the character just before '0', so the digits 0 to 9 use its cells 1
    // to 10.
    goldLabel_ = LabelAtlas::create(goldText(gold), "NumAtlas/moneyNumAtlas.png", 10, 18, '/');
    if (goldLabel_) {
        goldLabel_->setAnchorPoint(Vec2(0.f, 0.5f));
        goldLabel_->setPosition(kGoldLabelX, 25.5f);
        goldPanel->addChild(goldLabel_);
        // The room for the number is the pill's width less its left edge at 80 and a margin of 10
        // on the right: a pill 200 wide leaves 110. update() works it out again with the same
        // formula, so change both together.
        scaleMoneyLabel(goldLabel_, goldPanel->getContentSize().width - kGoldLabelX - 10.f);
    }
    // Starts the counter at the stored gold, the amount the label was just built with, because
    // update() overwrites the label from the counter on each frame.
    goldCounter_.reset(gold);
}

void EquipLayer::createScreenMenu() {
    const Size win = Director::getInstance()->getWinSize();
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(kTouchPriority);
    MenuScaleItem* close = MenuScaleItem::create(createSprite("equip_btn_close.png"), this, &EquipLayer::menuCallback, true);
    close->setTag(kCloseTag);
    close->setPosition(win.width - 50, win.height - 50);
    menu->addChild(close);
    MenuScaleItem* play = MenuScaleItem::create(createSprite("equip_btn_play.png"), this, &EquipLayer::menuCallback, true);
    play->setTag(kPlayTag);
    play->setPosition(win.width - 80, 42);
    menu->addChild(play);
    menu->setFocusStart(play);  // the keys start on play
    addChild(menu, 1);
}

void EquipLayer::createAttributeBars() {
    // Each row carries the address of the field that receives its bar, so one loop builds all
    // three. The rows run power, speed, handling, the same order as valueLabels_ and the sums of
    // equippedTotals.
    const struct {
        const char* caption;
        float y;
        Sprite** bar;
    } rows[] = {{"power_text.png", 119, &powerBar_}, {"speed_text.png", 87.5f, &speedBar_}, {"handing_text.png", 56.5f, &handlingBar_}};
    for (const auto& r : rows) {
        if (Sprite* caption = createSprite(r.caption)) {
            caption->setAnchorPoint(Vec2(0.f, 0.5f));
            caption->setPosition(63, r.y);
            panel_->addChild(caption);
        }
        Sprite* bar = pictureOrEmpty("attr_mask.png");
        // Anchored at its left end, the bar keeps that end in place and grows to the right when
        // updateAttrBar scales it.
        bar->setAnchorPoint(Vec2(0.f, 0.5f));
        bar->setPosition(166, r.y);
        panel_->addChild(bar);
        *r.bar = bar;
    }
    // The bars' values in numbers at the end of their tracks: an item's few tenths move a bar
    // by a pixel or two, the number shows them.
    const float rowsY[3] = {119.f, 87.5f, 56.5f};
    for (int i = 0; i < 3; ++i) {
        valueLabels_[i] = LabelTTF::create("0.0", "", kValueSize);
        if (!valueLabels_[i]) continue;
        valueLabels_[i]->setAnchorPoint(Vec2(0.f, 0.5f));
        valueLabels_[i]->setPosition(kValueX, rowsY[i]);
        valueLabels_[i]->setColor(Color3B(97, 27, 14));
        panel_->addChild(valueLabels_[i], 2);
    }
    // Needs the bars and the value labels made above. This first call also records the totals, so
    // the screen opens without change labels and later calls have something to compare with.
    updateAttrBar();
}

void EquipLayer::createTabs() {
    std::vector<MenuItem*> tabs;
    for (int kind = EQUIP_HAT; kind <= EQUIP_RACKET; ++kind) {
        MenuItemSprite* tab = MenuItemSprite::create(pictureOrEmpty("btn_equip_n.png"), createSprite("btn_equip_s.png"),
                                                     menuSelector(this, &EquipLayer::tabCallback));
        // The tag is the kind itself, which tabCallback reads back and passes to switchEquipView.
        // The kind is also the index into kTabPositions and tabIcons_, so the three have to stay
        // in step.
        tab->setTag(kind);
        tab->setPosition(kTabPositions[kind]);
        tabs.push_back(tab);
    }
    RadioMenu* menu = RadioMenu::createWithArray(tabs);
    menu->setPosition(0, 0);
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setTouchPriority(kTouchPriority);
    menu->setSelectedByIndex(1);
    panel_->addChild(menu, 1);
}

// Both arrows use the same picture: the next button is the previous one flipped by a negative x
// scale. The disabled state needs a sprite of its own, because the grey is applied to the sprite
// and would otherwise show on the enabled button too.
MenuItemSprite* EquipLayer::createPageButton(int tag, float x, bool mirrored) {
    Sprite* disabled = pictureOrEmpty("btn_page.png");
    addGray(disabled);
    MenuItemSprite* button =
        MenuItemSprite::create(pictureOrEmpty("btn_page.png"), nullptr, disabled, menuSelector(this, &EquipLayer::menuCallback));
    button->setTag(tag);
    button->setPosition(x, 74);
    if (mirrored) button->setScaleX(-1.f);
    button->setCascadeOpacityEnabled(true);  // the blink fades the button's pictures
    return button;
}

void EquipLayer::createPageButtons() {
    previousPage_ = createPageButton(kPreviousPageTag, 600, false);
    nextPage_ = createPageButton(kNextPageTag, 768, true);
    Menu* menu = Menu::create(previousPage_, nextPage_, nullptr);
    menu->setPosition(0, 0);
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setTouchPriority(kTouchPriority);
    panel_->addChild(menu, 1);
}

void EquipLayer::createTabIcons() {
    PublicData* data = PublicData::sharedCenter();
    for (int kind = EQUIP_HAT; kind <= EQUIP_RACKET; ++kind) {
        Sprite* icon = pictureOrEmpty(getPropsFileName(kind, data->getCheckedEquip(true, kind)));
        icon->setPosition(kTabPositions[kind]);
        // Order 2 puts the icon above the tab buttons, whose menu is added to the panel at order
        // 1.
        panel_->addChild(icon, 2);
        tabIcons_[kind] = icon;
    }
}

void EquipLayer::onEnter() {
    Layer::onEnter();
    NotificationCenter& centre = NotificationCenter::getInstance();
    // Registered on entry and removed on exit, so the dialog's notifications reach this screen
    // only while it is shown, and entering again doesn't register the handlers twice.
    centre.addObserver(this, "checked", [this](Ref* object) { onChecked(object); });
    centre.addObserver(this, "pay_success", [this](Ref* object) { onPaySuccess(object); });
    scheduleUpdate();
    GameCenter::sharedCenter()->changeBannerPosition();
}

void EquipLayer::onExit() {
    GameCenter::sharedCenter()->resetBannerPosition();
    // Back on the choice, its gold shows what the purchases left.
    if (auto* selection = dynamic_cast<ChangePlayer*>(getParent()))
        if (ChoosePlayer* choice = selection->getChoosePlayer()) choice->refreshGold();
    NotificationCenter::getInstance().removeAllObservers(this);
    ModalLayer::onExit();
}

// ---------------------------------------------------------------------------------------
// The item grid and its pages

std::string EquipLayer::getPropsFileName(int kind, int item) {
    if (kind < EQUIP_HAT || kind > EQUIP_RACKET) return "";
    char number[16];
    // Item 7 becomes "0007.png" behind the name of its kind. createContainer builds the grid's
    // picture names with the same pattern, so the tab icon, the details dialog and the grid show
    // the same picture.
    std::snprintf(number, sizeof number, "%04d.png", item);
    return kEquipTypeName[kind] + std::string(number);
}

Node* EquipLayer::createContainer(int count, const std::string& kindName) {
    PublicData* data = PublicData::sharedCenter();
    // The worn item and the locks are looked up by shownKind_, while kindName only picks the
    // pictures. The caller must therefore set shownKind_ to the matching kind first, as
    // switchEquipView does.
    const int equipped = data->getCheckedEquip(true, shownKind_);
    Node* container = Node::create();
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(kTouchPriority);
    container->addChild(menu);
    gridMenu_ = menu;
    // The old mark and badge belong to the grid being replaced and go away with it. Clearing the
    // pointers keeps moveEquippedMark from touching them later; they stay null if no box of the
    // new grid is the equipped one.
    equippedMark_ = equippedBadge_ = nullptr;
    for (int i = 0; i < count; ++i) {
        Sprite* box = pictureOrEmpty("PropsBox.png");
        if (i == equipped) markEquipped(box);
        char number[16];
        std::snprintf(number, sizeof number, "%04d.png", i);
        Sprite* picture = pictureOrEmpty(kindName + number);
        picture->setPosition(42, 42);
        box->addChild(picture, 2, kItemPictureTag);
        if (data->isLock(shownKind_, i)) {
            // The item greys with its box, so a locked item reads as locked at a glance.
            addGray(box);
            addGray(picture);
            Sprite* padlock = pictureOrEmpty("lock.png");
            padlock->setAnchorPoint(Vec2(1.f, 0.f));
            padlock->setPosition(84, 0);
            box->addChild(padlock, 4, kPadlockTag);
        }
        MenuItemSprite* button = MenuItemSprite::create(box, nullptr, nullptr, menuSelector(this, &EquipLayer::itemCallback));
        button->setTag(i);
        button->setAnchorPoint(Vec2(0.f, 0.f));
        // Twelve items fill a page in three rows of four, with the top row at y 200, and each
        // further page starts one kPageWidth to the right. Item 17 is on the second page (17 / 12
        // = 1), in column 17 % 4 = 1 and row 5 / 4 = 1, so it stands at x 3000 + 100 + 10 = 3110
        // and y 200 - 100 = 100.
        button->setPosition((i / kItemsPerPage) * kPageWidth + (i % 4) * 100 + 10, 200 - ((i % kItemsPerPage) / 4) * 100);
        menu->addChild(button);
    }
    return container;
}

void EquipLayer::switchEquipView(int kind) {
    if (kind < EQUIP_HAT || kind > EQUIP_RACKET) return;
    // Set before createContainer, which reads it to find the equipped item and the locks. A kind
    // out of range has already returned above, leaving the present grid as it was.
    shownKind_ = kind;
    const int count = PublicData::sharedCenter()->equipCount(kind);
    log("equip count %d", count);
    Node* container = createContainer(count, kEquipTypeName[kind]);

    if (scrollView_) scrollView_->removeFromParent();
    scrollView_ = ScrollView::create(Size(kPageWidth, 300), container);
    scrollView_->setDelegate(this);
    scrollView_->setPosition(473, 113);
    panel_->addChild(scrollView_);

    if (pageLabel_) pageLabel_->removeFromParent();
    // An empty kind (a damaged database) still reads as one page, not "1/0".
    const double pages = std::max(1.0, std::ceil(count / static_cast<double>(kItemsPerPage)));
    char text[16];
    // The count is rounded up to whole pages: 12 items give "1/1", 13 give "1/2", and 0 is raised
    // to one page.
    std::snprintf(text, sizeof text, "1/%.f", pages);
    pageLabel_ = LabelTTF::create(text, "", 24);
    pageLabel_->setColor(Color3B(97, 27, 14));
    pageLabel_->setPosition(684, 74);
    panel_->addChild(pageLabel_);

    // A new grid starts at its first page, so there is nothing to go back to, and the next arrow
    // is on only when the items don't fit on one page.
    setBlinking(previousPage_, false);
    setBlinking(nextPage_, count > kItemsPerPage);
}

void EquipLayer::setBlinking(MenuItem* button, bool enabled) {
    if (!button) return;
    // The running blink is stopped and the opacity restored first. Otherwise a button switched off
    // in mid-fade would stay half transparent, and enabling one twice would leave two blinks
    // running on it.
    button->stopActionByTag(kBlinkActionTag);
    button->setOpacity(255);
    button->setEnabled(enabled);
    if (!enabled) return;
    // One cycle takes 1.6 s: 0.8 s fading out and 0.8 s fading in.
    Action* blink = RepeatForever::create(Sequence::create({FadeOut::create(0.8f), FadeIn::create(0.8f)}));
    blink->setTag(kBlinkActionTag);
    button->runAction(blink);
}

void EquipLayer::showPage(int page) {
    MenuFocus* focus = Director::getInstance()->getMenuFocus();
    // Read before the arrows change state below, so the test at the end still sees which item the
    // key was pressed on.
    MenuItem* focused = focus ? focus->focusedItem() : nullptr;
    // The container moves left to bring the second page into view, so page 1 means an offset of
    // -kPageWidth and page 0 an offset of 0. menuCallback tells the pages apart by the sign of
    // this offset.
    scrollView_->setContentOffset(Vec2(page == 0 ? 0.f : -kPageWidth, 0.f));
    setBlinking(previousPage_, page != 0);
    setBlinking(nextPage_, page == 0);
    pageLabel_->setString(page == 0 ? "1/2" : "2/2");
    // The arrow a key just pressed is switched off: its frame goes to the other arrow, where
    // the next press turns back, rather than to the play button the screen started on.
    if (focus && focused && (focused == previousPage_ || focused == nextPage_))
        focus->focusOn(page == 0 ? nextPage_ : previousPage_);
}

Sprite* EquipLayer::getItemBox(int item) const {
    if (!gridMenu_) return nullptr;
    // The grid's buttons carry their item number as tag, and the box is the button's normal image.
    // An unknown item or a missing grid ends in null, which the callers check.
    auto* button = dynamic_cast<MenuItemSprite*>(gridMenu_->getChildByTag(item));
    return button ? dynamic_cast<Sprite*>(button->getNormalImage()) : nullptr;
}

Sprite* EquipLayer::getTabIcon(int kind) const { return kind >= 0 && kind < 5 ? tabIcons_[kind] : nullptr; }

// ---------------------------------------------------------------------------------------
// Tapping, buying and equipping

void EquipLayer::tabCallback(Ref* sender) {
    const int kind = static_cast<Node*>(sender)->getTag();
    // A tap on the tab already shown does nothing, so its grid isn't rebuilt and stays on the page
    // it was on.
    if (kind == shownKind_ || !acceptsInput()) return;
    Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
    switchEquipView(kind);
}

void EquipLayer::itemCallback(Ref* sender) {
    if (!acceptsInput()) return;
    clickEquip(static_cast<Node*>(sender)->getTag());
}

void EquipLayer::clickEquip(int item) {
    Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
    log("click equip %d", item);
    PublicData* data = PublicData::sharedCenter();
    // The click has already sounded, but the details don't open for the item being worn. The next
    // check keeps a second dialog from opening over the first.
    if (item == data->getCheckedEquip(true, shownKind_) || !isVisible()) return;
    if (getChildByTag(PropsIntroductionLayer::kTag)) return;
    auto* button = gridMenu_ ? dynamic_cast<MenuItem*>(gridMenu_->getChildByTag(item)) : nullptr;
    const EquipInfo* record = data->getEquipInfo(shownKind_, item);
    if (!record || !button) return;
    const EquipInfo info = *record;  // the shared record is overwritten by the next query

    // The dialog is given the grid button itself. The same button comes back as the object of the
    // "checked" and "pay_success" notifications, where itemOfButton turns it into the item number.
    PropsIntroductionLayer* dialog = PropsIntroductionLayer::create(info.locked, button);
    if (!dialog) return;
    InterNational* texts = InterNational::getInstance();
    char line[64];
    std::string attributes = texts->localizedText("attribute");
    std::snprintf(line, sizeof line, " +%.1f", info.power);
    attributes += "\n" + texts->localizedText("power") + line;
    std::snprintf(line, sizeof line, " +%.1f", info.speed);
    attributes += "\n" + texts->localizedText("speed") + line;
    std::snprintf(line, sizeof line, " +%.1f", info.handling);
    attributes += "\n" + texts->localizedText("handing") + line;
    dialog->createPropsIntroductionLayer(getPropsFileName(shownKind_, item), info.name, attributes, info.price);
    // What equipping it would change, against the item of the kind worn now.
    const std::array<float, 3> now = equippedTotals(), then = equippedTotals(shownKind_, item);
    std::string gains = texts->localizedText("gain");
    // The totals are rounded before they are subtracted, so the gain agrees with the numbers
    // beside the bars. A total going from 1.24 to 1.27 shows as 1.2 and then 1.3, and the gain
    // reads "+0.1" although the real change is 0.03.
    for (size_t i = 0; i < 3; ++i) gains += "\n" + signedTenths(shownTenths(then[i]) - shownTenths(now[i]));
    dialog->showGains(gains);
    addChild(dialog, PropsIntroductionLayer::kZOrder, PropsIntroductionLayer::kTag);
}

int EquipLayer::itemOfButton(Ref* button) const {
    auto* node = dynamic_cast<Node*>(button);
    // Tags alone aren't enough, since tabs and page buttons carry small numbers too. Only a direct
    // child of the current grid's menu counts, so a button from another menu yields -1 and the
    // handlers ignore it.
    if (!node || !gridMenu_ || node->getParent() != gridMenu_) return -1;
    return node->getTag();
}

void EquipLayer::moveEquippedMark(int item) {
    if (equippedMark_) equippedMark_->removeFromParent();
    if (equippedBadge_) equippedBadge_->removeFromParent();
    equippedMark_ = equippedBadge_ = nullptr;
    if (Sprite* box = getItemBox(item)) markEquipped(box);
}

void EquipLayer::markEquipped(Sprite* box) {
    equippedMark_ = pictureOrEmpty("propsChecked.png");
    equippedMark_->setPosition(60, 10);
    // In the box's drawing order the badge (1) lies under the item picture (2), the check mark (3)
    // above it and the padlock (4) on top.
    box->addChild(equippedMark_, 3, kMarkTag);
    equippedBadge_ = pictureOrEmpty("propsIcon.png");
    equippedBadge_->setPosition(42, 42);
    box->addChild(equippedBadge_, 1, kBadgeTag);
}

void EquipLayer::onChecked(Ref* button) {
    const int item = itemOfButton(button);
    if (item < 0) return;
    // The mark moves only after the change has been stored. On a failure it stays on the item
    // still worn, and the user gets a message.
    if (!changeEquip(item)) {
        showMessage("equip_failed");
        return;
    }
    Audio::sharedAudio()->playEffect("sound/equip.mp3");
    moveEquippedMark(item);
}

bool EquipLayer::changeEquip(int item) {
    // Storing comes first and everything on the screen follows from it, so a failed store returns
    // with the icon, the preview and the bars untouched.
    if (!PublicData::sharedCenter()->equipItem(shownKind_, item)) return false;
    if (Sprite* icon = getTabIcon(shownKind_)) {
        // If the cache has no frame of that name, the icon keeps its previous picture, while the
        // preview and the bars are still updated.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(getPropsFileName(shownKind_, item)))
            icon->setDisplayFrame(frame);
    }
    playerView_->updatePlayerView();
    updateAttrBar();
    return true;
}

void EquipLayer::onPaySuccess(Ref* button) {
    const int item = itemOfButton(button);
    if (item < 0) return;
    auto* node = static_cast<Node*>(button);
    // The price attached to the button is only logged and then cleared. The purchase itself is
    // made from the kind and the item number.
    if (auto* price = dynamic_cast<Integer*>(node->getUserObject())) log("pay %d for item %d", price->getValue(), item);
    node->setUserObject(nullptr);

    int gold = 0;
    const PublicData::BuyResult result = PublicData::sharedCenter()->buyEquip(shownKind_, item, &gold);
    // The counter rolls to what is stored, whatever happened.
    goldCounter_.setCureentValue(gold);
    switch (result) {
    case PublicData::BuyResult::Bought:
        Audio::sharedAudio()->playEffect("sound/buyEquip.mp3");
        // The box and the item picture were greyed separately when the grid was built, so both
        // have to be restored. The item is now owned but not put on: equipping it takes a
        // "checked" notification of its own.
        if (Sprite* box = getItemBox(item)) {
            removeGray(box);
            if (auto* picture = dynamic_cast<Sprite*>(box->getChildByTag(kItemPictureTag))) removeGray(picture);
            box->removeChildByTag(kPadlockTag);
        }
        return;
    case PublicData::BuyResult::AlreadyOwned:
        log("item %d is owned already: nothing is paid", item);  // a repeated purchase
        return;
    case PublicData::BuyResult::NotEnoughGold: showMessage("no_money"); return;
    case PublicData::BuyResult::NoSuchItem:
    case PublicData::BuyResult::Failed: showMessage("buy_failed"); return;
    }
}

void EquipLayer::showMessage(const std::string& key) {
    // Removing the former message first keeps one at most under this tag. The new one is placed
    // one order above the details dialog, so it shows even while that is open.
    removeChildByTag(kMessageTag);
    if (MessageDialog* dialog = MessageDialog::create(InterNational::getInstance()->localizedText(key), "backTTF", kTouchPriority))
        addChild(dialog, PropsIntroductionLayer::kZOrder + 1, kMessageTag);
}

// ---------------------------------------------------------------------------------------
// The bars, the gold and the screen buttons

void EquipLayer::updateAttrBar() {
    const PublicData::PlayerProperty* p = PublicData::sharedCenter()->getPlayerProperty(true);
    // A scale of 1 is the full bar: speed fills it at 16 (0.0625 is 1/16), power and handling at
    // 50. A speed value of 8 and a power value of 25 both give half a bar.
    const struct {
        Sprite* bar;
        float scale;
    } bars[] = {{speedBar_, p->x * 0.0625f}, {powerBar_, p->y / 50.f}, {handlingBar_, p->z / 50.f}};
    for (const auto& b : bars) {
        if (!b.bar) continue;
        // Drops a scaling still under way, so after two quick changes the bar runs from its
        // present length to the newest value and no older action pulls it elsewhere.
        b.bar->stopAllActions();
        b.bar->runAction(ScaleTo::create(0.3f, b.scale, 1.f));
    }
    // The numbers, and what changed rising from them for a moment (power, speed, handling).
    const std::array<float, 3> totals = equippedTotals();
    for (int i = 0; i < 3; ++i) {
        LabelTTF* value = valueLabels_[i];
        if (!value) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(shownTenths(totals[static_cast<size_t>(i)])));
        value->setString(text);
        const float change = shownTenths(totals[static_cast<size_t>(i)]) - shownTenths(shownTotals_[static_cast<size_t>(i)]);
        // Shown values differ by whole tenths, so 0.05 separates a real step of 0.1 from
        // floating-point noise. The first call only records the totals, because there is no
        // earlier number to compare with.
        if (haveTotals_ && std::fabs(change) >= 0.05f) {
            // A change label still fading from the previous item is removed first, so two changes
            // of one attribute never overlap in the same place.
            panel_->removeChildByTag(kGainLabelTag + i);
            if (LabelTTF* gain = LabelTTF::create(signedTenths(change), "", kValueSize)) {
                // Just before the number, over the empty end of the bar's track, so it stays
                // inside the panel.
                gain->setAnchorPoint(Vec2(1.f, 0.5f));
                gain->setPosition(value->getPositionX() - 6.f, value->getPositionY());
                // Dark enough to read on the tan track: at least 4.5 : 1 against it.
                gain->setColor(change > 0.f ? kGainColour : kLossColour);
                gain->setCascadeOpacityEnabled(true);
                gain->runAction(Sequence::create({DelayTime::create(kGainSeconds), FadeOut::create(0.4f), RemoveSelf::create()}));
                panel_->addChild(gain, 2, kGainLabelTag + i);
            }
        }
        // The exact total is stored, not the rounded one; the next call rounds both sides when it
        // compares them.
        shownTotals_[static_cast<size_t>(i)] = totals[static_cast<size_t>(i)];
    }
    haveTotals_ = true;
}

// Runs on each frame and shows the counter's current value, which makes the gold roll after a
// purchase. The label is fitted again each time because the number's width changes with its
// digits.
void EquipLayer::update(float) {
    if (goldLabel_) {
        goldLabel_->setString(goldText(goldCounter_.getTickValue()));
        if (Node* pill = goldLabel_->getParent()) scaleMoneyLabel(goldLabel_, pill->getContentSize().width - kGoldLabelX - 10.f);
    }
}

// False from the moment a match is being started, and also while the parent ChangePlayer refuses
// input. Under a parent of another type only the screen's own flag counts.
bool EquipLayer::acceptsInput() const {
    if (leaving_) return false;
    auto* selection = dynamic_cast<ChangePlayer*>(getParent());
    return !selection || selection->acceptsInput();
}

void EquipLayer::menuCallback(Ref* sender) {
    if (!acceptsInput()) return;
    const int tag = static_cast<Node*>(sender)->getTag();
    switch (tag) {
    case kPreviousPageTag:
    case kNextPageTag: {
        const float offset = scrollView_->getContentOffset().x;
        log("scroll view offset %.2f", offset);
        Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
        // The offset is negative on the second page and 0 on the first, so going back needs an
        // offset below 0.
        if (tag == kPreviousPageTag && offset < 0) showPage(0);
        if (tag == kNextPageTag && offset <= 0) showPage(1);
        return;
    }
    case kCloseTag:
        Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
        // Taking the screen out of the tree may drop the last reference to it, so the method
        // returns at once and uses no member afterwards.
        removeFromParent();
        return;
    case kPlayTag:
        Audio::sharedAudio()->playEffect("sound/startGame.mp3");
        startMatch();
        return;
    default: return;
    }
}

void EquipLayer::startMatch() {
    // Set before anything else, on this screen and on the parent, so a second press during the
    // change of scenes can't start the match again. It also stays set when the online choice takes
    // over and this method returns without replacing the scene.
    leaving_ = true;
    if (auto* selection = dynamic_cast<ChangePlayer*>(getParent())) selection->setLeaving();
    // Online, the choice goes to the other player; the platform starts the agreed match.
    if (ChangePlayer::finishOnlineChoice()) return;
    Scene* scene = Scene::create();
    if (LoadRes* loading = LoadRes::create(LOADING_MATCH)) scene->addChild(loading);
    Director::getInstance()->replaceScene(scene);
}
