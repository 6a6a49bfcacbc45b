#include "ExitRequests.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif
#ifdef HORALOG_HAVE_ICE
#include <X11/ICE/ICElib.h>
#endif

namespace {

#ifndef Q_OS_WIN
constexpr int CaughtSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler only writes one byte into this pair; the user-interface thread reads the
// other end. Nothing else is safe inside a signal handler.
int SignalPipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // Non-blocking: when the pipe is full, enough requests are waiting already.
  [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
  errno = savedErrno;
}

void SetSignalAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : CaughtSignals) sigaction(signal, &action, nullptr);
}
#else
// Windows ends the session with WM_ENDSESSION; the process may be gone when the message
// has been answered, so the request is served while it is handled.
class CEndSessionFilter final : public QAbstractNativeEventFilter {
 public:
  explicit CEndSessionFilter(std::function<void()>& sessionEnding) : SessionEnding(sessionEnding) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_ENDSESSION && msg->wParam && SessionEnding) SessionEnding();
    return false;  // Qt goes on with its own handling
  }

 private:
  std::function<void()>& SessionEnding;
};
#endif

#ifdef HORALOG_HAVE_ICE
// The session manager's connection broke: it ended with the session or it crashed.
// libICE's own handler would end the process on the spot, losing the measurement; an
// ICE handler must not return either, so the data is saved first, as at the end of the
// session, and then the process ends.
const std::function<void()>* SessionLostAction = nullptr;

extern "C" void OnSessionManagerLost(IceConn) {
  if (SessionLostAction && *SessionLostAction) (*SessionLostAction)();
  _exit(0);
}
#endif

}  // namespace

CExitRequests::CExitRequests() {
#ifndef Q_OS_WIN
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) == 0) {
    fcntl(SignalPipe[0], F_SETFL, O_NONBLOCK);
    fcntl(SignalPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &CExitRequests::ReadSignals);
    SetSignalAction(OnTerminationSignal);
  }
#else
  EndSessionFilter = std::make_unique<CEndSessionFilter>(SessionEnding);
  QCoreApplication::instance()->installNativeEventFilter(EndSessionFilter.get());
#endif
#ifdef HORALOG_HAVE_ICE
  SessionLostAction = &SessionEnding;
  IceSetIOErrorHandler(OnSessionManagerLost);
#endif
  // The session manager's "die" reaches the application as an order to quit; the program
  // ends on it like on Exit, not only when its windows let themselves be closed.
  QCoreApplication::instance()->installEventFilter(this);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // The session manager asks every program to save at a checkpoint and before the end.
    connect(app, &QGuiApplication::commitDataRequest, this, &CExitRequests::CommitData, Qt::DirectConnection);
  }
}

CExitRequests::~CExitRequests() {
#ifdef HORALOG_HAVE_ICE
  IceSetIOErrorHandler(nullptr);
  SessionLostAction = nullptr;
#endif
#ifndef Q_OS_WIN
  if (SignalPipe[0] < 0) return;
  SetSignalAction(SIG_DFL);
  close(SignalPipe[0]);
  close(SignalPipe[1]);
  SignalPipe[0] = SignalPipe[1] = -1;
#endif
}

bool CExitRequests::eventFilter(QObject* watched, QEvent* event) {
  if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit || !Terminate) return false;
  if (QuitSeen) return false;  // the program is on its way out already
  QuitSeen = true;
  Terminate();
  return true;
}

void CExitRequests::ReadSignals() {
#ifndef Q_OS_WIN
  char bytes[16];
  bool requested = false;
  while (read(SignalPipe[0], bytes, sizeof bytes) > 0) requested = true;
  if (requested && Terminate) Terminate();
#endif
}

void CExitRequests::CommitData(QSessionManager& manager) {
  // The autostart entry starts the program at the next log-on; the session must not
  // start a second copy.
  manager.setRestartHint(QSessionManager::RestartNever);
  if (SaveRequested) SaveRequested();
}
