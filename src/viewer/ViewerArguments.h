#pragma once
// The statistics viewer's command line, written by the program and read by the viewer:
//
//   horalog-stats [--report-state] -- PAGE DATAFILE X Y WIDTH HEIGHT
//
// Every value is an argument of its own, so paths need no quoting and pass no shell.
// --report-state makes the viewer print the page's state on standard output once the
// page has read the data file (for tests).
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

struct ViewerArguments {
  QString Page;      // the statistics page, stats.html
  QString DataFile;  // the saved data file the page presents
  QRect Geometry;    // the window's rectangle on the screen
  bool ReportState = false;
};

// The arguments that follow the program name.
QStringList ViewerCommandLine(const ViewerArguments& arguments);

// Reads the arguments that follow the program name. Without a value, error says why.
std::optional<ViewerArguments> ParseViewerCommandLine(const QStringList& arguments, QString* error);
