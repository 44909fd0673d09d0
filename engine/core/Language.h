// Language.h: the current language as the platform reports it.
#pragma once

#include <string>

namespace engine {

enum class LanguageType { English, Chinese, Other };

// The language set by the host (from its option or the environment); English by default.
LanguageType getCurrentLanguage();
void setCurrentLanguage(LanguageType language);
// "zh..." gives Chinese, "en..." English, anything else Other (as in LANG values).
LanguageType languageFromCode(const std::string& code);

}  // namespace engine
