// KeyBindingsTest.cpp: the key bindings file (defaults, bad lines, first start) and the
// input mapper that follows it: a remapped key drives the pad, keys the pad does not take
// move and press the menu focus, Escape and gamepad B are Back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuFocus.h"
#include "engine/ui/MenuItem.h"
#include "hosts/desktop/InputMapper.h"
#include "hosts/desktop/KeyBindings.h"
#include "hosts/desktop/SdlLibrary.h"
#include "support/SceneTestHelpers.h"
#include "support/TestSupport.h"

namespace {

// Checks the text format of the key bindings and the way InputMapper acts on them, using SDL
// events built by hand. The parsing tests read a text into KeyBindings and look at the reported
// problems and at the actions bound to a key or button. The mapper tests pass events to
// InputMapper::handle and watch two ends: the game keys a listener records in `pad`, and the menu
// items or Back presses that fire when no listener takes the key. The dispatcher and the Director
// are shared by the whole process, so the fixture starts each test on a fresh scene and clears
// both afterwards.
SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event buttonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// One key can carry several actions, as Up does with Jump and MenuUp, so most checks ask for
// membership. Where a test compares the whole list instead, it also proves that nothing else is
// bound there.
bool has(const std::vector<BoundAction>& list, BoundAction a) {
    return std::find(list.begin(), list.end(), a) != list.end();
}

// Records Back presses.
class BackProbe : public engine::Layer {
public:
    // The layer is handed to the autorelease pool, so the caller keeps it alive by adding it to a
    // scene. `count` is borrowed and must stay valid for as long as Back presses can arrive.
    static BackProbe* create(int* count) {
        auto* l = new BackProbe();
        l->init();
        l->count_ = count;
        l->autorelease();
        return l;
    }
    void keyBackClicked() override { ++*count_; }

private:
    int* count_ = nullptr;
};

class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::runFreshScene(); }
    // The listeners capture the fixture, while the dispatcher outlives it. Without the removal, a
    // key in a later test would call into a destroyed object.
    void TearDown() override {
        engine::GameKeyDispatcher::getInstance().removeAllListeners();
        engine::Director::getInstance()->reset();
    }
    // A pad that takes every game key, as the match's does, and records them.
    void addPad() {
        // Returning true tells the mapper that the key was taken, which keeps it from the menu
        // focus and from Back. `this` is the owner the listener is registered under.
        engine::GameKeyDispatcher::getInstance().addListener(this, [this](engine::GameKey key, bool down) {
            pad.push_back(std::string(engine::gameKeyName(key)) + (down ? " down" : " up"));
            return true;
        });
    }
    std::vector<std::string> pad;
};

TEST_F(KeyBindingsTest, DefaultsWriteAndReadBackUnchanged) {
    const KeyBindings defaults;
    KeyBindings reread;
    std::vector<std::string> problems;
    // Writing the defaults out, reading them back and writing them again compares every binding
    // that text() lists, with no need to name each one here.
    reread.parse(defaults.text(), problems);
    // The message after << is only evaluated when the check fails, and then the list is not empty,
    // so front() is valid.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(reread.text(), defaults.text());
    EXPECT_TRUE(has(defaults.actionsForKey(SDLK_UP), BoundAction::Jump));
    EXPECT_TRUE(has(defaults.actionsForKey(SDLK_UP), BoundAction::MenuUp));
    EXPECT_TRUE(has(defaults.actionsForKey(SDLK_LSHIFT), BoundAction::Power));
    EXPECT_TRUE(has(defaults.actionsForButton(SDL_CONTROLLER_BUTTON_B), BoundAction::Hit));
    EXPECT_TRUE(has(defaults.actionsForButton(SDL_CONTROLLER_BUTTON_B), BoundAction::Back));
    EXPECT_TRUE(has(defaults.actionsForButton(SDL_CONTROLLER_BUTTON_A), BoundAction::MenuSelect));
}

