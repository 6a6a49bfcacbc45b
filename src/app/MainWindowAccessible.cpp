// The main window as a screen reader finds it. Its rows, buttons and gauge are pictures on
// one window; the interfaces here put them in order: the header's gauge and buttons, a list
// of the task rows whose items hold their rows' buttons, and the scroll bar. Which control
// is what is looked up each time, from the window's arrays: a row picture holds a task or
// the header as the list changes.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QVariant>

#include "app/MainWindow.h"
#include "forms/SkinAccessible.h"

namespace {

// The place of a row picture in imgMain, of a row button in imgOptionsRow and imgDelete;
// -1 for any other control.
int RowOfImage(const TfrmMain& window, const QObject* control) {
  for (int i = 0; i < static_cast<int>(window.imgMain.size()); ++i)
    if (window.imgMain[i] == control) return i;
  return -1;
}

int RowOfButton(const TfrmMain& window, const QObject* control) {
  for (int i = 0; i < TfrmMain::TaskRowCount; ++i)
    if (window.imgOptionsRow[i] == control || window.imgDelete[i] == control) return i;
  return -1;
}

// imgMain[i] shows a task now (the rows below the header).
bool ShowsTask(const TfrmMain& window, int i) {
  return i >= 0 && i < window.ShownTaskRows && i < static_cast<int>(window.imgMain.size()) &&
         !window.imgMain[i]->isHidden();
}

// The shown task rows, top down: imgMain[0] is the lowest.
QList<QAccessibleInterface*> TaskRows(const TfrmMain& window) {
  QList<QAccessibleInterface*> rows;
  for (int i = static_cast<int>(window.imgMain.size()) - 1; i >= 0; --i)
    if (ShowsTask(window, i)) rows.append(QAccessible::queryAccessibleInterface(window.imgMain[i]));
  return rows;
}

// The window's keys drive the rows: it is the active window and none of its controls holds
// the keyboard (the window itself may, or, with no control to focus, nothing).
bool RowsHaveKeyboard(const TfrmMain& window) {
  const QWidget* focus = QApplication::focusWidget();
  return window.isActiveWindow() && (!focus || focus == &window);
}

// The child of the interface whose rectangle holds the point (screen coordinates); null for
// none.
QAccessibleInterface* ChildAt(const QAccessibleInterface& parent, int x, int y) {
  for (int i = 0; i < parent.childCount(); ++i) {
    QAccessibleInterface* child = parent.child(i);
    if (child && child->rect().contains(x, y)) return child;
  }
  return nullptr;
}

// The list of the task rows, "Tasks": no control of its own, so an interface that Qt's
// cache holds under an id of its own, made and removed with the window's interface.
class CTaskListAccessible : public QAccessibleInterface {
 public:
  explicit CTaskListAccessible(TfrmMain* window) : Window(window) {}

  bool isValid() const override { return !Window.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Window ? Window->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Window.data());
  }
  int childCount() const override {
    return Window ? static_cast<int>(TaskRows(*Window).size()) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    if (!Window) return nullptr;
    const QList<QAccessibleInterface*> rows = TaskRows(*Window);
    return index >= 0 && index < rows.size() ? rows[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return Window ? static_cast<int>(
                        TaskRows(*Window).indexOf(const_cast<QAccessibleInterface*>(child)))
                  : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override { return ChildAt(*this, x, y); }
  QAccessibleInterface* focusChild() const override {
    if (!Window || !RowsHaveKeyboard(*Window)) return nullptr;
    const int row = Window->ActiveRow();
    // ActiveRow counts the shown task rows from the top, imgMain from the bottom.
    const int image = Window->ShownTaskRows - 1 - row;
    return row >= 0 && ShowsTask(*Window, image)
               ? QAccessible::queryAccessibleInterface(Window->imgMain[image])
               : nullptr;
  }
  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Name ? TfrmMain::tr("Tasks") : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QRect area;
    for (int i = 0; i < childCount(); ++i) area |= child(i)->rect();
    return area;
  }
  QAccessible::Role role() const override { return QAccessible::List; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !Window || !Window->isVisible() || childCount() == 0;
    return state;
  }

 private:
  QPointer<TfrmMain> Window;
};

// The window: the gauge picture and the header's buttons left to right, the list of tasks,
// the scroll bar while it shows.
class CMainWindowAccessible : public QAccessibleWidget {
 public:
  explicit CMainWindowAccessible(TfrmMain* window)
      : QAccessibleWidget(window, QAccessible::Window) {}
  ~CMainWindowAccessible() override {
    if (ListId) QAccessible::deleteAccessibleInterface(ListId);
  }

