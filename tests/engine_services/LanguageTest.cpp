// LanguageTest.cpp: the language codes the host reads from its option or LANG.
#include <gtest/gtest.h>

#include "engine/core/Language.h"

namespace {

using engine::LanguageType;

TEST(Language, FromCode) {
    // Case, region and charset play no part in the result: "ZH_tw" and "zh_CN.UTF-8" both give
    // Chinese. One letter ("z"), an empty code and the locale "C" fall to Other instead of
    // failing.
    const std::vector<std::pair<const char*, LanguageType>> cases = {
        {"zh_CN.UTF-8", LanguageType::Chinese}, {"zh", LanguageType::Chinese},  {"ZH_tw", LanguageType::Chinese},
        {"en_US", LanguageType::English},       {"en", LanguageType::English},  {"en_GB.UTF-8", LanguageType::English},
        {"fr_FR.UTF-8", LanguageType::Other},   {"C", LanguageType::Other},     {"", LanguageType::Other},
        {"z", LanguageType::Other},             {"de", LanguageType::Other},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(engine::languageFromCode(code), expected) << code;
}

TEST(Language, CurrentLanguageDefaultsToEnglishAndCanBeSet) {
    // This holds only while no earlier test in the process has left another language set.
    EXPECT_EQ(engine::getCurrentLanguage(), LanguageType::English);
    engine::setCurrentLanguage(LanguageType::Chinese);
    EXPECT_EQ(engine::getCurrentLanguage(), LanguageType::Chinese);
    // The language is process-wide state, so English is put back for whatever test runs next.
    engine::setCurrentLanguage(LanguageType::English);
}

}  // namespace