TEST_F(KeyBindingsTest, ABadLineIsReportedWithItsNumberAndKeepsThatDefault) {
    KeyBindings b;
    std::vector<std::string> problems;
    b.parse("# my keys\n"
            "jump = Q, pad:y\n"
            "hit = Nosuchkey\n"
            "power\n"
            "dance = F\n"
            "left = pad:nosuchbutton\n"
            "right =\n"
            "power = Left Shift, P   # trailing comment\n",
            problems);
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0], "line 3: unknown key 'Nosuchkey' for hit; hit keeps its default");
    EXPECT_NE(problems[1].find("line 4: expected ACTION = KEYS"), std::string::npos) << problems[1];
    EXPECT_EQ(problems[2], "line 5: unknown action 'dance'; the line is ignored");
    EXPECT_EQ(problems[3], "line 6: unknown gamepad button 'pad:nosuchbutton' for left; left keeps its default");
    EXPECT_EQ(problems[4], "line 7: no key or button for right; right keeps its default");
    // The good lines took effect, the bad ones left the defaults.
    EXPECT_EQ(b.actionsForKey(SDLK_q), std::vector<BoundAction>{BoundAction::Jump});
    EXPECT_TRUE(has(b.actionsForButton(SDL_CONTROLLER_BUTTON_Y), BoundAction::Jump));
    // A good line replaces the action's default keys, it does not add to them: Space jumped by
    // default and no longer does.
    EXPECT_FALSE(has(b.actionsForKey(SDLK_SPACE), BoundAction::Jump));
    EXPECT_TRUE(has(b.actionsForKey(SDLK_j), BoundAction::Hit));
    EXPECT_TRUE(has(b.actionsForKey(SDLK_a), BoundAction::Left));
    EXPECT_TRUE(has(b.actionsForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), BoundAction::Left));
    EXPECT_TRUE(has(b.actionsForKey(SDLK_RIGHT), BoundAction::Right));
    EXPECT_TRUE(has(b.actionsForKey(SDLK_p), BoundAction::Power));
}

TEST_F(KeyBindingsTest, FirstStartWritesTheDefaultsAndABadFileSaysWhy) {
    testsupport::TempDir dir;
    // Neither cfg nor cfg/rallyhawk exists yet, so the first load has to create the directories as
    // well as the file.
    const std::string path = dir.file("cfg/rallyhawk/bindings.conf");
    {
        testsupport::LogCapture log;
        KeyBindings::load(path);
        EXPECT_EQ(testsupport::readFile(path), KeyBindings().text());
    }
    testsupport::writeFile(path, "hit = K\njump = Space, Bogus\n");
    testsupport::LogCapture log;
    const KeyBindings b = KeyBindings::load(path);
    EXPECT_TRUE(log.contains(path + ": line 2: unknown key 'Bogus' for jump; jump keeps its default"));
    EXPECT_TRUE(has(b.actionsForKey(SDLK_k), BoundAction::Hit));
    // W is a default key for jump and is not in the file. One unknown name drops the whole line,
    // the valid Space included, and all of the action's defaults stay.
    EXPECT_TRUE(has(b.actionsForKey(SDLK_w), BoundAction::Jump));
    // The user's file is left as it is.
    EXPECT_EQ(testsupport::readFile(path), "hit = K\njump = Space, Bogus\n");
}

