// Autostart on Windows: the "Horalog" value of the current user's Run key.
#include "platform/win/WinApi.h"

#include <string>
#include <vector>

#include "platform/Autostart.h"

namespace {

constexpr const wchar_t* RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The running executable's full path; empty when Windows does not tell.
std::wstring ModulePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) return std::wstring(path.data(), length);
    path.resize(path.size() * 2);  // the path was cut short
  }
}

// The command that starts the executable: quoted, so that a blank in the path cannot make
// Windows start another program (C:\Program.exe for C:\Program Files\...).
std::wstring CommandFor(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

bool RemoveAutostart() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, RunKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS)
    return true;  // no key, no entry
  std::vector<wchar_t> value(32768);
  DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  DWORD type = 0;
  const LSTATUS read = RegQueryValueExW(key, L"Horalog", nullptr, &type,
                                        reinterpret_cast<BYTE*>(value.data()), &bytes);
  bool removed = true;
  if (read == ERROR_SUCCESS) {
    std::wstring command(value.data(), bytes / sizeof(wchar_t));
    while (!command.empty() && command.back() == L'\0') command.pop_back();
    std::wstring named = command;
    if (named.size() >= 2 && named.front() == L'"' && named.back() == L'"')
      named = named.substr(1, named.size() - 2);
    // Another copy's entry, which that copy still starts from, stays.
    const bool another = command != CommandFor(ModulePath()) &&
                         GetFileAttributesW(named.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!another) removed = RegDeleteValueW(key, L"Horalog") == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return removed;
}

bool RegisterAutostart() {
  const std::wstring path = ModulePath();
  if (path.empty()) return false;
  const std::wstring command = CommandFor(path);

  HKEY key = nullptr;
  // The key is opened, never created: without it the program is not started at log-on.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, RunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
    return false;
  const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
  const LSTATUS status = RegSetValueExW(key, L"Horalog", 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(command.c_str()), bytes);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}
