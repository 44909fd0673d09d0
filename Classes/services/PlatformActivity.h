// PlatformActivity.h: the platform activity as the game's bridge reaches it, one call at a
// time by class, method name and signature, the way the Android activity is reached
// through JNI. The desktop host has a native implementation; tests use a recording one.
#pragma once

#include <string>
#include <vector>

// One argument of a bridge call, already converted to the activity's types.
struct BridgeArg {
    enum class Kind { Bool, Int, Float, String };
    Kind kind = Kind::Int;
    bool b = false;
    int i = 0;
    float f = 0.f;
    std::string s;

    static BridgeArg ofBool(bool v) { BridgeArg a; a.kind = Kind::Bool; a.b = v; return a; }
    static BridgeArg ofInt(int v) { BridgeArg a; a.kind = Kind::Int; a.i = v; return a; }
    static BridgeArg ofFloat(float v) { BridgeArg a; a.kind = Kind::Float; a.f = v; return a; }
    static BridgeArg ofString(const std::string& v) { BridgeArg a; a.kind = Kind::String; a.s = v; return a; }
};

class PlatformActivity {
public:
    virtual ~PlatformActivity() = default;
    // The static "getInstance" lookup: false when the lookup fails; otherwise `activity`
    // receives the object it returned (which may be null).
    virtual bool getInstance(void*& activity) = 0;
    // The instance-method lookup on the activity class.
    virtual bool hasMethod(const std::string& name, const std::string& signature) = 0;
    // Calls the method; the result is true only for a boolean method that returned true.
    virtual bool call(void* activity, const std::string& name, const std::string& signature,
                      const std::vector<BridgeArg>& args) = 0;

    // The activity the bridge uses (null: every call is a failed lookup). Not owned.
    static PlatformActivity* current();
    static void setCurrent(PlatformActivity* activity);
};