TEST_F(KeyBindingsTest, AFileThatIsNoPlainFileIsRefusedWithoutWaitingOrWritingThroughIt) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        // Puts the obstacle at the path it is given. It returns void because ASSERT_EQ, used for
        // the FIFO, needs that; a failed assertion there leaves the function, not the test.
        std::function<void(const std::string&)> make;
        const char* says;
    };
    const Case cases[] = {
        // A FIFO nobody writes to blocked the start for good.
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
        {"a directory", [](const std::string& p) { std::filesystem::create_directories(p); },
         "is a directory, not a file"},
        // The defaults were written through the link, creating its target.
        {"a dangling link",
         [&dir](const std::string& p) { std::filesystem::create_symlink(dir.file("elsewhere.conf"), p); },
         "is a link to nothing"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory of its own for each case, cfg1 to cfg3, so that one obstacle is not in the
        // way of the next. The counter is raised here and reused on the next line, so the order of
        // the two matters.
        const std::string path = dir.file("cfg" + std::to_string(++n) + "/bindings.conf");
        std::filesystem::create_directories(dir.file("cfg" + std::to_string(n)));
        c.make(path);
        testsupport::LogCapture log;
        const KeyBindings b = KeyBindings::load(path);
        EXPECT_TRUE(log.contains("key bindings: " + path + " " + c.says)) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_TRUE(has(b.actionsForKey(SDLK_j), BoundAction::Hit));  // the defaults
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere.conf")));
}

TEST_F(KeyBindingsTest, ASecondLineForAnActionIsReportedAndTheLastOneHolds) {
    KeyBindings b;
    std::vector<std::string> problems;
    b.parse("hit = K\njump = Q\nhit = L\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "line 3: a second line for hit (the first is line 1); this line is the one used");
    EXPECT_TRUE(has(b.actionsForKey(SDLK_l), BoundAction::Hit));
    // The later line takes the place of the earlier one; the keys of the two are not merged.
    EXPECT_FALSE(has(b.actionsForKey(SDLK_k), BoundAction::Hit));
}

// The names the game shows a player: arrows as arrows, Return as Enter, the phone's Back key
// left out, gamepad buttons by their faces; a remapped key is named as remapped.
// The names the bindings know without SDL (for runs that never load it) are SDL's own.
TEST_F(KeyBindingsTest, NamesKnownWithoutSdlAreSdlsOwn) {
    int known = 0;
    std::vector<SDL_Keycode> keys;
    // SDL keycodes come in two ranges: keys with a character use its code, below 128 for ASCII,
    // and the others, such as arrows, are made from their scancode. Both are walked to find the
    // keys in the table; a key the table does not know gives null and is skipped.
    for (int c = 0; c < 128; ++c) keys.push_back(c);
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) keys.push_back(SDL_SCANCODE_TO_KEYCODE(sc));
    for (SDL_Keycode k : keys)
        if (const char* name = KeyBindings::tableKeyName(k)) {
            EXPECT_STREQ(name, sdl().SDL_GetKeyName(k)) << k;
            ++known;
        }
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* name = KeyBindings::tableButtonName(b)) {
            EXPECT_STREQ(name, sdl().SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)));
            ++known;
        }
    // Keys and buttons counted together. Without this bound the test would pass on an empty table,
    // having compared nothing.
    EXPECT_GE(known, 30);
}

TEST_F(KeyBindingsTest, KeysAndButtonsAreNamedAsAPlayerReadsThem) {
    KeyBindings b;
    // Keys and pad buttons of one action are listed apart, each in a fixed order that these
    // comparisons include.
    EXPECT_EQ(b.keyNames(BoundAction::Left), (std::vector<std::string>{"\u2190", "A"}));
    EXPECT_EQ(b.buttonNames(BoundAction::Left), (std::vector<std::string>{"D-pad \u2190"}));
    EXPECT_EQ(b.keyNames(BoundAction::Hit), (std::vector<std::string>{"J", "X", "Enter"}));
    EXPECT_EQ(b.buttonNames(BoundAction::Power), (std::vector<std::string>{"Y", "LB", "RB"}));
    EXPECT_EQ(b.keyNames(BoundAction::Back), (std::vector<std::string>{"Esc", "Backspace"}));
    std::vector<std::string> problems;
    b.parse("jump = Q, pad:leftshoulder\n", problems);
    ASSERT_TRUE(problems.empty());
    // The one line "Q, pad:leftshoulder" is split between the two lists, and the former default
    // names are gone from both.
    EXPECT_EQ(b.keyNames(BoundAction::Jump), (std::vector<std::string>{"Q"}));
    EXPECT_EQ(b.buttonNames(BoundAction::Jump), (std::vector<std::string>{"LB"}));
}

TEST_F(KeyBindingsTest, ARemappedKeyDrivesThePad) {
    KeyBindings b;
    std::vector<std::string> problems;
    b.parse("jump = Q\nhit = pad:leftshoulder\n", problems);
    ASSERT_TRUE(problems.empty());
    InputMapper input(b);
    addPad();
    input.handle(keyEvent(SDLK_q, true), 1136, 640, 1136, 640);
    input.handle(keyEvent(SDLK_q, false), 1136, 640, 1136, 640);
    input.handle(keyEvent(SDLK_SPACE, true), 1136, 640, 1136, 640);  // no longer a jump
    input.handle(buttonEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), 1136, 640, 1136, 640);
    // The left shoulder button is also a default for Power, which this text does not touch, so one
    // press gives both "hit down" and "power down". Space gives nothing, and the button has no
    // "up" because it is never released here.
    EXPECT_EQ(pad, (std::vector<std::string>{"jump down", "jump up", "hit down", "power down"}));
}

