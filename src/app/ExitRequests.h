#pragma once
// Requests from outside the program to end it: the termination signals, the session
// manager's order to quit, and the end of the desktop session, also when the session
// manager goes away. Each one ends the program the way the tray menu's Exit does. Also
// the session manager's request to save, which does not end the program.
#include <QObject>
#include <functional>
#include <memory>

class ISessionEnd;
class ITerminationSignals;
class QSessionManager;

class CExitRequests final : public QObject {
  Q_OBJECT
 public:
  // Catches the requests from now on through `termination` and `sessionEnd` (either may be
  // null: those requests never come) and the session manager's orders; needs the
  // application object.
  CExitRequests(std::unique_ptr<ITerminationSignals> termination,
                std::unique_ptr<ISessionEnd> sessionEnd);
  // Gives the signals their default action back.
  ~CExitRequests() override;
  CExitRequests(const CExitRequests&) = delete;
  CExitRequests& operator=(const CExitRequests&) = delete;

  // A termination signal arrived, or an order to quit the application (the session
  // manager's). Called on the user-interface thread, never inside a signal handler.
  std::function<void()> Terminate;
  // The session manager asks for the data to be saved: at a checkpoint of the session or
  // before it ends. The program goes on; the end comes as an order to quit.
  std::function<void()> SaveRequested;
  // The desktop session is ending and the process may end as soon as this returns (the
  // session manager went away; Windows ends the session). The data must be safe by then.
  std::function<void()> SessionEnding;

  // The first termination signal ends the process within graceMs even when the way out
  // hangs; lastResort then runs on a thread of its own first (ITerminationSignals::EndWithin).
  // Nothing without the signals.
  void EndWithin(int graceMs, std::function<void()> lastResort);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CommitData(QSessionManager& manager);

  std::unique_ptr<ITerminationSignals> Signals;
  std::unique_ptr<ISessionEnd> SessionEnd;
  bool QuitSeen = false;
};
