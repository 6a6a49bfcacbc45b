// One copy per user, with real processes: the probe program in its "instance" mode runs
// the same start-up check as the program. The folder for the lock and the socket, with real
// folders, links and owners. This process as the primary, for what it does with its clients.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/SingleInstance.h"

// Qt strings as text in the failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

constexpr uid_t Nobody = 65534;

// Sets an environment variable (a null value: unsets it) until the end of the scope.
class CScopedVariable {
 public:
  CScopedVariable(const char* name, const QString& value)
      : Name(name), WasSet(qEnvironmentVariableIsSet(name)), Old(qgetenv(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, QFile::encodeName(value));
  }
  ~CScopedVariable() {
    if (WasSet)
      qputenv(Name, Old);
    else
      qunsetenv(Name);
  }
  CScopedVariable(const CScopedVariable&) = delete;
  CScopedVariable& operator=(const CScopedVariable&) = delete;

 private:
  const char* Name;
  bool WasSet;
  QByteArray Old;
};

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The ways a folder can be there, made at a path; false when it could not be made.
bool MakeFolder(const QString& path, mode_t mode) {
  return mkdir(Native(path).constData(), 0700) == 0 && chmod(Native(path).constData(), mode) == 0;
}
bool MakeForeignFolder(const QString& path) {
  return MakeFolder(path, 0700) && chown(Native(path).constData(), Nobody, Nobody) == 0;
}
bool MakeLinkToPrivateFolder(const QString& path) {
  return MakeFolder(path + ".target", 0700) && QFile::link(path + ".target", path);
}
bool MakeRegularFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

struct CFolderState {
  const char* Name;
  std::function<bool(const QString&)> Make;
  bool NeedsRoot = false;  // only root can give a folder to another user
};

// The folder's entries, also what a link leads to.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

bool IsPrivateFolderOfOurs(const QString& path) {
  struct stat info {};
  return lstat(Native(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == getuid() && (info.st_mode & 0777) == 0700;
}

class SingleInstanceTest : public testing::Test {
 protected:
  // Each test starts as after a clean log-on, without what an earlier test's killed copies left.
  void SetUp() override {
    QFile::remove(CSingleInstance::ServerName());
    QFile::remove(CSingleInstance::LockFilePath());
  }
};

TEST_F(SingleInstanceTest, LaterStartsWakeThePrimaryAndEnd) {
  CProbe primary({"instance"});
  ASSERT_TRUE(primary.WaitForLine("primary"));

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    CProbe second({"instance"});
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(second.Lines(), QStringList{"secondary"});
    EXPECT_TRUE(primary.WaitForLines("show", start));
  }
}

TEST_F(SingleInstanceTest, KilledPrimaryLeavesNothingThatBlocksTheNextStart) {
  {
    CProbe crashed({"instance"});
    ASSERT_TRUE(crashed.WaitForLine("primary"));
    crashed.Kill();  // SIGKILL: no clean-up at all
  }
  ASSERT_TRUE(QFileInfo::exists(CSingleInstance::ServerName()));  // the stale socket file
  ASSERT_TRUE(QFileInfo::exists(CSingleInstance::LockFilePath()));

  CProbe next({"instance"});
  ASSERT_TRUE(next.WaitForLine("primary"));
  CProbe third({"instance"});
  ASSERT_TRUE(third.WaitForExit());
  EXPECT_EQ(third.Lines(), QStringList{"secondary"});
  EXPECT_TRUE(next.WaitForLine("show"));
}

TEST_F(SingleInstanceTest, RunningCopyIsAskedByTheNameItListensOnAlsoFromAnotherRuntimeFolder) {
  CProbe primary({"instance"});
  ASSERT_TRUE(primary.WaitForLine("primary"));
  const QString name = CSingleInstance::ServerName();
  ASSERT_TRUE(primary.WaitForLine("listening " + name));

  QTemporaryDir
      elsewhere;  // as a start with another XDG_RUNTIME_DIR, which finds the name elsewhere
  ASSERT_TRUE(elsewhere.isValid());
  CScopedVariable runtimeVariable("XDG_RUNTIME_DIR", elsewhere.path());
  EXPECT_TRUE(CSingleInstance::AskRunningCopy(name, CSingleInstance::ERequest::Toggle));
  EXPECT_TRUE(primary.WaitForLine("toggle"));
  EXPECT_TRUE(CSingleInstance::AskRunningCopy(name, CSingleInstance::ERequest::Show));
  EXPECT_TRUE(primary.WaitForLine("show"));

  primary.Kill();
  ASSERT_TRUE(QFileInfo::exists(name));  // the socket file a killed copy leaves answers no one
  EXPECT_FALSE(CSingleInstance::AskRunningCopy(name, CSingleInstance::ERequest::Show));
  EXPECT_FALSE(CSingleInstance::AskRunningCopy(QString(), CSingleInstance::ERequest::Show));
}

TEST_F(SingleInstanceTest, StartWhileTheFirstIsStillStartingJustEnds) {
  // A first copy that holds the lock but does not listen yet, and has done so for long.
  CProbe starting({"hold-lock"});
  ASSERT_TRUE(starting.WaitForLine("locked"));
  QFile lock(CSingleInstance::LockFilePath());
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                               QFileDevice::FileModificationTime));
  lock.close();

  CProbe second({"instance"});
  ASSERT_TRUE(second.WaitForExit());
  EXPECT_EQ(second.Lines(), QStringList{"secondary"});
  EXPECT_FALSE(
      QFileInfo::exists(CSingleInstance::ServerName()));  // it did not take the first one's place
}

