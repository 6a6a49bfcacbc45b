#pragma once
// User activity from a Wayland compositor's idle notifications (ext-idle-notify-v1, or KDE's
// older org_kde_kwin_idle), for Wayland sessions, where the program's windows run on
// XWayland and the X server only sees the input that goes to X clients.
#include <cstdint>
#include <memory>

#include "platform/UserActivity.h"

// How long the compositor waits without input before it says the seat is idle.
inline constexpr uint32_t WaylandIdleTimeoutMs = 5000;

// A source of its own connection to the Wayland compositor (libwayland-client, apart from
// Qt's), which asks for one idle notification of the given timeout on the first seat: of
// ext-idle-notify-v1 (ext_idle_notifier_v1: KWin, Sway 1.8+, Hyprland) when the
// compositor offers it, else of KDE's older protocol (org_kde_kwin_idle: Sway 1.7, KWin 5),
// whose `idle` and `resumed` events mean the same. Name() tells which. Nothing when there
// is no Wayland session (WAYLAND_DISPLAY unset), the connection fails, the compositor
// offers neither notifier or no wl_seat, or the program was built without libwayland-client.
// Create it on a thread with a Qt event loop (the user-interface thread): the compositor's
// events are read when they come; Read() also takes in what waits, and never blocks.
//
// Read() gives the tick of the last input on the SystemTickCount() scale:
// - while idle: the tick at which the `idled` event came, less the timeout (the compositor
//   says idle once the timeout has passed without input);
// - otherwise (after `resumed`, and before any event): the present tick. The compositor
//   says nothing while the user keeps giving input, so an idle time shorter than the
//   timeout reads as none. The compositor counts from the creation, so idle time from
//   before it is not seen.
// Nothing once the connection is lost (the compositor ended or closed it). The screen
// saver is never reported as running: the protocol does not tell.
std::unique_ptr<IUserActivity> CreateWaylandIdleNotify(uint32_t timeoutMs = WaylandIdleTimeoutMs);
