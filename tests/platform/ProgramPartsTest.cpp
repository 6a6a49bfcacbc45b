// Where the program finds its viewer, its statistics page and its user's guide: beside the
// executable (a build tree, a copy) first, then in the installation prefix, in folders
// laid out in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "platform/ProgramParts.h"

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

// The installed folders as this build lays them out, from bin.
const QString Libexec = QStringLiteral(HORALOG_LIBEXEC_FROM_BIN);
const QString Data = QStringLiteral(HORALOG_DATA_FROM_BIN);
const QString Doc = QStringLiteral(HORALOG_DOC_FROM_BIN);

// A file below bin (its path may climb out of bin with ".."), executable or not; or a folder
// when the path ends with '/'.
void Make(const QString& bin, const QString& relative, bool executable = false) {
  const QString path = QDir::cleanPath(bin + u'/' + relative);
  if (relative.endsWith(u'/')) {
    ASSERT_TRUE(QDir().mkpath(path));
    return;
  }
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) permissions |= QFile::ExeOwner;
  ASSERT_TRUE(file.setPermissions(permissions));
}

struct CPartsCase {
  const char* Name;
  // What lies around bin: paths relative to it, executables marked with a leading '*'.
  std::vector<QString> Files;
  // Relative to bin (cleaned), empty: not found.
  QString Viewer, Page, Manual;
  bool Installed;
};

}  // namespace

TEST(ProgramPartsTest, PartsAreFoundBesideTheExecutableFirstThenInThePrefix) {
  const QString viewerBeside = QStringLiteral("horalog-stats");
  const QString viewerInstalled = Libexec + QStringLiteral("/horalog-stats");
  const QString pageInstalled = Data + QStringLiteral("/stats.html");
  const QString manualInstalled = Doc + QStringLiteral("/manual.html");
  const std::vector<CPartsCase> cases = {
      {"nothing anywhere: every part missing", {}, "", "", "", false},
      {"build tree: everything beside the executable",
       {"*horalog-stats", "stats.html", "manual.html"},
       viewerBeside,
       "stats.html",
       "manual.html",
       false},
      {"installed: everything in the prefix",
       {"*" + viewerInstalled, pageInstalled, manualInstalled},
       viewerInstalled,
       pageInstalled,
       manualInstalled,
       true},
      {"a build tree inside a prefix uses its own parts",
       {"*horalog-stats", "stats.html", "manual.html", "*" + viewerInstalled, pageInstalled,
        manualInstalled},
       viewerBeside,
       "stats.html",
       "manual.html",
       false},
      {"a viewer that may not be executed is passed over",
       {"horalog-stats", "*" + viewerInstalled, pageInstalled},
       viewerInstalled,
       pageInstalled,
       "",
       true},
      {"no executable viewer anywhere",
       {"horalog-stats", viewerInstalled, "stats.html"},
       "",
       "stats.html",
       "",
       false},
      {"folders with the parts' names are no parts",
       {"horalog-stats/", "stats.html/", "manual.html/", pageInstalled + "/"},
       "",
       "",
       "",
       false},
      {"parts of another layout (share beside bin) are not looked for",
       {"share/horalog/stats.html", "*libexec/horalog/horalog-stats"},
       "",
       "",
       "",
       false},
  };
  for (const CPartsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("prefix/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    for (const QString& file : c.Files) {
      const bool executable = file.startsWith(u'*');
      Make(bin, executable ? file.mid(1) : file, executable);
    }
    const auto expected = [&](const QString& relative) {
      return relative.isEmpty() ? QString() : QDir::cleanPath(bin + u'/' + relative);
    };
    EXPECT_EQ(FindProgramPart(bin, EProgramPart::Viewer), expected(c.Viewer));
    EXPECT_EQ(FindProgramPart(bin, EProgramPart::Page), expected(c.Page));
    EXPECT_EQ(FindProgramPart(bin, EProgramPart::Manual), expected(c.Manual));
    EXPECT_EQ(IsInstalledProgram(bin), c.Installed);
  }
}

TEST(ProgramPartsTest, LinksToPartsCountAndPathsComeOutClean) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString bin = root.filePath(QStringLiteral("prefix/bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  Make(bin, Libexec + QStringLiteral("/horalog-stats"), true);
  Make(bin, QStringLiteral("../elsewhere/stats.html"));
  // The page reached through a link in the prefix, as a distribution may lay it out.
  ASSERT_TRUE(QDir().mkpath(QDir::cleanPath(bin + u'/' + Data)));
  ASSERT_TRUE(QFile::link(QDir::cleanPath(bin + QStringLiteral("/../elsewhere/stats.html")),
                          QDir::cleanPath(bin + u'/' + Data + QStringLiteral("/stats.html"))));

  // The folder as the program may get it: with a trailing slash and a detour.
  const QString detour = bin + QStringLiteral("/../bin/");
  const QString viewer = FindProgramPart(detour, EProgramPart::Viewer);
  EXPECT_EQ(viewer, QDir::cleanPath(bin + u'/' + Libexec + QStringLiteral("/horalog-stats")));
  EXPECT_FALSE(viewer.contains(QStringLiteral("..")));
  EXPECT_EQ(FindProgramPart(detour, EProgramPart::Page),
            QDir::cleanPath(bin + u'/' + Data + QStringLiteral("/stats.html")));
  EXPECT_TRUE(IsInstalledProgram(detour));
  EXPECT_EQ(FindProgramPart(QString(), EProgramPart::Page), QString());
  EXPECT_FALSE(IsInstalledProgram(QString()));
}
