// GB2Collision.cpp: the out-of-line destructor that anchors the record's vtable.
#include "GBox2d/GB2Collision.h"

namespace gbox2d {

GB2Collision::~GB2Collision() = default;

}  // namespace gbox2d
