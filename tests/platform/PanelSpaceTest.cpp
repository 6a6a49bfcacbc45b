// The bands that panels keep along the desktop's edges: the strut values worked out, and a
// real panel (trayer, which announces _NET_WM_STRUT_PARTIAL) read back from the X server.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "platform/PanelSpace.h"

namespace {

using Band = CPanelReservation;

TEST(PanelSpaceTest, StrutValuesBecomeBandsOnTheDesktop) {
  struct CCase {
    const char* What;
    std::vector<long> Values;
    std::vector<Band> Bands;  // on a 1280 x 800 desktop
  };
  const CCase cases[] = {
      {"a partial bottom strut",
       {0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 1100, 1279},
       {{Band::Bottom, 1100, 776, 180, 24}}},
      {"a partial top strut",
       {0, 0, 30, 0, 0, 0, 0, 0, 0, 639, 0, 0},
       {{Band::Top, 0, 0, 640, 30}}},
      {"left and right docks",
       {48, 60, 0, 0, 100, 699, 0, 799, 0, 0, 0, 0},
       {{Band::Left, 0, 100, 48, 600}, {Band::Right, 1220, 0, 60, 800}}},
      {"an old strut keeps the whole edge", {0, 0, 0, 40}, {{Band::Bottom, 0, 760, 1280, 40}}},
      {"ends past the desktop are cut",
       {0, 0, 0, 24, 0, 0, 0, 0, 0, 0, -5, 5000},
       {{Band::Bottom, 0, 776, 1280, 24}}},
      {"a band thicker than the desktop is cut",
       {0, 0, 0, 2000},
       {{Band::Bottom, 0, 0, 1280, 800}}},
      {"no thickness, no band", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1279}, {}},
      {"reversed ends, no band", {0, 0, 24, 0, 0, 0, 0, 0, 900, 100, 0, 0}, {}},
      {"a strut of another length is not one", {0, 0, 0, 24, 0, 0}, {}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(ReservationsFromStrut(c.Values.data(), static_cast<int>(c.Values.size()), 1280, 800),
              c.Bands);
  }
}

// The with-xvfb display is 1280 x 800 and has no window manager: trayer's window is a child
// of the root window.
std::vector<Band> BandsOfATrayerAt(const char* edge) {
  QProcess trayer;
  trayer.start("trayer", {"--edge", edge, "--align", "right", "--widthtype", "request", "--height",
                          "24", "--SetDockType", "true", "--SetPartialStrut", "true"});
  if (!trayer.waitForStarted(5000)) {
    ADD_FAILURE() << "trayer did not start";
    return {};
  }
  std::vector<Band> bands;
  QElapsedTimer waited;
  waited.start();
  while ((bands = ReadPanelReservations()).empty() && waited.elapsed() < 10000) QThread::msleep(50);
  trayer.kill();
  trayer.waitForFinished(5000);
  return bands;
}

TEST(PanelSpaceTest, APanelsBandIsReadFromTheXServer) {
  EXPECT_TRUE(ReadPanelReservations().empty());

  std::vector<Band> bands = BandsOfATrayerAt("bottom");
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].Edge, Band::Bottom);
  EXPECT_EQ(bands[0].Y, 800 - 24);
  EXPECT_EQ(bands[0].Height, 24);
  EXPECT_GT(bands[0].Width, 0);
  EXPECT_EQ(bands[0].X + bands[0].Width, 1280);  // at the right

  bands = BandsOfATrayerAt("top");
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].Edge, Band::Top);
  EXPECT_EQ(bands[0].Y, 0);
  EXPECT_EQ(bands[0].Height, 24);

  // A panel that went keeps nothing.
  QElapsedTimer waited;
  waited.start();
  while (!ReadPanelReservations().empty() && waited.elapsed() < 5000) QThread::msleep(50);
  EXPECT_TRUE(ReadPanelReservations().empty());
}

}  // namespace