  QAccessibleInterface* TaskList() const {
    if (!ListId)
      ListId = QAccessible::registerAccessibleInterface(new CTaskListAccessible(Window()));
    return QAccessible::accessibleInterface(ListId);
  }

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> children = Children();
    return index >= 0 && index < children.size() ? children[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
  }
  QAccessibleInterface* childAt(int x, int y) const override { return ChildAt(*this, x, y); }
  // While the window has the keyboard, the active task's row has it for a screen reader.
  QAccessibleInterface* focusChild() const override {
    if (QAccessibleInterface* row = TaskList()->focusChild()) return row;
    return QAccessibleWidget::focusChild();
  }

 private:
  TfrmMain* Window() const { return static_cast<TfrmMain*>(widget()); }
  QList<QAccessibleInterface*> Children() const {
    const TfrmMain& window = *Window();
    QList<QAccessibleInterface*> children;
    for (QWidget* control :
         {static_cast<QWidget*>(window.imgEfficiency), static_cast<QWidget*>(window.imgAdd),
          static_cast<QWidget*>(window.imgControl), static_cast<QWidget*>(window.imgOptions),
          static_cast<QWidget*>(window.imgCharts), static_cast<QWidget*>(window.imgClose)})
      if (control) children.append(QAccessible::queryAccessibleInterface(control));
    children.append(TaskList());
    if (window.imgScrollBar && !window.imgScrollBar->isHidden())
      children.append(QAccessible::queryAccessibleInterface(window.imgScrollBar));
    return children;
  }
  mutable QAccessible::Id ListId = 0;
};

QAccessibleInterface* TaskListOf(TfrmMain* window) {
  auto* main = dynamic_cast<CMainWindowAccessible*>(QAccessible::queryAccessibleInterface(window));
  return main ? main->TaskList() : nullptr;
}

// A row picture. While it shows a task it is an item of the list: named by what the row
// shows (RepaintRows sets it), selected while its task is the active one, chosen with Press
// as with a click, and holding its edit and delete buttons. The header row is no item.
class CRowAccessible : public QAccessibleWidget {
 public:
  CRowAccessible(SkinImage* row, TfrmMain* window)
      : QAccessibleWidget(row, QAccessible::ListItem), Window(window) {}

