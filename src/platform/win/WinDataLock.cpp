// The data lock on Windows: LockFileEx on one byte far past the lock file's text. Windows
// locks keep other handles from reading the bytes they cover, so the text stays readable
// for a later start that wants to say who holds the data. The system releases the lock
// when the holder's process ends, however it ends.
#include "platform/win/WinApi.h"

#include "platform/DataLock.h"

struct CDataLock::CFile {
  HANDLE Handle = INVALID_HANDLE_VALUE;
};

namespace {

// Where the locked byte lies: far past any text the file will hold.
constexpr DWORD LockedByteHigh = 0x40000000;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
  return result;
}

std::string ErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? std::wstring(buffer, length) : L"error " + std::to_wstring(error);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.'))
    text.pop_back();
  return Utf8(text);
}

std::string ReadText(HANDLE handle) {
  std::string text(4096, '\0');
  OVERLAPPED at{};  // from the start
  DWORD count = 0;
  if (!ReadFile(handle, text.data(), static_cast<DWORD>(text.size()), &count, &at)) return {};
  text.resize(count);
  return text;
}

void WriteText(HANDLE handle, const std::string& text) {
  if (SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !SetEndOfFile(handle))
    return;
  DWORD count = 0;
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &count, nullptr);
  FlushFileBuffers(handle);
}

}  // namespace

CDataLock::CDataLock() = default;

CDataLock::~CDataLock() {
  if (!File) return;
  if (SetFilePointer(File->Handle, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER)
    SetEndOfFile(File->Handle);
  CloseHandle(File->Handle);  // releases the lock
}

bool CDataLock::Held() const { return File != nullptr; }

CDataLockAttempt CDataLock::TryTake(const std::filesystem::path& folder,
                                    const std::string& contact) {
  CDataLockAttempt attempt;
  if (File) {
    attempt.Outcome = CDataLockAttempt::Taken;
    return attempt;
  }
  // A new file takes the folder's permissions, as the data file does.
  const HANDLE handle = CreateFileW(DataLockFile(folder).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    attempt.Problem = ErrorText(GetLastError());
    return attempt;
  }
  OVERLAPPED at{};
  at.OffsetHigh = LockedByteHigh;
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    WriteText(handle, DataLockText({ThisProcessId(), ThisHostName(), contact}));
    File = std::make_unique<CFile>();
    File->Handle = handle;
    attempt.Outcome = CDataLockAttempt::Taken;
    return attempt;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
    CloseHandle(handle);
    attempt.Problem = ErrorText(error);
    return attempt;
  }
  attempt.Outcome = CDataLockAttempt::HeldByAnother;
  for (int reading = 0; reading < 6; ++reading) {
    if (reading > 0) Sleep(100);
    attempt.Holder = ParseDataLockText(ReadText(handle));
    if (attempt.Holder.ProcessId != 0) break;
  }
  CloseHandle(handle);
  return attempt;
}

std::string ThisHostName() {
  wchar_t name[256] = {};
  DWORD size = 256;
  if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size)) return {};
  return Utf8(std::wstring(name, size));
}

long long ThisProcessId() { return static_cast<long long>(GetCurrentProcessId()); }
