// A data file that fails to load: the error that reaches the caller, what stays applied,
// and the copy kept aside so that no save can destroy what the file held.
#include <optional>
#include <sys/stat.h>

#include "DataFileError.h"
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
  EXPECT_NE(error->Reason().find("2011-13-01 08:00:00"), std::string::npos) << error->what();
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

TEST_F(Damaged, EveryFailureKeepsItsOwnCopy) {
  const std::string first = "<Horalog><TaskList>", second = "<Horalog ShowAtStartup=\"?\"/>";
  WriteBytes(DataPath(), first);
  EXPECT_THROW(NewList()->Load(), CDataFileError);
  WriteBytes(DataPath(), second);
  EXPECT_THROW(NewList()->Load(), CDataFileError);
  WriteBytes(DataPath(), "\xFF\xFE<\0H"s);  // UTF-16 of odd length: cannot be decoded
  EXPECT_FALSE(NewList()->Load());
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

// What is not a regular file is never read, nor waited for: a FIFO would block the start-up
// in open() until some writer came.
TEST_F(Damaged, WhatIsNotARegularFileIsNotReadNorWaitedFor) {
  for (const char* kind : {"fifo", "folder"}) {
    fs::remove_all(DataPath());
    ASSERT_EQ(kind == "fifo"s ? ::mkfifo(DataPath().c_str(), 0600) : ::mkdir(DataPath().c_str(), 0700), 0);
    list = NewList();
    EXPECT_FALSE(list->Load()) << kind;
    EXPECT_NE(store.LastLoad().Problem.find("not a regular file"), std::string::npos)
        << kind << ": " << store.LastLoad().Problem;
    EXPECT_EQ(list->TaskCount(), 0u);
  }
}

TEST_F(Damaged, AReadOnlyStoreKeepsNoCopy) {
  WriteBytes(DataPath(), "<Horalog><TaskList>");
  CXmlTaskStore readOnly = CXmlTaskStore::ReadOnly(DataPath());
  list->SetStore(&readOnly);
  EXPECT_THROW(list->Load(), CDataFileError);
  EXPECT_FALSE(list->Save());
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
}

}  // namespace
