// Windows' work area always leaves out the taskbar and the application bars.
#include "platform/PanelSpace.h"

std::vector<CPanelReservation> ReadPanelReservations() { return {}; }
