#include "app/ExitRequests.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <utility>

#include "platform/SessionEnd.h"
#include "platform/TerminationSignals.h"

CExitRequests::CExitRequests(std::unique_ptr<ITerminationSignals> termination,
                             std::unique_ptr<ISessionEnd> sessionEnd)
    : Signals(std::move(termination)), SessionEnd(std::move(sessionEnd)) {
  if (Signals)
    Signals->Received = [this] {
      if (Terminate) Terminate();
    };
  if (SessionEnd)
    SessionEnd->Ending = [this] {
      if (SessionEnding) SessionEnding();
    };
  // The session manager's "die" reaches the application as an order to quit; the program
  // ends on it like on Exit, not only when its windows let themselves be closed.
  QCoreApplication::instance()->installEventFilter(this);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // The session manager asks every program to save at a checkpoint and before the end.
    connect(app, &QGuiApplication::commitDataRequest, this, &CExitRequests::CommitData,
            Qt::DirectConnection);
  }
}

CExitRequests::~CExitRequests() = default;

void CExitRequests::EndWithin(int graceMs, std::function<void()> lastResort) {
  if (Signals) Signals->EndWithin(graceMs, std::move(lastResort));
}

bool CExitRequests::eventFilter(QObject* watched, QEvent* event) {
  if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit || !Terminate)
    return false;
  if (QuitSeen) return false;  // the program is on its way out already
  QuitSeen = true;
  Terminate();
  return true;
}

void CExitRequests::CommitData(QSessionManager& manager) {
  // The autostart entry starts the program at the next log-on; the session must not
  // start a second copy.
  manager.setRestartHint(QSessionManager::RestartNever);
  if (SaveRequested) SaveRequested();
}
