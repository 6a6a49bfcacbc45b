#pragma once
// The error that a damaged data file raises from the loader: UTF-16 text that ends in
// half a character, text that is not well-formed XML, a Created date that cannot exist, an
// unreadable ShowAtStartup.
#include <stdexcept>
#include <string>

class CDataFileError : public std::runtime_error {
 public:
  // The message reads "<file>, line <n>: <reason>".
  CDataFileError(const std::string& fileName, int line, const std::string& reason)
      : std::runtime_error(fileName + ", line " + std::to_string(line) + ": " + reason),
        LineNumber(line),
        ReasonText(reason) {}

  int Line() const { return LineNumber; }
  const std::string& Reason() const { return ReasonText; }

 private:
  int LineNumber;
  std::string ReasonText;
};

// A value that cannot be converted (an impossible date, a word that is no boolean). The
// loader adds the file name and line number, or drops the element that held it.
class CConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data file's name holds something that is not a regular file (a FIFO, a folder, a
// device, a link to one of them): the store neither reads it nor saves over it.
class CNotAFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
