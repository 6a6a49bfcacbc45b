// A data file that fails to load: the error that reaches the caller, what stays applied,
// and the copy kept aside so that no save can destroy what the file held.
#include <functional>
#include <optional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "DataFileError.h"
#include "FileAccess.h"
#include "StorageTestSupport.h"

using namespace std::string_literals;

namespace {

struct Damaged : StorageFixture {
  // Loads the text into a fresh list and gives the error the load raised; none when it loaded.
  std::optional<CDataFileError> LoadFailure(const std::string& text) {
    WriteBytes(DataPath(), text);
    list = NewList();
    try {
      list->Load();
    } catch (const CDataFileError& error) {
      return error;
    }
    return std::nullopt;
  }
};

const char* const CopyName = "Horalog.xml.damaged-20110619-110000";

std::string TaskLine(const std::string& name, const std::string& created) {
  return "<Task Name=\"" + name + "\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" Created=\"" + created + "\"/>";
}

TEST_F(Damaged, TextThatIsNotWellFormedRaisesWithTheLineAndAppliesNothing) {
  const std::string text = DataFile("<TaskList>\n" + TaskLine("a", "x") + "\n<Task Name=\"b\"</TaskList>",
                                    " MaxIdleSeconds=\"90\"");
  const auto error = LoadFailure(text);
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(error->Line(), 5);
  EXPECT_NE(std::string(error->what()).find("Horalog.xml, line 5: "), std::string::npos) << error->what();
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
  EXPECT_EQ(error->Line(), 6);
  EXPECT_NE(error->Reason().English().find("2011-13-01 08:00:00"), std::string::npos) << error->what();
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
  WriteBytes(DataPath(), DataFile("", " MaxIdleSeconds=\"90\" ShowAtStartup=\"maybe\" SortBy=\"Name\""));
  list = NewList();
  EXPECT_THROW(list->Load(), CDataFileError);
  EXPECT_EQ(list->MaxIdleSeconds, 90);  // read before it
  EXPECT_EQ(list->SortBy, 0);           // read after it: not applied
  EXPECT_TRUE(fs::exists(folder.Path / CopyName));
}

// UTF-16 with a byte left over (a file cut short, or changed by hand) is as damaged as text
// that is not well-formed: never an empty list without a word. The error names the line
// where the text breaks off; nothing applies; the file is kept aside.
TEST_F(Damaged, Utf16OfAnOddLengthRaisesWithTheLineWhereItBreaksOff) {
  const std::u16string cut = u"<Horalog MaxIdleSeconds=\"90\">\r\n<TaskList>\r\n<Task Name=\"\u00E9";
  const std::u16string whole =
      u"<Horalog MaxIdleSeconds=\"90\">\r\n<TaskList><Task Name=\"a\" Category=\"c\" Priority=\"1\" "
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
    EXPECT_EQ(error->Line(), c.line) << c.what;
    EXPECT_NE(std::string(error->what()).find("Horalog.xml, line "), std::string::npos) << c.what << ": " << error->what();
    EXPECT_NE(error->Reason().English().find("UTF-16"), std::string::npos) << c.what << ": " << error->what();
    EXPECT_EQ(store.LastLoad().Problem, error->what()) << c.what;
    EXPECT_EQ(list->TaskCount(), 0u) << c.what;
    EXPECT_EQ(list->MaxIdleSeconds, 60) << c.what;
    EXPECT_EQ(ReadBytes(folder.Path / CopyName), c.bytes) << c.what;
    fs::remove(folder.Path / CopyName);
  }
}

TEST_F(Damaged, EveryFailureKeepsItsOwnCopy) {
  const std::string first = "<Horalog><TaskList>", second = "<Horalog ShowAtStartup=\"?\"/>";
  WriteBytes(DataPath(), first);
  EXPECT_THROW(NewList()->Load(), CDataFileError);
  WriteBytes(DataPath(), second);
  EXPECT_THROW(NewList()->Load(), CDataFileError);
  WriteBytes(DataPath(), "\xFF\xFE<\0H"s);  // UTF-16 of odd length: cannot be decoded
  EXPECT_THROW(NewList()->Load(), CDataFileError);
  EXPECT_EQ(ReadBytes(folder.Path / CopyName), first);
  EXPECT_EQ(ReadBytes(folder.Path / (std::string(CopyName) + "-2")), second);
  EXPECT_EQ(ReadBytes(folder.Path / (std::string(CopyName) + "-3")), "\xFF\xFE<\0H"s);
}

