/*
 * Decides from environment values which Qt platform the program's windows use, and how a
 * QT_QPA_PLATFORM value is extended for a window that may run natively. AnyPlatformNamed walks the
 * ';'-separated entries and strips each entry's ':' options; NamesWaylandPlatform and
 * WithX11Fallback test the names through it. ChooseWindowSystem checks its inputs in a fixed
 * order, and the first match decides.
 */
#include "app/rules/SessionRules.h"

namespace {

// Whether an entry of the ';'-separated list names a platform that the test accepts (the
// name before the entry's ':'-separated options).
template <typename NameTest>
bool AnyPlatformNamed(std::string_view qtPlatform, NameTest accepts) {
  // An empty entry, from ";;" or a trailing ';', is tested as an empty name, which neither test
  // here accepts.
  while (!qtPlatform.empty()) {
    const std::size_t end = qtPlatform.find(';');
    const std::string_view entry = qtPlatform.substr(0, end);
    if (accepts(entry.substr(0, entry.find(':')))) return true;
    if (end == std::string_view::npos) break;
    qtPlatform.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

bool NamesWaylandPlatform(std::string_view qtPlatform) {
  return AnyPlatformNamed(qtPlatform,
                          [](std::string_view name) { return name.starts_with("wayland"); });
}

std::string WithX11Fallback(std::string_view qtPlatform, std::string_view display) {
  const bool namesXcb =
      AnyPlatformNamed(qtPlatform, [](std::string_view name) { return name == "xcb"; });
  // Adds nothing without DISPLAY, when xcb is already listed, as in "wayland;xcb", or when no
  // entry is Wayland's. "wayland-egl" with DISPLAY set gives "wayland-egl;xcb".
  if (display.empty() || namesXcb || !NamesWaylandPlatform(qtPlatform))
    return std::string(qtPlatform);
  return std::string(qtPlatform) + ";xcb";
}

EWindowSystem ChooseWindowSystem(const CSessionEnvironment& environment) {
  if (!environment.ForcedPlatform.empty()) return EWindowSystem::Forced;
  const bool waylandAsked = NamesWaylandPlatform(environment.QtPlatform);
  // A user's non-Wayland choice, e.g. "xcb", stands even when no display variable is set.
  if (!environment.QtPlatform.empty() && !waylandAsked) return EWindowSystem::AsStarted;
  if (environment.WaylandDisplay.empty() && environment.Display.empty())
    return EWindowSystem::NoDisplay;
  const bool wayland =
      waylandAsked || !environment.WaylandDisplay.empty() || environment.SessionType == "wayland";
  // With only DISPLAY set and no Wayland sign, Qt's own choice is left in place.
  if (!wayland) return EWindowSystem::AsStarted;
  return environment.Display.empty() ? EWindowSystem::NoX11 : EWindowSystem::X11;
}
