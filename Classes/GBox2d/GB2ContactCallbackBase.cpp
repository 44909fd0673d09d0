// GB2ContactCallbackBase.cpp: the out-of-line destructor that anchors the callback's vtable.
#include "GBox2d/GB2ContactCallbackBase.h"

namespace gbox2d {

GB2ContactCallbackBase::~GB2ContactCallbackBase() = default;

}  // namespace gbox2d
