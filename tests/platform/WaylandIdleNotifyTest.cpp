// Idle notifications read over the program's own Wayland connection, from a compositor of
// the tests' own (TestCompositor) in a private runtime folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestCompositor.h"
#include "platform/UserActivity.h"
#include "platform/WaylandIdleNotify.h"
#include "platform/clock/SystemClock.h"

namespace {

// How far a tick taken by the program may be from the one the test took.
constexpr int32_t Slack = 150;

// The signed distance from b to a in ticks.
int32_t TicksBetween(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

// Each test runs with its own runtime folder (mode 0700) and session variables, put back
// afterwards.
class WaylandIdleNotifyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RuntimeDir.isValid());
    QFile::setPermissions(RuntimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SavedRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
    SavedSession = qgetenv("WAYLAND_DISPLAY");
    HadSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(RuntimeDir.path()));
    qputenv("WAYLAND_DISPLAY", "wayland-0");
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", SavedRuntimeDir);
    if (HadSession) {
      qputenv("WAYLAND_DISPLAY", SavedSession);
    } else {
      qunsetenv("WAYLAND_DISPLAY");
    }
  }

  // Idle, then resumed, from a compositor with these offers.
  void ReadsIdledAndResumed(CTestCompositor::COffers offers);

  QTemporaryDir RuntimeDir;

 private:
  QByteArray SavedRuntimeDir;
  QByteArray SavedSession;
  bool HadSession = false;
};

using EProtocol = CTestCompositor::EProtocol;
const std::string ExtName = "Wayland idle notification (ext-idle-notify-v1)";
const std::string KdeName = "Wayland idle notification (org_kde_kwin_idle)";

// The compositors that offer one of the protocols.
const CTestCompositor::COffers ExtOnly{true, true, false};
const CTestCompositor::COffers KdeOnly{true, false, true};

TEST_F(WaylandIdleNotifyTest, ExtIdleNotifyFirstThenKdeIdleAndNothingWithoutThem) {
  struct CCase {
    const char* What;
    const char* Session;  // WAYLAND_DISPLAY; nullptr: unset
    CTestCompositor::COffers Offers;
    std::optional<EProtocol> Used;  // nothing: no source
  };
  // The compositor listens on "wayland-0", the name libwayland falls back to.
  const CCase cases[] = {
      {"seat and ext notifier", "wayland-0", ExtOnly, EProtocol::ExtIdleNotify},
      {"seat and KDE idle (Sway 1.7)", "wayland-0", KdeOnly, EProtocol::KdeIdle},
      {"both notifiers", "wayland-0", {true, true, true}, EProtocol::ExtIdleNotify},
      {"no WAYLAND_DISPLAY", nullptr, {true, true, true}, std::nullopt},
      {"empty WAYLAND_DISPLAY", "", {true, true, true}, std::nullopt},
      {"no compositor on the socket", "wayland-9", {true, true, true}, std::nullopt},
      {"no notifier (Weston)", "wayland-0", {true, false, false}, std::nullopt},
      {"no seat", "wayland-0", {false, true, true}, std::nullopt},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.What);
    CTestCompositor compositor("wayland-0", c.Offers);
    ASSERT_TRUE(compositor.Listening());
    if (c.Session) {
      qputenv("WAYLAND_DISPLAY", c.Session);
    } else {
      qunsetenv("WAYLAND_DISPLAY");
    }
    auto activity = CreateWaylandIdleNotify();
    EXPECT_EQ(activity != nullptr, c.Used.has_value());
    if (activity) {
      EXPECT_EQ(compositor.WaitForNotification(2000), WaylandIdleTimeoutMs);
      // One notification, of the protocol taken.
      EXPECT_EQ(compositor.Requests(), std::vector<EProtocol>{*c.Used});
      EXPECT_EQ(activity->Name(), *c.Used == EProtocol::KdeIdle ? KdeName : ExtName);
    }
  }
}

TEST_F(WaylandIdleNotifyTest, IdledReadsAsTheTimeoutBeforeItsArrivalAndResumedAsActive) {
  for (const auto& offers : {ExtOnly, KdeOnly}) {
    SCOPED_TRACE(offers.KdeIdle ? "org_kde_kwin_idle" : "ext-idle-notify-v1");
    ReadsIdledAndResumed(offers);
  }
}

