#include "forms/TitleBarDrag.h"

#include <QMouseEvent>
#include <QWidget>

#include "forms/SkinImage.h"

CTitleBarDrag::CTitleBarDrag(QWidget* window) : QObject(window), Window(window) {}

void CTitleBarDrag::AddHandle(SkinImage* handle, Leaving leaving) {
  connect(handle, &SkinImage::MouseDown, this,
          [this, handle](QMouseEvent* event) { Press(*handle, *event); });
  connect(handle, &SkinImage::MouseMove, this,
          [this, handle](QMouseEvent* event) { Move(*handle, *event); });
  connect(handle, &SkinImage::MouseUp, this, [this, handle] { End(*handle); });
  if (leaving == Leaving::EndsDrag)
    connect(handle, &SkinImage::MouseLeave, this, [this, handle] { End(*handle); });
}

void CTitleBarDrag::Press(const SkinImage& handle, const QMouseEvent& event) {
  if (!(event.buttons() & StartButtons) || !Holds(handle)) return;
  Active = true;
  PressedAt = handle.pos() + event.position().toPoint();
}

void CTitleBarDrag::Move(const SkinImage& handle, const QMouseEvent& event) {
  if (!Active || !Holds(handle)) return;
  // Computed from the pointer's screen position, so a move that the window system has not
  // confirmed yet does not count twice and the drag stays steady.
  Window->move(event.globalPosition().toPoint() - PressedAt);
}

void CTitleBarDrag::End(const SkinImage& handle) {
  if (Holds(handle)) Active = false;
}
