// The termination signals' watchdog, each case in a process of its own (a death test): a
// way out that hangs still ends the process, after the last resort; one in time calls
// nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/TerminationSignals.h"

namespace {

constexpr int GraceMs = 300;

void SayOnStderr(const char* text) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, strlen(text));
}

class TerminationSignalsTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TerminationSignalsTest, AHungWayOutEndsAfterTheLastResortWithTheSignalsStatus) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          const auto caught = CatchTerminationSignals();
          caught->EndWithin(GraceMs, [] { SayOnStderr("last resort ran\n"); });
          raise(signal);
          sleep(10);  // the user-interface thread hangs: the event loop never reads the signal
          std::_Exit(0);
        },
        testing::ExitedWithCode(128 + signal), "last resort ran");
  }
}

// Uses up the process's file descriptors, takes a signal and hangs; the last resort opens
// two files.
[[noreturn]] void HangWithNoDescriptorLeft() {
  const auto caught = CatchTerminationSignals();
  caught->EndWithin(GraceMs, [] {
    const bool opened = open("/dev/null", O_RDONLY) >= 0 && open("/dev/null", O_RDONLY) >= 0;
    SayOnStderr(opened ? "two files opened\n" : "no descriptor\n");
  });
  const rlimit few{64, 64};
  if (setrlimit(RLIMIT_NOFILE, &few) != 0) std::_Exit(6);
  while (open("/dev/null", O_RDONLY) >= 0) {
  }
  if (errno != EMFILE) std::_Exit(5);
  raise(SIGTERM);
  sleep(10);
  std::_Exit(0);
}

TEST_F(TerminationSignalsTest, TheLastResortGetsDescriptorsWhenTheProcessHasNoneLeft) {
  EXPECT_EXIT(HangWithNoDescriptorLeft(), testing::ExitedWithCode(128 + SIGTERM),
              "two files opened");
}

TEST_F(TerminationSignalsTest, AWayOutInTimeEndsInOrderWithoutTheLastResort) {
  EXPECT_EXIT(
      {
        bool received = false;
        {
          const auto caught = CatchTerminationSignals();
          caught->Received = [&] { received = true; };
          caught->EndWithin(GraceMs, [] { std::_Exit(3); });
          raise(SIGTERM);
          if (!QTest::qWaitFor([&] { return received; }, 2000)) std::_Exit(4);
        }  // the way out is done
        usleep(3 * GraceMs * 1000);
        SayOnStderr("ended in order\n");
        std::_Exit(received ? 0 : 4);
      },
      testing::ExitedWithCode(0), "ended in order");
}

TEST_F(TerminationSignalsTest, ALastResortThatHangsIsCutShort) {
  EXPECT_EXIT(
      {
        const auto caught = CatchTerminationSignals();
        caught->EndWithin(GraceMs, [] { sleep(30); });
        raise(SIGTERM);
        sleep(30);
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGALRM), "");
}

}  // namespace
