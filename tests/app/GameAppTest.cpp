// GameAppTest.cpp: screen fitting, the language prefix and the start-up sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "services/InterNational.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Language.h"
#include "engine/core/ResourceReporter.h"
#include "support/TestSupport.h"

namespace {

// Checks the choice of a design size and the text lookup each by itself, then a whole launch that
// relies on that choice and on the language prefix. Much of the state is shared by the process:
// the Director, the view, the search paths, the reporter's handler and the current language. Tests
// that replace the paths, the handler, the view or the language therefore restore or clear them
// before they end, since later tests would otherwise run with them.
TEST(ScreenFitting, RatiosPickTheFirstDesignThatIsWideEnough) {
    struct Case {
        float w, h;
        float designW, designH;
    };
    const Case cases[] = {
        {1024, 768, 1024, 768},   // 4:3 = 1.3333
        {1350, 1000, 960, 640},   // 1.35 is above 1024/768 + 0.01
        {960, 640, 960, 640},     // 3:2
        {1510, 1000, 960, 640},   // exactly on the 1.51 bound: the narrower entry
        {1511, 1000, 1066, 640},
        {800, 480, 1066, 640},    // 5:3
        {1280, 720, 1136, 640},   // 16:9
        {1920, 1080, 1136, 640},
        {2400, 1080, 1136, 640},  // wider still
        {320, 240, 1024, 768},    // the small 4:3 frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Only the ratio counts, so 320x240 gets the same design as 1024x768. The 4:3 bound is
        // 1.3333 + 0.01 = 1.3433, which 1.35 misses, so it moves on to 960x640. Screens wider than
        // every bound, such as 2400x1080 at 2.22, stay with the widest design.
        const engine::Size s = GameApp::designResolutionFor(c.w, c.h);
        EXPECT_EQ(s.width, c.designW);
        EXPECT_EQ(s.height, c.designH);
    }
}

TEST(InterNationalTest, PrefixGoesBeforeTheName) {
    InterNational* i18n = InterNational::getInstance();
    i18n->setFileHead("CN_");
    EXPECT_EQ(i18n->I18N("strings.xml"), "CN_strings.xml");
    EXPECT_EQ(i18n->I18N("text"), "CN_text");
    // A new prefix on the same instance applies from the next call on.
    i18n->setFileHead("EN_");
    EXPECT_EQ(i18n->I18N("text"), "EN_text");
}

// A text is read from "fonts/" + the prefixed "strings.xml" at every lookup, never cached.
TEST(InterNationalTest, TextsComeFromThePrefixedStringsFileReadAfreshEachTime) {
    testsupport::TempDir resources;
    std::filesystem::create_directories(resources.file("fonts"));
    // Writes a strings file with a single key. Calling it again with the same prefix replaces the
    // text, which the last check relies on.
    auto strings = [&](const char* prefix, const char* pause) {
        testsupport::writeFile(resources.file(std::string("fonts/") + prefix + "strings.xml"),
                               std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                                           "<dict><key>pause_home</key><string>") +
                                   pause + "</string></dict></plist>\n");
    };
    strings("EN_", "Home");
    strings("CN_", "主页");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    // With the temporary folder as the only search path, no other strings file can answer a
    // lookup.
    files.setSearchPaths({resources.path()});
    InterNational* i18n = InterNational::getInstance();
    std::vector<std::string> missing;  // what the strict mode's reporter hears of
    // The handler holds a reference to the local list, so it has to be removed before this test
    // returns.
    engine::ResourceReporter::setHandler([&](engine::ResourceKind kind, const std::string& what) {
        if (kind == engine::ResourceKind::Text) missing.push_back(what);
    });
    const struct Case {
        const char* prefix;
        const char* key;
        const char* text;
    } cases[] = {
        {"EN_", "pause_home", "Home"},
        {"CN_", "pause_home", "主页"},
        {"EN_", "no_such_key", ""},
    };
    for (const Case& c : cases) {
        i18n->setFileHead(c.prefix);
        EXPECT_EQ(i18n->localizedText(c.key), c.text) << c.prefix << c.key;
    }
    engine::ResourceReporter::setHandler(nullptr);
    // Exactly one entry means that the two keys that were found reported nothing, while the
    // unknown key gave an empty text and a report naming its file and key.
    EXPECT_EQ(missing, std::vector<std::string>{"fonts/EN_strings.xml: no_such_key"});
    i18n->setFileHead("EN_");
    // The file changes after "Home" has already been looked up, so a cached text would show here.
    strings("EN_", "Back to menu");
    EXPECT_EQ(i18n->localizedText("pause_home"), "Back to menu");
    files.setSearchPaths(saved);
}

TEST(GameAppStart, FitsTheScreenSetsTheWindowSizeAndTheLanguage) {
    struct Case {
        engine::LanguageType language;
        const char* prefix;
    };
    // A language that is neither Chinese nor English falls back to the English prefix.
    for (const Case& c : {Case{engine::LanguageType::Chinese, "CN_"}, Case{engine::LanguageType::English, "EN_"},
                          Case{engine::LanguageType::Other, "EN_"}}) {
        engine::Director::getInstance()->reset();
        engine::GLView view(engine::Size(1280, 720));
        engine::GLView::setSharedOpenGLView(&view);
        // Set before the launch, which picks the prefix from it.
        engine::setCurrentLanguage(c.language);
        {
            // The inner block ends the app before the shared view is cleared and the local view
            // goes out of scope.
            GameApp app;
            EXPECT_TRUE(app.applicationDidFinishLaunching());
            // 1280/720 is 1.78, beyond the bound for 1066x640, so the widest design is chosen.
            EXPECT_EQ(g_winSize, engine::Size(1136, 640));
            EXPECT_EQ(view.getDesignResolutionSize(), engine::Size(1136, 640));
            EXPECT_EQ(InterNational::getInstance()->getFileHead(), c.prefix);
            EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
            // The running scene is checked only after one pass of the main loop, which puts the
            // scene from the launch in place.
            engine::Director::getInstance()->mainLoop(1.f / 60.f);
            EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);

            app.applicationDidEnterBackground();
            EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
            app.applicationWillEnterForeground();
            EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
            // Reset while the app and the view still exist, so the scene is let go before either
            // of them.
            engine::Director::getInstance()->reset();
        }
        engine::GLView::setSharedOpenGLView(nullptr);
    }
    engine::setCurrentLanguage(engine::LanguageType::English);
}

}  // namespace
