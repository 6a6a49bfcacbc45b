#pragma once
// The end of the desktop session at the moment the process may be ended right after: the
// session manager's connection broke (X11: it ended with the session, or it crashed) or
// Windows ends the session. Whatever must be safe has to be done inside the call.
#include <functional>
#include <memory>

class ISessionEnd {
 public:
  virtual ~ISessionEnd() = default;
  // Called on the user-interface thread. On X11 the process ends as soon as this returns.
  std::function<void()> Ending;
};

// The notice of this system; one object at a time. Create it after the application object.
std::unique_ptr<ISessionEnd> CreateSessionEndNotice();
