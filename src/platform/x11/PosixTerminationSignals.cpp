// The termination signals on Linux: the handler writes one byte into a socket pair that the
// event loop watches.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TerminationSignals.h"

namespace {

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

class CPosixTerminationSignals final : public ITerminationSignals {
 public:
  CPosixTerminationSignals() {
    if (SignalPipe[0] >= 0) return;  // another object catches them already
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0) return;
    fcntl(SignalPipe[0], F_SETFL, O_NONBLOCK);
    fcntl(SignalPipe[1], F_SETFL, O_NONBLOCK);
    Notifier = std::make_unique<QSocketNotifier>(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, Notifier.get(), [this] { ReadSignals(); });
    SetSignalAction(OnTerminationSignal);
    // A limit on the size of files (ulimit -f) would end the program in the middle of a
    // save; ignored, the write fails (EFBIG) and the save says so, keeping the data.
    std::signal(SIGXFSZ, SIG_IGN);
  }
  ~CPosixTerminationSignals() override {
    if (!Notifier) return;
    SetSignalAction(SIG_DFL);
    Notifier.reset();
    close(SignalPipe[0]);
    close(SignalPipe[1]);
    SignalPipe[0] = SignalPipe[1] = -1;
  }

 private:
  void ReadSignals() {
    char bytes[16];
    bool received = false;
    while (read(SignalPipe[0], bytes, sizeof bytes) > 0) received = true;
    if (received && Received) Received();
  }

  std::unique_ptr<QSocketNotifier> Notifier;
};

}  // namespace

std::unique_ptr<ITerminationSignals> CatchTerminationSignals() {
  return std::make_unique<CPosixTerminationSignals>();
}
