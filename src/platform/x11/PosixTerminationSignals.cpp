// The termination signals on Linux: the handler writes one byte into a socket pair that the
// event loop watches, and wakes the watchdog thread (EndWithin) through a semaphore.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <semaphore.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "platform/TerminationSignals.h"

namespace {

constexpr int CaughtSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler only writes one byte into this pair; the user-interface thread reads the
// other end. Nothing else is safe inside a signal handler.
int SignalPipe[2] = {-1, -1};
// The first signal's number, and the watchdog's wake-up (sem_post may be called in a handler).
volatile sig_atomic_t FirstSignal = 0;
sem_t FirstSignalSeen;

extern "C" void OnTerminationSignal(int signal) {
  const int savedErrno = errno;
  const char byte = 1;
  // Non-blocking: when the pipe is full, enough requests are waiting already.
  [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
  if (FirstSignal == 0) {
    FirstSignal = signal;
    sem_post(&FirstSignalSeen);
  }
  errno = savedErrno;
}

void Say(const char* text) {
  // Not through stdio: the stuck thread may hold its lock.
  for (size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = write(STDERR_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= size_t(written);
  }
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
    sem_init(&FirstSignalSeen, 0, 0);
    FirstSignal = 0;
    Notifier = std::make_unique<QSocketNotifier>(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, Notifier.get(),
                     [this] { ReadSignals(); });
    SetSignalAction(OnTerminationSignal);
    // A limit on the size of files (ulimit -f) would end the program in the middle of a
    // save; ignored, the write fails (EFBIG) and the save says so, keeping the data.
    std::signal(SIGXFSZ, SIG_IGN);
  }
  ~CPosixTerminationSignals() override {
    if (!Notifier) return;
    SetSignalAction(SIG_DFL);
    if (Watchdog.joinable()) {
      {
        const std::lock_guard lock(WatchdogMutex);
        Stopping = true;
      }
      WatchdogWake.notify_all();
      sem_post(&FirstSignalSeen);
      Watchdog.join();
      for (int& spare : Spare)
        if (spare >= 0) close(std::exchange(spare, -1));
    }
    sem_destroy(&FirstSignalSeen);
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

  void EndWithin(int graceMs, std::function<void()> lastResort) override {
    if (!Notifier || Watchdog.joinable()) return;
    // Kept for the last resort: a process that hangs may have no descriptor left.
    for (int& spare : Spare) spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
    Watchdog = std::thread([this, graceMs, lastResort = std::move(lastResort)] {
      while (sem_wait(&FirstSignalSeen) != 0 && errno == EINTR) {
      }
      std::unique_lock lock(WatchdogMutex);
      if (WatchdogWake.wait_for(lock, std::chrono::milliseconds(graceMs),
                                [this] { return Stopping; }))
        return;
      // The way out did not get there in time. A last resort that hangs itself is ended by
      // the alarm's default action.
      Say("Horalog: the way out did not end in time after a termination signal; ending now\n");
      alarm(LastResortSeconds);
      for (const int spare : Spare)
        if (spare >= 0) close(spare);
      if (lastResort) lastResort();
      _exit(128 + FirstSignal);
    });
  }

  std::unique_ptr<QSocketNotifier> Notifier;
  std::thread Watchdog;
  int Spare[4] = {-1, -1, -1, -1};  // descriptors the last resort gets free
  std::mutex WatchdogMutex;
  std::condition_variable WatchdogWake;
  bool Stopping = false;  // the object is going: the watchdog ends without a word
};

}  // namespace

std::unique_ptr<ITerminationSignals> CatchTerminationSignals() {
  return std::make_unique<CPosixTerminationSignals>();
}
