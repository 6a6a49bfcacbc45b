// A data file that fails to load: what the load tells the caller, what stays applied, and
// the copy kept aside so that no save can destroy what the file held.
#include <functional>
#include <optional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "StorageTestSupport.h"
#include "storage/DataFileError.h"
#include "storage/FileAccess.h"

using namespace std::string_literals;

namespace {

struct Damaged : StorageFixture {
  // Loads the text into a fresh list and gives the Damaged outcome; none for any other.
  std::optional<CLoadOutcome> LoadFailure(const std::string& text) {
    WriteBytes(DataPath(), text);
    list = NewList();
    CLoadOutcome outcome = list->Load();
    if (outcome.Kind != ELoadKind::Damaged) return std::nullopt;
    return outcome;
  }
};

const char* const CopyName = "Horalog.xml.damaged-20110619-110000";

std::string TaskLine(const std::string& name, const std::string& created) {
  return "<Task Name=\"" + name + "\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" Created=\"" +
         created + "\"/>";
}

TEST_F(Damaged, TextThatIsNotWellFormedRaisesWithTheLineAndAppliesNothing) {
  const std::string text =
      DataFile("<TaskList>\n" + TaskLine("a", "x") + "\n<Task Name=\"b\"</TaskList>",
               " MaxIdleSeconds=\"90\"");
  const auto error = LoadFailure(text);
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(error->Line, 5);
  EXPECT_NE(store.LastLoad().Problem.find("Horalog.xml, line 5: "), std::string::npos)
      << store.LastLoad().Problem;
  EXPECT_EQ(list->TaskCount(), 0u);
  EXPECT_EQ(list->MaxIdleSeconds, 60);
  EXPECT_EQ(ReadBytes(folder.Path / CopyName), text);
}

TEST_F(Damaged, AnImpossibleCreatedStopsTheLoadAtThatTask) {
  const std::string text = DataFile("<TaskList>\n" + TaskLine("b", "2011-06-01 08:00:00") + "\n" +
                                        TaskLine("a", "2011-06-02 08:00:00") + "\n" +
                                        TaskLine("c", "2011-13-01 08:00:00") + "\n" +
                                        TaskLine("d", "2011-06-03 08:00:00") + "\n</TaskList>",
                                    " SortBy=\"Name\"");
  const auto error = LoadFailure(text);
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(error->Line, 6);
  EXPECT_NE(error->Reason.English().find("2011-13-01 08:00:00"), std::string::npos)
      << store.LastLoad().Problem;
  // What was read before the error stays, in order, with the selection AddTask gave it.
  EXPECT_EQ(list->SortBy, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(list->Tasks[1]->Active);
  EXPECT_EQ(ReadBytes(folder.Path / CopyName), text);

  // The next save replaces the data file; the copy stays.
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(FilesIn(folder.Path), (std::set<std::string>{"Horalog.xml", CopyName}));
  EXPECT_EQ(ReadBytes(folder.Path / CopyName), text);
}

TEST_F(Damaged, AnUnreadableShowAtStartupRaises) {
  WriteBytes(DataPath(),
             DataFile("", " MaxIdleSeconds=\"90\" ShowAtStartup=\"maybe\" SortBy=\"Name\""));
  list = NewList();
  EXPECT_EQ(list->Load().Kind, ELoadKind::Damaged);
  EXPECT_EQ(list->MaxIdleSeconds, 90);  // read before it
  EXPECT_EQ(list->SortBy, 0);           // read after it: not applied
  EXPECT_TRUE(fs::exists(folder.Path / CopyName));
}

// UTF-16 with a byte left over (a file cut short, or changed by hand) is as damaged as text
// that is not well-formed: never an empty list without a word. The error names the line
// where the text breaks off; nothing applies; the file is kept aside.
TEST_F(Damaged, Utf16OfAnOddLengthRaisesWithTheLineWhereItBreaksOff) {
  const std::u16string cut =
      u"<Horalog MaxIdleSeconds=\"90\">\r\n<TaskList>\r\n<Task Name=\"\u00E9";
  const std::u16string whole =
      u"<Horalog MaxIdleSeconds=\"90\">\r\n<TaskList><Task Name=\"a\" Category=\"c\" "
      u"Priority=\"1\" "
      u"WorkTime=\"0\" Created=\"x\"/></TaskList>\r\n</Horalog>";
  const struct {
    const char* what;
    std::string bytes;
    int line;
  } cases[] = {
      {"little endian, cut in a name", Utf16(cut, false) + "\x00"s, 3},
      {"big endian, cut in a name", Utf16(cut, true) + "\x00"s, 3},
      {"a whole document and one byte", Utf16(whole, false) + "\n", 3},
      {"the mark and one byte", "\xFE\xFF<"s, 0},
  };
  for (const auto& c : cases) {
    const auto error = LoadFailure(c.bytes);
    ASSERT_TRUE(error) << c.what << ": no error";
    EXPECT_EQ(error->Line, c.line) << c.what;
    EXPECT_NE(store.LastLoad().Problem.find("Horalog.xml, line "), std::string::npos)
        << c.what << ": " << store.LastLoad().Problem;
    EXPECT_NE(error->Reason.English().find("UTF-16"), std::string::npos)
        << c.what << ": " << store.LastLoad().Problem;
    EXPECT_EQ(store.LastLoad().Problem, error->File + ", line " + std::to_string(error->Line) +
                                            ": " + error->Reason.English())
        << c.what;
    EXPECT_EQ(list->TaskCount(), 0u) << c.what;
    EXPECT_EQ(list->MaxIdleSeconds, 60) << c.what;
    EXPECT_EQ(ReadBytes(folder.Path / CopyName), c.bytes) << c.what;
    fs::remove(folder.Path / CopyName);
  }
}

TEST_F(Damaged, EveryFailureKeepsItsOwnCopy) {
  const std::string first = "<Horalog><TaskList>", second = "<Horalog ShowAtStartup=\"?\"/>";
  WriteBytes(DataPath(), first);
  EXPECT_EQ(NewList()->Load().Kind, ELoadKind::Damaged);
  WriteBytes(DataPath(), second);
  EXPECT_EQ(NewList()->Load().Kind, ELoadKind::Damaged);
  WriteBytes(DataPath(), "\xFF\xFE<\0H"s);  // UTF-16 of odd length: cannot be decoded
  EXPECT_EQ(NewList()->Load().Kind, ELoadKind::Damaged);
  EXPECT_EQ(ReadBytes(folder.Path / CopyName), first);
  EXPECT_EQ(ReadBytes(folder.Path / (std::string(CopyName) + "-2")), second);
  EXPECT_EQ(ReadBytes(folder.Path / (std::string(CopyName) + "-3")), "\xFF\xFE<\0H"s);
}

TEST_F(Damaged, ABackupBesideADamagedFileIsKeptToo) {
  WriteBytes(DataPath(), "<Horalog><TaskList>");
  WriteBytes(folder.Path / "Horalog.xml.bkp",
             DataFile("<TaskList>" + TaskLine("a", "x") + "</TaskList>"));
  EXPECT_EQ(NewList()->Load().Kind, ELoadKind::Damaged);
  ASSERT_TRUE(NewList()->Save());
  EXPECT_EQ(
      FilesIn(folder.Path),
      (std::set<std::string>{"Horalog.xml", CopyName, "Horalog.xml.bkp.damaged-20110619-110000"}));
}

// A file larger than the program loads (here 1 GB with a tail of well-formed text, sparse
// on disk) is refused at once as damaged, with its size: neither read nor copied, but kept
// aside as a second name of the same file, which the next save leaves as it is.
// POSIX only: inode numbers, FIFOs and symbolic links (the Windows build leaves them out).
#ifndef _WIN32
TEST_F(Damaged, AFileTooLargeToLoadIsRefusedAndKeptAsItIs) {
  for (const uint64_t size : {MaxDataFileBytes + 1, uint64_t{1'000'000'000}}) {
    SCOPED_TRACE(size);
    const std::string tail =
        DataFile("<TaskList>" + TaskLine("a", "2011-06-01 08:00:00") + "</TaskList>");
    {
      std::ofstream out(DataPath(), std::ios::binary | std::ios::trunc);
      out.seekp(static_cast<std::streamoff>(size - tail.size()));
      out << tail;
    }
    ASSERT_EQ(fs::file_size(DataPath()), size);
    struct stat original {};
    ASSERT_EQ(::stat(DataPath().c_str(), &original), 0);

    list = NewList();
    const CLoadOutcome error = list->Load();
    ASSERT_EQ(error.Kind, ELoadKind::Damaged);
    EXPECT_EQ(error.KeptAs, store.LastLoad().SetAsideCopy);
    EXPECT_EQ(error.Line, CLoadOutcome::WholeFile);
    const std::string megabytes = std::to_string((size + 999'999) / 1'000'000);
    EXPECT_EQ(store.LastLoad().Problem, DataPath().string() + ": the file holds " + megabytes +
                                            " MB, more than the 400 MB that Horalog can load");
    EXPECT_EQ(list->TaskCount(), 0u);
    const fs::path kept = store.LastLoad().SetAsideCopy;
    ASSERT_FALSE(kept.empty());
    struct stat copy {};
    ASSERT_EQ(::stat(kept.c_str(), &copy), 0);
    EXPECT_EQ(copy.st_ino, original.st_ino) << "copied instead of linked";

    ASSERT_TRUE(list->Save());
    EXPECT_LT(fs::file_size(DataPath()), 1000u);
    EXPECT_EQ(fs::file_size(kept), size);
    fs::remove(kept);
  }
}

// What is not a regular file is never read, nor waited for (a FIFO would block the start-up
// in open() until some writer came), nor saved over: the load says what it is, and every
// save fails and leaves it as it was.
TEST_F(Damaged, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
  const fs::path elsewhere = folder.Path / "elsewhere";
  fs::create_directory(elsewhere);
  const struct {
    const char* kind;
    std::function<void()> make;
    const char* said;
  } cases[] =
      {
          {"fifo", [&] { ::mkfifo(DataPath().c_str(), 0600); }, "is a FIFO"},
          {"folder", [&] { fs::create_directory(DataPath()); }, "is a folder"},
          {"link to a fifo",
           [&] {
    ::mkfifo((elsewhere / "pipe").c_str(), 0600);
    fs::create_symlink(elsewhere / "pipe", DataPath());
           },
           "is a symbolic link to a FIFO"},
          {"link to a folder", [&] { fs::create_directory_symlink(elsewhere, DataPath()); },
           "is a symbolic link to a folder"},
          {"link into no folder",
           [&] { fs::create_symlink(folder.Path / "gone" / "Horalog.xml", DataPath()); },
           "a folder that does not exist"},
  };
  for (const auto& c : cases) {
    fs::remove_all(DataPath());
    fs::remove_all(elsewhere / "pipe");
    c.make();
    const fs::file_type before = fs::symlink_status(DataPath()).type();
    list = NewList();
    const CLoadOutcome outcome = list->Load();
    EXPECT_EQ(outcome.Kind, ELoadKind::NotAFile) << c.kind;
    EXPECT_NE(outcome.Reason.English().find(c.said), std::string::npos)
        << c.kind << ": " << outcome.Reason.English();
    EXPECT_TRUE(outcome.KeptAs.empty()) << c.kind;
    EXPECT_EQ(list->TaskCount(), 0u);
    EXPECT_FALSE(list->Save()) << c.kind;
    EXPECT_NE(store.LastSaveProblem().find(c.said), std::string::npos)
        << c.kind << ": " << store.LastSaveProblem();
    EXPECT_EQ(fs::symlink_status(DataPath()).type(), before) << c.kind;
    EXPECT_EQ(FilesIn(folder.Path), (std::set<std::string>{"Horalog.xml", "elsewhere"})) << c.kind;
  }
}

// A symbolic link to the data file is followed: the target is read, and saves replace the
// target in its own folder while the link stays a link. A link to a name not made yet in an
// existing folder gets its file at the first save.
TEST_F(Damaged, ASymbolicLinkIsWrittenThroughToItsTarget) {
  const fs::path elsewhere = folder.Path / "elsewhere";
  fs::create_directory(elsewhere);
  for (const bool targetExists : {true, false}) {
    fs::remove_all(DataPath());
    fs::remove_all(elsewhere / "Horalog.xml");
    if (targetExists)
      WriteBytes(elsewhere / "Horalog.xml", "<Horalog><TaskList>" +
                                                TaskLine("Linked", "2011-01-01 10:00:00") +
                                                "</TaskList></Horalog>");
    fs::create_symlink(elsewhere / "Horalog.xml", DataPath());
    list = NewList();
    EXPECT_EQ(list->Load().Kind, targetExists ? ELoadKind::Loaded : ELoadKind::NoFile);
    EXPECT_EQ(list->TaskCount(), targetExists ? 1u : 0u);
    list->AddTask(list->NewTask());
    ASSERT_TRUE(list->Save()) << store.LastSaveProblem();
    EXPECT_TRUE(fs::is_symlink(DataPath()));
    EXPECT_EQ(FilesIn(elsewhere), std::set<std::string>{"Horalog.xml"});
    EXPECT_EQ(ReadBytes(DataPath()), ReadBytes(elsewhere / "Horalog.xml"));
    EXPECT_NE(ReadBytes(elsewhere / "Horalog.xml").find(targetExists ? "Linked" : "Task"),
              std::string::npos);
  }
}

#endif  // !_WIN32

TEST_F(Damaged, AReadOnlyStoreKeepsNoCopy) {
  WriteBytes(DataPath(), "<Horalog><TaskList>");
  CXmlTaskStore readOnly = CXmlTaskStore::ReadOnly(DataPath());
  list->SetStore(&readOnly);
  EXPECT_EQ(list->Load().Kind, ELoadKind::Damaged);
  EXPECT_FALSE(list->Save());
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
}

// Every way a load can end comes back as its outcome, never as an exception: its kind, why
// (for those that did not read the file whole), the file it concerns, and the copy kept
// aside for every file that holds something the list does not (none for a file that was
// never opened or read whole).
TEST_F(Damaged, EveryLoadTellsItsOutcomeAndRaisesNothing) {
  const struct {
    const char* what;
    std::function<void()> make;
    ELoadKind kind;
    bool reason;       // the outcome says why
    const char* file;  // the file it names, in the folder
    const char* kept;  // the name of the copy; none when nullptr
  } cases[] =
      {
          {"a whole file",
           [&] {
    WriteBytes(DataPath(),
               DataFile("<TaskList>" + TaskLine("a", "2011-06-01 08:00:00") + "</TaskList>"));
           },
           ELoadKind::Loaded, false, "Horalog.xml", nullptr},
          {"a value it cannot read",
           [&] {
    WriteBytes(DataPath(),
               DataFile("<TaskList><Task Name=\"a\" Category=\"c\" Priority=\"1\" WorkTime=\"1e3\" "
                        "Created=\"2011-06-01 08:00:00\"/></TaskList>"));
           },
           ELoadKind::PartlyRead, false, "Horalog.xml", CopyName},
    {"no file", [] {}, ELoadKind::NoFile, false, "Horalog.xml", nullptr},
#ifndef _WIN32  // a FIFO: no such thing on Windows
    {"a backup it cannot read",
     [&] { ASSERT_EQ(::mkfifo((folder.Path / "Horalog.xml.bkp").c_str(), 0600), 0); },
     ELoadKind::Unreadable, true, "Horalog.xml.bkp", "Horalog.xml.bkp.damaged-20110619-110000"},
#endif
    {"text that is not well-formed", [&] { WriteBytes(DataPath(), "<Horalog><TaskList>"); },
     ELoadKind::Damaged, true, "Horalog.xml", CopyName},
    {"a folder", [&] { fs::create_directory(DataPath()); }, ELoadKind::NotAFile, true,
     "Horalog.xml", nullptr},
    };
  for (const auto& c : cases) {
    for (const auto& entry : fs::directory_iterator(folder.Path)) fs::remove_all(entry.path());
    c.make();
    list = NewList();
    CLoadOutcome outcome;
    EXPECT_NO_THROW(outcome = list->Load()) << c.what;
    EXPECT_EQ(outcome.Kind, c.kind) << c.what;
    EXPECT_EQ(outcome.Read(), c.kind == ELoadKind::Loaded || c.kind == ELoadKind::PartlyRead)
        << c.what;
    EXPECT_EQ(*outcome.Reason.Sentence != '\0', c.reason)
        << c.what << ": " << outcome.Reason.English();
    EXPECT_EQ(outcome.File, (folder.Path / c.file).string()) << c.what;
    EXPECT_EQ(outcome.KeptAs, c.kept ? folder.Path / c.kept : fs::path()) << c.what;
    EXPECT_EQ(outcome.KeptAs, store.LastLoad().SetAsideCopy) << c.what;
  }
}

}  // namespace