  QAccessible::Role role() const override {
    return Item() >= 0 ? QAccessible::ListItem : QAccessible::Graphic;
  }
  QAccessibleInterface* parent() const override {
    if (Item() >= 0 && Window) return TaskListOf(Window);
    return QAccessibleWidget::parent();
  }
  int childCount() const override { return static_cast<int>(Buttons().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> buttons = Buttons();
    return index >= 0 && index < buttons.size() ? buttons[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(Buttons().indexOf(const_cast<QAccessibleInterface*>(child)));
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Item() < 0 || !Window) return state;
    const int row = static_cast<const SkinImage*>(widget())->Tag;  // 0 = the topmost task row
    const bool active = row >= 0 && Window->Model.IsRowActive(static_cast<uint32_t>(row));
    state.selectable = true;
    state.selected = active;
    // The window's keys move the selection from row to row.
    state.focusable = true;
    state.focused = active && RowsHaveKeyboard(*Window);
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (Item() >= 0) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& actionName) override {
    if (actionName == pressAction() && Item() >= 0 && Window)
      Window->SelectRow(static_cast<SkinImage*>(widget())->Tag);
    else
      QAccessibleWidget::doAction(actionName);
  }

 private:
  // The row's place in imgMain while it shows a task, else -1.
  int Item() const {
    if (!Window) return -1;
    const int i = RowOfImage(*Window, widget());
    return ShowsTask(*Window, i) ? i : -1;
  }
  QList<QAccessibleInterface*> Buttons() const {
    QList<QAccessibleInterface*> buttons;
    const int i = Item();
    if (i < 0 || i >= TfrmMain::TaskRowCount) return buttons;
    for (QWidget* button : {static_cast<QWidget*>(Window->imgOptionsRow[i]),
                            static_cast<QWidget*>(Window->imgDelete[i])})
      if (!button->isHidden()) buttons.append(QAccessible::queryAccessibleInterface(button));
    return buttons;
  }
  QPointer<TfrmMain> Window;
};

// A button of the window: a row's buttons are children of their row's item, the header's
// of the window.
class CMainWindowButtonAccessible : public CSkinButtonAccessible {
 public:
  CMainWindowButtonAccessible(SkinButton* button, TfrmMain* window)
      : CSkinButtonAccessible(button), Window(window) {}

  QAccessibleInterface* parent() const override {
    const int row = Window ? RowOfButton(*Window, widget()) : -1;
    if (row >= 0) return QAccessible::queryAccessibleInterface(Window->imgMain[row]);
    return CSkinButtonAccessible::parent();
  }

 private:
  QPointer<TfrmMain> Window;
};

// The scroll bar: its value is the first shown task's position, 0 ... the tasks beyond the
// six shown; setting it scrolls as the user does.
class CScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit CScrollBarAccessible(SkinScrollBar* bar)
      : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
      return TfrmMain::tr("Tasks");
    return QAccessibleWidget::text(type);
  }
  QVariant currentValue() const override { return Bar()->Position(); }
  void setCurrentValue(const QVariant& value) override { Bar()->ScrollTo(value.toInt()); }
  QVariant maximumValue() const override { return Bar()->Maximum(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  SkinScrollBar* Bar() const { return static_cast<SkinScrollBar*>(widget()); }
};

QAccessibleInterface* MainWindowFactory(const QString&, QObject* object) {
  if (auto* window = qobject_cast<TfrmMain*>(object)) return new CMainWindowAccessible(window);
  auto* image = qobject_cast<SkinImage*>(object);
  auto* window = image ? qobject_cast<TfrmMain*>(image->parentWidget()) : nullptr;
  if (!window) return nullptr;
  if (auto* bar = qobject_cast<SkinScrollBar*>(image)) return new CScrollBarAccessible(bar);
  if (auto* button = qobject_cast<SkinButton*>(image))
    return new CMainWindowButtonAccessible(button, window);
  if (image == window->imgEfficiency) return nullptr;  // a picture with a name (SkinAccessible.h)
  return new CRowAccessible(image, window);
}

}  // namespace

void TfrmMain::AnnounceSelection() {
  for (int i = 0; i < static_cast<int>(imgMain.size()); ++i) {
    const int row = imgMain[i]->Tag;
    const bool selected =
        ShowsTask(*this, i) && row >= 0 && Model.IsRowActive(static_cast<uint32_t>(row));
    if (selected == SelectionAnnounced[i]) continue;
    SelectionAnnounced[i] = selected;
    // Qt's AT-SPI bridge tells the item's selected state on these events.
    QAccessibleEvent event(imgMain[i],
                           selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
  }
}

void TfrmMain::InstallAccessibility() {
  InstallSkinAccessibility();
  // Installed after the skinned controls' factory, so asked before it.
  QAccessible::installFactory(MainWindowFactory);
}
