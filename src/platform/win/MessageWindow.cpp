/*
 * Creates a hidden window of one shared class and passes the object's address through
 * CreateWindowExW, so that Procedure stores it in the window's user data and hands each later
 * message to that object's handler before DefWindowProcW answers it.
 */
#include "platform/win/MessageWindow.h"

#include <utility>

namespace {

const wchar_t ClassName[] = L"HoralogMessageWindow";

bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = ClassName;
  // A class already registered by an earlier object counts as success, so every object shares it.
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

CMessageWindow::CMessageWindow(Handler onMessage) : OnMessage(std::move(onMessage)) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Without the class no window is made, and Handle() stays null.
  if (!RegisterWindowClass(instance, &CMessageWindow::Procedure)) return;
  // Never shown; a tool window keeps it off the taskbar all the same.
  Window = CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, L"Horalog", WS_POPUP, 0, 0, 0, 0, nullptr,
                           nullptr, instance, this);
}

CMessageWindow::~CMessageWindow() {
  if (Window) DestroyWindow(Window);
}

LRESULT CALLBACK CMessageWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Messages that come before WM_NCCREATE find no stored object and go only to DefWindowProcW.
  auto* self = reinterpret_cast<CMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && self->OnMessage) self->OnMessage(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}