TEST_F(KeyBindingsTest, PlayerTwosKeysGoToPlayerTwoOnlyInAMatchOfTwo) {
    // The defaults: arrows and the right hand's keys for player 2; its pad: lines are the
    // second gamepad's, and the first gamepad never plays player 2.
    const KeyBindings defaults;
    EXPECT_TRUE(has(defaults.actionsForKey(SDLK_LEFT), BoundAction::P2Left));
    EXPECT_TRUE(has(defaults.actionsForKey(SDLK_RCTRL), BoundAction::P2Hit));
    EXPECT_TRUE(has(defaults.actionsForKey(SDLK_RSHIFT), BoundAction::P2Power));
    EXPECT_FALSE(has(defaults.actionsForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), BoundAction::P2Left));
    // The second argument asks for the second gamepad. The same d-pad button is player 1's Left on
    // the first one.
    EXPECT_EQ(defaults.actionsForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
              std::vector<BoundAction>{BoundAction::P2Left});
    KeyBindings b;
    std::vector<std::string> problems;
    b.parse("p2-hit = M, pad:a\n", problems);
    ASSERT_TRUE(problems.empty());
    EXPECT_EQ(b.actionsForKey(SDLK_m), std::vector<BoundAction>{BoundAction::P2Hit});

    InputMapper input(b);
    // A one-player match: its pad takes player 1's keys and not player 2's.
    engine::GameKeyDispatcher::getInstance().addListener(this, [this](engine::GameKey key, bool down) {
        // The order of the GameKey values matters here: from Left2 on they are player 2's.
        // Refusing them lets the mapper offer the press to player 1 instead, so the Left arrow,
        // bound to both players, arrives as "left".
        if (key >= engine::GameKey::Left2) return false;
        pad.push_back(std::string(engine::gameKeyName(key)) + (down ? " down" : " up"));
        return true;
    });
    input.handle(keyEvent(SDLK_LEFT, true), 1136, 640, 1136, 640);
    input.handle(keyEvent(SDLK_LEFT, false), 1136, 640, 1136, 640);
    EXPECT_EQ(pad, (std::vector<std::string>{"left down", "left up"}));
    // A match of two takes them: Left walks player 2 alone, A still walks player 1.
    pad.clear();
    // The earlier listener has to go first, or both would be registered for this fixture and could
    // record the same press.
    engine::GameKeyDispatcher::getInstance().removeAllListeners();
    addPad();
    input.handle(keyEvent(SDLK_LEFT, true), 1136, 640, 1136, 640);
    input.handle(keyEvent(SDLK_a, true), 1136, 640, 1136, 640);
    input.handle(keyEvent(SDLK_m, true), 1136, 640, 1136, 640);
    // The Left arrow shows up once, as "left2": when player 2 takes a key, player 1 does not get
    // it as well.
    EXPECT_EQ(pad, (std::vector<std::string>{"left2 down", "left down", "hit2 down"}));
}

