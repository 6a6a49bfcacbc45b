#pragma once
// A hidden top-level window that hands the messages it receives to a callback. Hot-key
// messages come to the window that registered the key, and power broadcasts reach only
// top-level windows, so both have one of their own. Qt's event loop dispatches to it.
#include "platform/win/WinApi.h"

#include <functional>

class CMessageWindow {
 public:
  using Handler = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

  explicit CMessageWindow(Handler onMessage);
  ~CMessageWindow();
  CMessageWindow(const CMessageWindow&) = delete;
  CMessageWindow& operator=(const CMessageWindow&) = delete;

  // Null when the window could not be created.
  HWND Handle() const { return Window; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Handler OnMessage;
  HWND Window = nullptr;
};
