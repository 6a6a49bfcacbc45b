#pragma once
// Dragging a borderless window by its title bar: a press on one of the window's handles
// (its title bar, the main window's header row and gauge picture) starts a drag, and each
// move of the pointer then puts the window where the pressed point is under the pointer
// again. A release ends the drag; so does the pointer leaving a handle, unless that handle
// was added to keep it.
#include <QObject>
#include <QPoint>
#include <functional>

class QMouseEvent;
class QWidget;
class SkinImage;

class CTitleBarDrag : public QObject {
  Q_OBJECT
 public:
  // Drags the window, a top-level widget, and goes with it.
  explicit CTitleBarDrag(QWidget* window);

  enum class Leaving { EndsDrag, KeepsDrag };
  // Lets a picture placed directly in the window drag it.
  void AddHandle(SkinImage* handle, Leaving leaving = Leaving::EndsDrag);
  // The buttons of which one must be held at a press to start a drag; any button unless set.
  void SetStartButtons(Qt::MouseButtons buttons) { StartButtons = buttons; }
  // Whether a handle drags at the moment: its presses start a drag, its moves carry the
  // window and its release or leaving ends the drag only while the test holds. Unset,
  // every handle drags.
  void SetGripTest(std::function<bool(const SkinImage&)> test) { Grips = std::move(test); }

  // A drag is under way.
  bool Dragging() const { return Active; }

 private:
  bool Holds(const SkinImage& handle) const { return !Grips || Grips(handle); }
  void Press(const SkinImage& handle, const QMouseEvent& event);
  void Move(const SkinImage& handle, const QMouseEvent& event);
  void End(const SkinImage& handle);

  QWidget* Window;
  Qt::MouseButtons StartButtons = Qt::AllButtons;
  std::function<bool(const SkinImage&)> Grips;
  bool Active = false;
  QPoint PressedAt;  // in the window's coordinates
};