TEST_F(SingleInstanceTest, RuntimeFolderIsUsedOnlyWhenPrivate) {
  // The folder state and whether it is used; when not, the private folder in TMPDIR is.
  const std::vector<std::pair<CFolderState, bool>> cases = {
      {{"mode 0700", [](const QString& path) { return MakeFolder(path, 0700); }}, true},
      {{"mode 0755", [](const QString& path) { return MakeFolder(path, 0755); }}, false},
      {{"mode 0750", [](const QString& path) { return MakeFolder(path, 0750); }}, false},
      {{"link to a 0700 folder", MakeLinkToPrivateFolder}, false},
      {{"owned by nobody", MakeForeignFolder, true}, false},
      {{"missing", [](const QString&) { return true; }}, false},
  };
  for (const auto& [state, used] : cases) {
    SCOPED_TRACE(state.Name);
    if (state.NeedsRoot && geteuid() != 0) continue;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString runtime = root.path() + "/runtime";
    ASSERT_TRUE(state.Make(runtime));
    ASSERT_TRUE(QDir().mkdir(root.path() + "/tmp"));
    CScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime);
    CScopedVariable tempVariable("TMPDIR", root.path() + "/tmp");

    const CPrivateFolder found = CSingleInstance::FindPrivateFolder();
    EXPECT_TRUE(found.Problem.isEmpty()) << found.Problem.toStdString();
    if (used) {
      EXPECT_EQ(found.Path, runtime);
      EXPECT_EQ(CSingleInstance::LockFilePath(),
                runtime + "/horalog-" + QString::number(getuid()) + ".lock");
    } else {
      const QString fallback = root.path() + "/tmp/horalog-" + QString::number(getuid());
      EXPECT_EQ(found.Path, fallback);
      EXPECT_TRUE(IsPrivateFolderOfOurs(fallback));
      EXPECT_TRUE(CSingleInstance::ServerName().startsWith(fallback + "/"));
    }
  }
}

TEST_F(SingleInstanceTest, FallbackFolderThatIsNotPrivateStopsTheStartWithTheReason) {
  const std::vector<std::pair<CFolderState, QString>> cases = {
      {{"mode 0777", [](const QString& path) { return MakeFolder(path, 0777); }},
       "open to others: mode 0777"},
      {{"mode 1777", [](const QString& path) { return MakeFolder(path, 01777); }},
       "open to others: mode 1777"},
      {{"link to a 0700 folder", MakeLinkToPrivateFolder}, "a symbolic link"},
      {{"regular file", MakeRegularFile}, "not a folder"},
      {{"owned by nobody", MakeForeignFolder, true}, "owned by another user"},
  };
  for (const auto& [state, reason] : cases) {
    SCOPED_TRACE(state.Name);
    if (state.NeedsRoot && geteuid() != 0) continue;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString planted = root.path() + "/horalog-" + QString::number(getuid());
    ASSERT_TRUE(state.Make(planted));
    CScopedVariable runtimeVariable("XDG_RUNTIME_DIR", QString());
    CScopedVariable tempVariable("TMPDIR", root.path());

    CSingleInstance instance;
    const CInstanceCheck check = instance.TryBecomePrimary();
    EXPECT_EQ(check.Outcome, CInstanceCheck::CannotCheck);
    EXPECT_EQ(check.Problem, "the folder " + planted + " is not private (" + reason + ")");
    EXPECT_TRUE(CSingleInstance::LockFilePath().isEmpty());
    // Nothing of ours went into the planted folder or where its link leads.
    if (QFileInfo(planted).isDir()) {
      EXPECT_EQ(Entries(planted), QStringList());
    }
  }
}

TEST_F(SingleInstanceTest, WithoutRuntimeFolderTheMadePrivateFolderServesLaterStarts) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("XDG_RUNTIME_DIR");
  environment.insert("TMPDIR", root.path());
  const QString folder = root.path() + "/horalog-" + QString::number(getuid());

  CProbe primary({"instance"}, ProbePath(), environment);
  ASSERT_TRUE(primary.WaitForLine("primary"));
  EXPECT_TRUE(IsPrivateFolderOfOurs(folder));
  const QString uid = QString::number(getuid());
  EXPECT_EQ(Entries(folder),
            (QStringList{"horalog-" + uid + ".lock", "horalog-" + uid + ".socket"}));

  CProbe second({"instance"}, ProbePath(), environment);
  ASSERT_TRUE(second.WaitForExit());
  EXPECT_EQ(second.ExitCode(), 0);
  EXPECT_EQ(second.Lines(), QStringList{"secondary"});
  EXPECT_TRUE(primary.WaitForLine("show"));
}

