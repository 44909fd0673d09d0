// b2ControllerDef.h: the abstract description from which a world builds a controller.
#pragma once

class b2BlockAllocator;
class b2Controller;

/// A controller definition knows which controller it describes and builds it. Definitions
/// are plain values: the world copies what it needs and keeps no reference to them.
class b2ControllerDef {
public:
    virtual ~b2ControllerDef();

    /// Builds the described controller in memory taken from `allocator` (the allocator of
    /// the world's controller set); the controller gives that memory back in Destroy.
    virtual b2Controller* Create(b2BlockAllocator* allocator) const = 0;
};
