// ResourceReporter.h: one place where the engine (and the game) say that something the game
// asked for is not there: a picture, a sprite frame, a sound, a font, a text key, a texture
// over the size limit, or an assertion report.
//
// Every report has already been logged by the code that noticed it; the reporter only hands
// it on to the host's handler, if one is installed. Without a handler a report costs nothing
// and the game plays on, as it always did. A host that wants a clean game (a strict mode for
// tests) installs a handler that remembers the first report and ends the run with it.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class ResourceKind {
    Picture,      // a picture file that is missing or cannot be decoded
    Frame,        // a sprite frame that no loaded atlas holds
    Sound,        // a sound or music file that is missing
    Font,         // a TTF or bitmap font (or one of its page pictures) that is missing
    Text,         // a key that the localised string dictionary lacks
    TextureSize,  // a picture over the texture size limit
    Assertion,    // an assertion report
};

class ResourceReporter {
public:
    // Called with the kind and the name of what was missing (for an assertion: its message
    // and where it was raised).
    using Handler = std::function<void(ResourceKind kind, const std::string& what)>;

    // Hands the report to the handler; does nothing without one.
    static void report(ResourceKind kind, const std::string& what);
    // Installs a handler (an empty one removes it); returns the previous one.
    static Handler setHandler(Handler handler);
    // "picture", "sprite frame", "sound", "font", "text key", "texture over the size limit",
    // "assertion".
    static const char* kindName(ResourceKind kind);

private:
    ResourceReporter() = delete;
};

}  // namespace engine
