#pragma once
// The errors of the data file: a damaged file (one too large to load, UTF-16 text that ends
// in half a character, text that is not well-formed XML, a Created date that cannot exist,
// an unreadable ShowAtStartup), something other than a file under its name, which the store
// raises inside itself and turns into its load's outcome (TaskStore.h).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The sentences below are English; the program shows them in the user's language, so they
// are marked for translation in the context "DataFile".
#include "model/TaskStore.h"  // CStorageReason
#include "model/Wording.h"

class CDataFileError : public std::runtime_error {
 public:
  // The line of a reason that concerns the whole file (one too large to read).
  static constexpr int WholeFile = CLoadOutcome::WholeFile;
  // The message reads "<file>, line <n>: <reason>"; for WholeFile, "<file>: <reason>".
  CDataFileError(const std::string& fileName, int line, CStorageReason reason)
      : std::runtime_error(fileName +
                           (line != WholeFile ? ", line " + std::to_string(line) : std::string()) +
                           ": " + reason.English()),
        File(fileName),
        LineNumber(line),
        Why(std::move(reason)) {}

  const std::string& FileName() const { return File; }
  int Line() const { return LineNumber; }
  const CStorageReason& Reason() const { return Why; }

 private:
  std::string File;
  int LineNumber;
  CStorageReason Why;
};

// A value that cannot be converted (an impossible date, a word that is no boolean). The
// loader adds the file name and line number, or drops the element that held it.
class CConversionError : public std::runtime_error {
 public:
  // sentence: "%1: '%2' is not a valid ..." with %1 for the attribute and %2 for the value;
  // the message is the part after "%1: " with the value in its place.
  CConversionError(const char* sentence, std::string value);

  // The reason for the attribute that held the value.
  CStorageReason ReasonFor(const std::string& attribute) const {
    return {Sentence, {attribute, Value}, std::nullopt};
  }

 private:
  const char* Sentence;
  std::string Value;
};

// The data file's name holds something that is not a regular file (a FIFO, a folder, a
// device, a link to one of them): the store neither reads it nor saves over it.
class CNotAFileError : public std::runtime_error {
 public:
  // The message is the reason followed by what the program does about it: the sentence
  // NotAFileConsequence with the reason in its place.
  explicit CNotAFileError(CStorageReason reason);

  const CStorageReason& Reason() const { return Why; }

 private:
  CStorageReason Why;
};

// What the program does when its data file's name holds no file; %1 is the reason.
inline constexpr const char* NotAFileConsequence =
    QT_TRANSLATE_NOOP("DataFile",
                      "%1. Horalog leaves it as it is and saves nothing until it is started again "
                      "with a regular file there.");
