#include "app/rules/SessionRules.h"

EWindowSystem ChooseWindowSystem(std::string_view qpaPlatform, std::string_view waylandDisplay,
                                 std::string_view display, std::string_view sessionType) {
  if (!qpaPlatform.empty()) return EWindowSystem::AsStarted;
  if (waylandDisplay.empty() && display.empty()) return EWindowSystem::NoDisplay;
  const bool wayland = !waylandDisplay.empty() || sessionType == "wayland";
  if (!wayland) return EWindowSystem::AsStarted;
  return display.empty() ? EWindowSystem::NoX11 : EWindowSystem::X11;
}
