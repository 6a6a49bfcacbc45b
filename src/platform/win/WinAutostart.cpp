// Autostart on Windows: the "Horalog" value of the current user's Run key.
#include "platform/win/WinApi.h"

#include <string>
#include <vector>

#include "platform/Autostart.h"

bool RegisterAutostart() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return false;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // the path was cut short
  }
  // Quoted, so that a blank in the path cannot make Windows start another program
  // (C:\Program.exe for C:\Program Files\...).
  const std::wstring command = L"\"" + std::wstring(path.begin(), path.end()) + L"\"";

  HKEY key = nullptr;
  // The key is opened, never created: without it the program is not started at log-on.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                    KEY_SET_VALUE, &key) != ERROR_SUCCESS)
    return false;
  const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
  const LSTATUS status = RegSetValueExW(key, L"Horalog", 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(command.c_str()), bytes);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}
