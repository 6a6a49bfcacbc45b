// The command line between the program and the viewer: what the program writes, the viewer
// reads back unchanged, and a line the viewer cannot use is refused with a reason.
#include <gtest/gtest.h>

#include "QtPrinting.h"
#include "viewer/ViewerArguments.h"

namespace {

TEST(ViewerArguments, WhatTheProgramWritesTheViewerReadsBack) {
  const ViewerArguments cases[] = {
      {"/opt/horalog/stats.html", "/home/ann/.local/share/Horalog/Horalog.xml",
       QRect(0, 24, 1280, 776), false},
      // Values that look like options, with spaces, and a screen left of the primary one.
      {"-page with spaces.html", "--report-state", QRect(-1920, -40, 1, 1), true},
      {QString::fromUtf8("/tmp/é ü/stats.html"), "/tmp/a b&c=d#e/Horalog.xml",
       QRect(60, 0, 1860, 1080), false},
  };
  for (const ViewerArguments& given : cases) {
    QString error;
    const auto read = ParseViewerCommandLine(ViewerCommandLine(given), &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->Page, given.Page);
    EXPECT_EQ(read->DataFile, given.DataFile);
    EXPECT_EQ(read->Geometry, given.Geometry);
    EXPECT_EQ(read->ReportState, given.ReportState);
  }
}

TEST(ViewerArguments, RefusesALineItCannotUse) {
  const struct {
    QStringList line;
    const char* why;
  } cases[] = {
      {{}, "got 0 values"},
      {{"--", "/p.html", "/d.xml", "0", "0", "100"}, "got 5 values"},
      {{"--", "/p.html", "/d.xml", "0", "0", "100", "100", "7"}, "got 7 values"},
      {{"--", "/p.html", "/d.xml", "0", "0", "wide", "100"}, "not four whole numbers"},
      {{"--", "/p.html", "/d.xml", "0", "1.5", "100", "100"}, "not four whole numbers"},
      {{"--", "/p.html", "/d.xml", "0", "0", "99999999999", "100"}, "not four whole numbers"},
      {{"--", "/p.html", "/d.xml", "0", "0", "0", "100"}, "size 0 x 100 is empty"},
      {{"--", "/p.html", "/d.xml", "0", "0", "100", "-5"}, "size 100 x -5 is empty"},
      {{"--", "", "/d.xml", "0", "0", "100", "100"}, "page path is empty"},
      {{"--", "/p.html", "", "0", "0", "100", "100"}, "data file path is empty"},
      {{"--verbose", "--", "/p.html", "/d.xml", "0", "0", "100", "100"},
       "Unknown option --verbose"},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(ParseViewerCommandLine(c.line, &error)) << c.line.join(' ').toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.why)))
        << c.line.join(' ').toStdString() << ": " << error.toStdString();
  }
}

}  // namespace