TEST_F(Damaged, ABackupBesideADamagedFileIsKeptToo) {
  WriteBytes(DataPath(), "<Horalog><TaskList>");
  WriteBytes(folder.Path / "Horalog.xml.bkp", DataFile("<TaskList>" + TaskLine("a", "x") + "</TaskList>"));
  EXPECT_THROW(NewList()->Load(), CDataFileError);
  ASSERT_TRUE(NewList()->Save());
  EXPECT_EQ(FilesIn(folder.Path), (std::set<std::string>{"Horalog.xml", CopyName,
                                                          "Horalog.xml.bkp.damaged-20110619-110000"}));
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

    const auto error = [&]() -> std::optional<CDataFileError> {
      list = NewList();
      try {
        list->Load();
      } catch (const CDataFileError& raised) {
        return raised;
      }
      return std::nullopt;
    }();
    ASSERT_TRUE(error) << "loaded";
    EXPECT_EQ(error->Line(), CDataFileError::WholeFile);
    const std::string megabytes = std::to_string((size + 999'999) / 1'000'000);
    EXPECT_EQ(std::string(error->what()), DataPath().string() + ": the file holds " + megabytes +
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
  } cases[] = {
      {"fifo", [&] { ::mkfifo(DataPath().c_str(), 0600); }, "is a FIFO"},
      {"folder", [&] { fs::create_directory(DataPath()); }, "is a folder"},
      {"link to a fifo",
       [&] {
         ::mkfifo((elsewhere / "pipe").c_str(), 0600);
         fs::create_symlink(elsewhere / "pipe", DataPath());
       },
       "is a symbolic link to a FIFO"},
      {"link to a folder", [&] { fs::create_directory_symlink(elsewhere, DataPath()); }, "is a symbolic link to a folder"},
      {"link into no folder", [&] { fs::create_symlink(folder.Path / "gone" / "Horalog.xml", DataPath()); },
       "a folder that does not exist"},
  };
  for (const auto& c : cases) {
    fs::remove_all(DataPath());
    fs::remove_all(elsewhere / "pipe");
    c.make();
    const fs::file_type before = fs::symlink_status(DataPath()).type();
    list = NewList();
    try {
      list->Load();
      ADD_FAILURE() << c.kind << ": loaded";
    } catch (const CNotAFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << c.kind << ": " << error.what();
    }
    EXPECT_EQ(list->TaskCount(), 0u);
    EXPECT_FALSE(list->Save()) << c.kind;
    EXPECT_NE(store.LastSaveProblem().find(c.said), std::string::npos) << c.kind << ": " << store.LastSaveProblem();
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
    if (targetExists) WriteBytes(elsewhere / "Horalog.xml", "<Horalog><TaskList>" + TaskLine("Linked", "2011-01-01 10:00:00") + "</TaskList></Horalog>");
    fs::create_symlink(elsewhere / "Horalog.xml", DataPath());
    list = NewList();
    EXPECT_EQ(list->Load(), targetExists);
    EXPECT_EQ(list->TaskCount(), targetExists ? 1u : 0u);
    list->AddTask(list->NewTask());
    ASSERT_TRUE(list->Save()) << store.LastSaveProblem();
    EXPECT_TRUE(fs::is_symlink(DataPath()));
    EXPECT_EQ(FilesIn(elsewhere), std::set<std::string>{"Horalog.xml"});
    EXPECT_EQ(ReadBytes(DataPath()), ReadBytes(elsewhere / "Horalog.xml"));
    EXPECT_NE(ReadBytes(elsewhere / "Horalog.xml").find(targetExists ? "Linked" : "Task"), std::string::npos);
  }
}

#endif  // !_WIN32

TEST_F(Damaged, AReadOnlyStoreKeepsNoCopy) {
  WriteBytes(DataPath(), "<Horalog><TaskList>");
  CXmlTaskStore readOnly = CXmlTaskStore::ReadOnly(DataPath());
  list->SetStore(&readOnly);
  EXPECT_THROW(list->Load(), CDataFileError);
  EXPECT_FALSE(list->Save());
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
}

}  // namespace
