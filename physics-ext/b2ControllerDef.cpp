// b2ControllerDef.cpp: the out-of-line destructor that anchors the definition's vtable.
#include "physics-ext/b2ControllerDef.h"

b2ControllerDef::~b2ControllerDef() = default;
