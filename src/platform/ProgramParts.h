#pragma once
// Where the program finds the files it comes with: the statistics viewer, the statistics
// page and the user's guide. The same executable runs from a build tree, from a copy in a folder
// of its own and from an installation (cmake --install, the Debian package).
#include <QString>

enum class EProgramPart {
  Viewer,  // horalog-stats, the statistics window's program
  Page,    // stats.html, the statistics page (its scripts lie in stats/ beside it)
  Manual,  // manual.html, the user's guide
};

// The path of a part for the program whose executable lies in executableFolder. Two places
// are looked at, in this order:
//
//   part     beside the executable       in the installation prefix (PREFIX/bin/horalog)
//   Viewer   FOLDER/horalog-stats        PREFIX/libexec/horalog/horalog-stats
//   Page     FOLDER/stats.html           PREFIX/share/horalog/stats.html
//   Manual   FOLDER/manual.html          PREFIX/share/doc/horalog/manual.html
//
// where the prefix's folders are the ones this build installs to (GNU layout, relative to
// its bin folder; the defaults above). Beside the executable comes first, so that a build
// tree or a copy uses its own parts even when it lies in a prefix of its own.
//
// The first place that holds the part wins: a regular file (a link to one counts), for the
// viewer one that may be executed. The path is cleaned (no "..") and absolute when the
// folder is. When neither place holds it, the result is empty: the part is missing.
QString FindProgramPart(const QString& executableFolder, EProgramPart part);

// Whether the program in executableFolder is an installed copy: nothing of the statistics
// page beside it, and the page in the prefix (see FindProgramPart). An installed copy keeps
// its data in the user's data folder (DataFolder.h), never beside the executable.
bool IsInstalledProgram(const QString& executableFolder);
