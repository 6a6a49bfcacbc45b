// Built without libwayland-client (or not on Linux): there are no Wayland idle
// notifications to read.
#include "platform/WaylandIdleNotify.h"

std::unique_ptr<IUserActivity> CreateWaylandIdleNotify(uint32_t) { return nullptr; }