TEST_F(KeyBindingsTest, KeysThePadDoesNotTakeWorkTheMenusAndBack) {
    int backs = 0;
    std::vector<std::string> fired;
    BackProbe* screen = BackProbe::create(&backs);
    screen->setKeypadEnabled(true);
    auto item = [&](const std::string& name, float y) {
        // `name` is copied into the callback, which runs long after this helper has returned;
        // `fired` is only referred to and belongs to the test.
        engine::MenuItem* i = engine::MenuItem::create([&fired, name](engine::Ref*) { fired.push_back(name); });
        i->setContentSize(engine::Size(100, 40));
        i->setPosition(200, y);
        return i;
    };
    // The null ends the variable argument list. y grows upwards, so "second" at 300 lies below
    // "first" at 400 and Down leads to it.
    screen->addChild(engine::Menu::create(item("first", 400), item("second", 300), nullptr));
    engine::Director::getInstance()->getRunningScene()->addChild(screen);
    testsupport::stepFrames();
    InputMapper input;
    auto press = [&](const SDL_Event& e) {
        input.handle(e, 1136, 640, 1136, 640);
        SDL_Event up = e;
        // Takes the press event only and derives the release from it: whatever is not a key press
        // is treated as a gamepad button.
        up.type = e.type == SDL_KEYDOWN ? SDL_KEYUP : SDL_CONTROLLERBUTTONUP;
        input.handle(up, 1136, 640, 1136, 640);
    };
    press(keyEvent(SDLK_DOWN, true));    // shows the focus on the first item
    press(keyEvent(SDLK_DOWN, true));    // the second
    press(keyEvent(SDLK_RETURN, true));  // Enter presses it
    press(buttonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
    press(buttonEvent(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(fired, (std::vector<std::string>{"second", "first"}));
    press(keyEvent(SDLK_ESCAPE, true));
    press(buttonEvent(SDL_CONTROLLER_BUTTON_B, true));
    // Escape and B count once each, although press also sends their releases: Back acts on one of
    // the two edges only.
    EXPECT_EQ(backs, 2);
    // The mouse moving hides the focus.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    input.handle(motion, 1136, 640, 1136, 640);
    EXPECT_FALSE(engine::Director::getInstance()->getMenuFocus()->isShown());

    // With a match's pad on, the same keys play: Enter hits, B hits, nothing reaches the menu.
    addPad();
    fired.clear();
    press(keyEvent(SDLK_RETURN, true));
    press(buttonEvent(SDL_CONTROLLER_BUTTON_B, true));
    EXPECT_TRUE(fired.empty());
    // B is bound to both Hit and Back. The pad took it as Hit, so the count stays at 2.
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(pad, (std::vector<std::string>{"hit down", "hit up", "hit down", "hit up"}));
    // Escape is Back whatever is on.
    press(keyEvent(SDLK_ESCAPE, true));
    EXPECT_EQ(backs, 3);
}

TEST_F(KeyBindingsTest, TheLeftStickWalksInAMatchAndMovesTheFocusInMenus) {
    // Builds one stick report. Negative values mean left or up, positive ones right or down, out
    // of a range of -32768 to 32767.
    auto axis = [](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        return e;
    };
    std::vector<std::string> fired;
    auto item = [&](const std::string& name, float y) {
        engine::MenuItem* i = engine::MenuItem::create([&fired, name](engine::Ref*) { fired.push_back(name); });
        i->setContentSize(engine::Size(100, 40));
        i->setPosition(200, y);
        return i;
    };
    engine::Director::getInstance()->getRunningScene()->addChild(
        engine::Menu::create(item("first", 400), item("second", 300), item("third", 200), nullptr));
    testsupport::stepFrames();
    InputMapper input;
    engine::MenuFocus* focus = engine::Director::getInstance()->getMenuFocus();
    // Down (shows the focus on the first item), back to the centre, down again and held
    // further (no repeat): the second item. Then up: back to the first.
    for (Sint16 v : {Sint16(30000), Sint16(0), Sint16(30000), Sint16(20000)})
        input.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, v), 1136, 640, 1136, 640);
    // Stops the test before activate() if the stick showed no focus. The calls to activate() press
    // the focused item directly, so they check where the focus is without involving a key.
    ASSERT_NE(focus->focusedItem(), nullptr);
    focus->activate();
    EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
    // The stick has to come back to the centre before the push up, as a direction counts once for
    // each time it is entered.
    input.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, 0), 1136, 640, 1136, 640);
    input.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), 1136, 640, 1136, 640);
    focus->activate();
    EXPECT_EQ(fired.back(), "first");
    // Centred again before the pad is added, so that no held direction runs over into the match
    // part.
    input.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, 0), 1136, 640, 1136, 640);

    // In a match the stick walks: pressed and released like the d-pad, small travel ignored.
    addPad();
    // Traced: 5000 is too small to count, -30000 presses left, 0 releases it and 30000 presses
    // right. The jump straight to -30000 has to release right before it presses left, though no
    // centre report came between, and the last 0 releases left.
    for (Sint16 v : {Sint16(5000), Sint16(-30000), Sint16(0), Sint16(30000), Sint16(-30000), Sint16(0)})
        input.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, v), 1136, 640, 1136, 640);
    EXPECT_EQ(pad, (std::vector<std::string>{"left down", "left up", "right down", "right up", "left down", "left up"}));
}

}  // namespace