TEST_F(SingleInstanceTest, WaitingClientsCloseWhenTheirTimeIsUpOrTooManyWait) {
  constexpr int64_t T = CSingleInstance::ClientTimeoutMs;
  constexpr std::size_t Cap = CSingleInstance::MaxWaitingClients;
  const auto ages = [](std::size_t count, int64_t at) { return std::vector<int64_t>(count, at); };
  const auto joined = [](std::vector<int64_t> a, const std::vector<int64_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct CCase {
    const char* Name;
    std::vector<int64_t> ConnectedAt;
    int64_t Now;
    std::size_t Closed;
  };
  const std::vector<CCase> cases = {
      {"none waits", {}, 10 * T, 0},
      {"one just connected", {100}, 100, 0},
      {"one a moment before its time", {100}, 100 + T - 1, 0},
      {"one whose time is up", {100}, 100 + T, 1},
      {"the older of two is up", {0, T / 2}, T, 1},
      {"all are up", {0, 1, 2}, 2 + T, 3},
      {"as many as may wait", ages(Cap, 0), 1, 0},
      {"one more than may wait: the oldest goes", ages(Cap + 1, 0), 1, 1},
      {"a flood: all but the newest that may wait", ages(1100, 0), 1, 1100 - Cap},
      {"more up than too many", joined(ages(5, 0), ages(Cap, T)), T + 1, 5},
      {"more too many than up", joined(ages(2, 0), ages(Cap + 2, T)), T + 1, 4},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(CSingleInstance::ClientsToClose(c.ConnectedAt, c.Now), c.Closed);
  }
}

// This process as the primary; the clients are sockets of its own.
class CPrimaryHere {
 public:
  CPrimaryHere() {
    EXPECT_EQ(Instance.TryBecomePrimary().Outcome, CInstanceCheck::Primary);
    Instance.ToggleRequested = [this] { ++Toggles; };
  }

  // A client that connects and says nothing; the primary gets a moment to take it.
  std::unique_ptr<QLocalSocket> IdleClient() {
    auto client = std::make_unique<QLocalSocket>();
    QObject::connect(client.get(), &QLocalSocket::connected, [this] { ++IdleConnected; });
    client->connectToServer(CSingleInstance::ServerName());
    QTest::qWait(5);
    return client;
  }
  // A later start's request, as it sends it; true when the primary got it.
  bool RequestToggle(int timeoutMs = 3000) {
    const int before = Toggles;
    QLocalSocket client;
    client.connectToServer(CSingleInstance::ServerName());
    if (!client.waitForConnected(1000)) return false;
    client.write("toggle\n");
    client.flush();
    return QTest::qWaitFor([&] { return Toggles > before; }, timeoutMs);
  }
  static int StillConnected(const std::vector<std::unique_ptr<QLocalSocket>>& clients) {
    int connected = 0;
    for (const auto& client : clients) connected += client->state() == QLocalSocket::ConnectedState;
    return connected;
  }

  CSingleInstance Instance;
  int Toggles = 0;
  int IdleConnected = 0;
};

TEST_F(SingleInstanceTest, IdleClientsAreCappedAndTimeOutWhileRequestsAreServed) {
  CPrimaryHere primary;
  std::vector<std::unique_ptr<QLocalSocket>> idle;
  for (int i = 0; i < 60; ++i) idle.push_back(primary.IdleClient());
  QTest::qWait(300);
  EXPECT_EQ(primary.IdleConnected, 60);
  EXPECT_LE(CPrimaryHere::StillConnected(idle), int(CSingleInstance::MaxWaitingClients));
  // A start that comes after the idle ones is served all the same.
  EXPECT_TRUE(primary.RequestToggle());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return CPrimaryHere::StillConnected(idle) == 0; },
      CSingleInstance::ClientTimeoutMs + 2 * CSingleInstance::WatchIntervalMs + 500));
  EXPECT_TRUE(primary.RequestToggle());
  EXPECT_EQ(primary.Toggles, 2);
}

TEST_F(SingleInstanceTest, ListensAgainAfterTakingAClientFailedForWantOfDescriptors) {
  CPrimaryHere primary;
  // Every descriptor in use but the one the client takes: the primary cannot accept it.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 1024);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> filler;
  for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filler.push_back(fd);
  ASSERT_EQ(errno, EMFILE);
  close(filler.back());
  filler.pop_back();
  QLocalSocket client;
  client.connectToServer(CSingleInstance::ServerName());
  ASSERT_TRUE(client.waitForConnected(1000));
  client.write("toggle\n");
  client.flush();
  QTest::qWait(300);  // the primary fails to take it
  for (const int fd : filler) close(fd);
  setrlimit(RLIMIT_NOFILE, &old);

  EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(CSingleInstance::ServerName()); },
                              2 * CSingleInstance::WatchIntervalMs + 500));
  EXPECT_TRUE(primary.RequestToggle());
}

}  // namespace