void WaylandIdleNotifyTest::ReadsIdledAndResumed(CTestCompositor::COffers offers) {
  CTestCompositor compositor("wayland-0", offers);
  ASSERT_TRUE(compositor.Listening());
  const uint32_t timeout = 2000;
  auto activity = CreateWaylandIdleNotify(timeout);
  ASSERT_TRUE(activity);
  ASSERT_EQ(compositor.WaitForNotification(2000), timeout);

  // Before any event the user counts as active.
  QTest::qWait(300);
  auto reading = activity->Read();
  ASSERT_TRUE(reading.LastInputTick);
  EXPECT_LT(SystemTickCount() - *reading.LastInputTick, 100u);
  EXPECT_FALSE(reading.ScreenSaverRunning);

  // The event is taken in when it comes, not at the next reading a while later.
  const uint32_t idledTick = SystemTickCount();
  compositor.SendIdled();
  QTest::qWait(1200);
  reading = activity->Read();
  ASSERT_TRUE(reading.LastInputTick);
  EXPECT_GE(TicksBetween(*reading.LastInputTick, idledTick - timeout), 0);
  EXPECT_LE(TicksBetween(*reading.LastInputTick, idledTick - timeout), Slack);
  // While idle the reading keeps naming that moment.
  QTest::qWait(300);
  EXPECT_EQ(activity->Read().LastInputTick, reading.LastInputTick);

  // After resumed the user is active for as long as the compositor says nothing more.
  compositor.SendResumed();
  QTest::qWait(100);
  for (int i = 0; i < 3; ++i) {
    reading = activity->Read();
    ASSERT_TRUE(reading.LastInputTick);
    EXPECT_LT(SystemTickCount() - *reading.LastInputTick, 100u);
    QTest::qWait(400);
  }
}

TEST_F(WaylandIdleNotifyTest, ReadTakesInWaitingEventsWithoutTheEventLoop) {
  CTestCompositor compositor("wayland-0", {});
  ASSERT_TRUE(compositor.Listening());
  auto activity = CreateWaylandIdleNotify(3000);
  ASSERT_TRUE(activity);
  ASSERT_TRUE(compositor.WaitForNotification(2000));

  const uint32_t idledTick = SystemTickCount();
  compositor.SendIdled();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto reading = activity->Read();
  ASSERT_TRUE(reading.LastInputTick);
  EXPECT_GE(TicksBetween(*reading.LastInputTick, idledTick - 3000), 0);
  EXPECT_LE(TicksBetween(*reading.LastInputTick, idledTick - 3000), Slack);
}

TEST_F(WaylandIdleNotifyTest, ReadNeverWaitsForTheCompositor) {
  CTestCompositor compositor("wayland-0", {});
  ASSERT_TRUE(compositor.Listening());
  auto activity = CreateWaylandIdleNotify();
  ASSERT_TRUE(activity);
  ASSERT_TRUE(compositor.WaitForNotification(2000));

  // A compositor that does not answer for seconds.
  compositor.Freeze(5000);
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(activity->Read().LastInputTick);
  EXPECT_LT(timer.elapsed(), 100);
  compositor.Thaw();
}

TEST_F(WaylandIdleNotifyTest, ALostConnectionReadsAsNothing) {
  for (const bool eventLoop : {false, true}) {
    SCOPED_TRACE(eventLoop ? "event loop running" : "no event loop");
    CTestCompositor compositor("wayland-0", {});
    ASSERT_TRUE(compositor.Listening());
    auto activity = CreateWaylandIdleNotify();
    ASSERT_TRUE(activity);
    ASSERT_TRUE(compositor.WaitForNotification(2000));
    compositor.SendIdled();
    QTest::qWait(50);
    ASSERT_TRUE(activity->Read().LastInputTick);

    compositor.Stop();
    if (eventLoop) QTest::qWait(200);
    EXPECT_FALSE(activity->Read().LastInputTick);
    EXPECT_FALSE(activity->Read().LastInputTick);
  }
}

}  // namespace

// In a Wayland session whose compositor offers the notifications, the program's user
// activity takes them before any other source.
TEST_F(WaylandIdleNotifyTest, TheProgramsUserActivityTakesThemFirst) {
  for (const auto& [offers, name] : {std::pair{ExtOnly, ExtName}, std::pair{KdeOnly, KdeName}}) {
    SCOPED_TRACE(name);
    CTestCompositor compositor("wayland-0", offers);
    EXPECT_EQ(CreateUserActivity()->Name(), name);
  }
}
