#pragma once
// The main window: a borderless, always-on-top stack of up to six task rows under a
// header row with the efficiency gauge and five buttons, a scroll bar beside the rows
// when there are more tasks, and see-through pure green wherever nothing is shown.
//
// The window shows the program's model and changes it on the user's clicks (select, start,
// stop, add, edit, delete, options); what needs more than the model (the hot key, the
// statistics viewer, the tray icon) it asks of the program through TakeHotKey and its
// signals. The program (TrayProgram.h) owns the model and the window.
//
// The window's own work lives in MainWindow.cpp (rows, buttons, dragging),
// MainWindowScrollBar.cpp and MainWindowPlacement.cpp; the task editor and options
// window operations in MainWindowEditing.cpp. The buttons (SkinButton), the scroll bar
// (SkinScrollBar) and the header's drag (CTitleBarDrag) keep their own pointer state.
#include <QImage>
#include <QRect>
#include <QVector>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/SkinScrollBar.h"
#include "forms/SkinButton.h"
#include "forms/SkinImage.h"
#include "model/TaskList.h"

class CTitleBarDrag;
class QCloseEvent;
class QDateTime;
class QKeyEvent;
class QResizeEvent;
class QMouseEvent;
class QShowEvent;
class QTimer;
class QWheelEvent;
class SkinnedFrame;
class TfrmHistory;
class TfrmReminders;
class TfrmNewTask;
class TfrmOptions;

class TfrmMain : public QWidget {
  Q_OBJECT
 public:
  static constexpr int ClientWidth = 558;
  static constexpr int ClientHeight = 287;
  static constexpr int TaskRowCount = 6;  // task rows the window shows

  // Button kinds (a button's Tag is state x 10000 + kind, SkinButton.h). The header
  // buttons' looks are images kind ... kind + 2 of ilButtons; the row buttons' are images
  // 0 ... 2 of ilDelete and ilEdit, 3 ... 5 on the active row.
  enum ButtonKind {
    KindHide = 0,
    KindStart = 3,
    KindStop = 6,
    KindAdd = 9,
    KindOptions = 12,
    KindCharts = 15,
    KindDelete = 50,
    KindDeleteActive = 51,
    KindEdit = 52,
    KindEditActive = 53
  };

  // Shows the given model, which outlives the window and draws its pictures with a
  // CQtRowRenderer. The window is hidden until shown.
  explicit TfrmMain(CTaskList& model, QWidget* parent = nullptr);

  // --- Rows and buttons (MainWindow.cpp) ---
  // Puts the model's row pictures and the header into the row images, bottom up, and
  // brings the start/stop button in line with the measurement; then Repainted.
  void RepaintRows();
  // Deletes the task of a row (0 = topmost shown task row); a running measurement of
  // it is booked first.
  void DeleteRowTask(int row);
  // The steps of the window's creation that show the model: place beside the taskbar,
  // set up the scroll bar, draw and show the rows.
  // Called once, after the model has been initialised.
  void InitWindowFromModel();
  // After a change of the list (tasks added, deleted, moved, or the model's first shown
  // row moved): the scroll range and position follow the model, then the scroll bar, the
  // rows' pictures, the rows shown and the see-through shape.
  void RefreshRows();

  // A left press on a task row selects its task; the header row and the gauge picture
  // drag the window instead (HeaderDrag).
  void ImageMouseDown(SkinImage& image, QMouseEvent& event);
  // Makes the task of a shown row (0 = topmost shown task row) the active one, as a left
  // press on the row does; Changed only when that stopped a measurement (the choice of the
  // active task alone is kept in memory and saved with the next save). Nothing for a row
  // without a task.
  void SelectRow(int row);
  // A double click on a row or the header starts measuring the active task.
  void ImageDblClick(SkinImage& image);
  // Starts (a double click, the start button) or stops (the stop button) the measurement of
  // the active task and shows it; Changed when the measurement did start or stop.
  void SetMeasuring(bool start);
  void imgMouseClick(SkinButton& button);  // header buttons, by kind
  void imgOptionsRowClick(int k);          // edit button of imgMain0k (imgOptions0k)
  void imgDeleteClick(int k);              // delete button of imgMain0k (imgDelete0k)
  // The keyboard: Up and Down select the task above or below the active one (scrolling it
  // into the rows; with no active task the first or the last), which stops a measurement
  // as a click on another row does; Enter starts or stops measuring the active task;
  // Delete does what the active row's delete button does. The other keys do what the
  // header's buttons do, or open the active task's editor or history (KeyCommand).
  void MoveSelection(int step);
  // What a key pressed in the window does; the modifiers count (none with the keys of their
  // own, Ctrl alone with the letters), the keypad's does not.
  enum class EKeyCommand {
    Nothing,
    Up,          // Up
    Down,        // Down
    StartStop,   // Enter, Return
    Delete,      // Delete
    Add,         // Insert, Ctrl+N
    Edit,        // F2: the active task in the editor
    History,     // Ctrl+H: the active task's intervals
    Options,     // Ctrl+O
    Statistics,  // Ctrl+T
    Hide         // Escape: the window and the others go, as the Hide button does
  };
  static EKeyCommand KeyCommand(int key, Qt::KeyboardModifiers modifiers);
  // Does what the command says; a held key repeats Up and Down only.
  void RunKeyCommand(EKeyCommand command);
  // The shown row (0 = topmost) of the active task; -1 when it has none in the rows.
  int ActiveRow() const;

  // --- Scroll bar (MainWindowScrollBar.cpp) ---
  // After the bar's position or range changed (its PositionChanged, RefreshRows): moves the
  // model's visible window to ScrollPos, showing the rows there, and shows the bar when
  // there is anything to scroll.
  void UpdateScrollBar();
  // The first shown task's position in the list, 0 ... ScrollMax, as the bar holds it.
  int ScrollPos() const;
  // The tasks beyond the six shown; 0 when all are shown.
  int ScrollMax() const;
  // One notch of the wheel anywhere over the window: one position, up to the ends.
  void FormMouseWheelUp();
  void FormMouseWheelDown();

  // --- Placement (MainWindowPlacement.cpp) ---
  // Bottom-right corner of the work area of the screen that holds `anchor` (the tray icon
  // or the pointer), 10 pixels from its right and bottom edges.
  void PlaceBesideTaskbar(QPoint anchor);
  // The point whose screen the other windows open on: the main window's centre.
  QPoint ScreenAnchor() const;
  // Puts the task editor or the options window at the main window's left edge, just
  // above the shown rows.
  void PlaceAboveRows(QWidget* window);
  // Where the statistics window goes: the whole work area. The statistics window is
  // shown by a separate viewer process, so the rectangle is handed over, not applied.
  QRect PlaceChartsWindow() const;
  // The one-shot start-up timer: shows the window once the event loop runs, without taking
  // the keyboard from the program the user is typing in (every other show takes it).
  void tmrShowHideTimer();

  // --- Task editor and options window (MainWindowEditing.cpp) ---
  // Makes the task editor, the options, history and reminders windows with the skin's art and
  // connects them, once: the program's start calls it, and so does each Open… below in case
  // it comes first; a later call does nothing.
  void InitSecondaryWindows();
  void OpenEditorForNewTask();
  void OpenEditorForRow(int row);
  void CommitNewTask();
  void CommitEditedTask();
  void OpenOptions();
  void ApplyOptions();
  // The reminders' settings (the tray menu's Reminders), applied and Changed on OK.
  void OpenReminders();
  void ApplyReminders();
  // The task editor, the options window, the interval history and the reminders window,
  // those of them that are made.
  std::vector<SkinnedFrame*> SecondaryWindows() const;
  // Shows one of them at once; the others go, and the statistics window is asked to go.
  void ShowSecondaryWindow(SkinnedFrame* window);
  // Hides them all, and asks for the statistics window to go.
  void HideSecondaryWindows();
  // Closes the task editor when it is open in edit mode on this task, and the interval
  // history when it shows this task.
  void CloseEditorFor(const CTask* task);

  // --- Interval history (MainWindowHistory.cpp) ---
  // Opens the task's interval history above the rows (a right click on its row, the
  // editor's History button); the editor and the options window go.
  void OpenHistory(CTask* task);
  void OpenHistoryForRow(int row);
  // The history's requests made on the model: shown again and Changed (the program saves
  // at once) when made, the reason in the window when refused.
  void ChangeInterval(int index, const QDateTime& from, const QDateTime& to);
  void SplitInterval(int index, const QDateTime& at);
  void DeleteInterval(int index);
  void AddInterval(const QDateTime& from, const QDateTime& to);
  // A request's outcome: the task shown again and Changed, or the reason in the window.
  void AnswerHistory(CTask& task, EIntervalRefusal refusal);

  // --- Screen readers (MainWindowAccessible.cpp) ---
  // What a screen reader finds in the window, from the top: the gauge picture named by its
  // figures, the header's buttons, the list "Tasks" of the shown task rows (top down; each
  // names its task, state and times, is selected when its task is the active one, is
  // chosen with Press, and holds the row's edit and delete buttons, named with the task),
  // and the scroll bar while it shows, whose value is the first shown task's position.
  // Installs the interfaces once per process, after the skinned controls' own
  // (SkinAccessible.h); the window calls it before it makes its controls.
  static void InstallAccessibility();
  // Tells a screen reader of each row whose selected state changed since it was last told
  // (a click, a key, an action, the tray menu's choice, a scroll); RepaintRows calls it.
  void AnnounceSelection();

  // --- What the window asks of the program ---
  // Closing the window only hides it, with the task editor and the options window; the
  // program goes on in the tray.
  void FormClose(QCloseEvent* event);
  // Takes Super + the letter as the global hot key when the options change the letter,
  // releasing the one taken before; false when it could not be taken. Set by the program;
  // while unset no letter can be taken.
  std::function<bool(char)> TakeHotKey;

  // --- Fields of the window ---
  CTaskList& Model;          // the program's
  int32_t HeaderRowTag = 0;  // the Tag of the header row and the gauge picture
  int32_t ShownTaskRows = 0;
  CTask* EditedTask = nullptr;  // not owned

  // --- Controls ---
  // imgMain[i] is imgMain0i: imgMain[0] at the bottom (y 246) up to imgMain[6] at y 0.
  std::array<SkinImage*, 7> imgMain{};
  // The edit (imgOptions0i) and delete (imgDelete0i) buttons of imgMain[i].
  std::array<SkinButton*, TaskRowCount> imgOptionsRow{};
  std::array<SkinButton*, TaskRowCount> imgDelete{};
  SkinButton* imgClose = nullptr;
  SkinButton* imgControl = nullptr;  // start or stop
  SkinButton* imgAdd = nullptr;
  SkinButton* imgOptions = nullptr;
  SkinButton* imgCharts = nullptr;
  SkinImage* imgEfficiency = nullptr;
  SkinScrollBar* imgScrollBar = nullptr;
  // Drags the window by the header row and the gauge picture: the rows that hold the
  // HeaderRowTag at the moment, the picture even after the pointer left it.
  CTitleBarDrag* HeaderDrag = nullptr;
  QTimer* tmrShowHide = nullptr;  // one shot, 10 ms
  TfrmNewTask* frmNewTask = nullptr;
  TfrmOptions* frmOptions = nullptr;
  TfrmHistory* frmHistory = nullptr;
  TfrmReminders* frmReminders = nullptr;

  // Image lists, as the artwork gives them.
  QVector<QImage> ilButtons;  // 18 x 66x40: kind + state
  QVector<QImage> ilDelete;   // 6 x 22x41: state, state + 3 on the active row
  QVector<QImage> ilEdit;     // 6 x 42x41: as ilDelete

 signals:
  // Each time the window is about to be shown, before the window system maps it: the
  // moment to set what the window manager reads at mapping (no taskbar button).
  void Showing();
  // RepaintRows has brought the rows and buttons in line with the model: a measurement
  // may have started, paused or stopped.
  void Repainted();
  // The statistics button was pressed.
  void StatisticsRequested();
  // The statistics window goes where the other secondary windows go: Hide, closing the main
  // window, opening the task editor or the options window.
  void StatisticsHideRequested();
  // The user changed what the data file holds: a measurement started or stopped (a double
  // click, the start/stop button, the choice of another task while measuring), a task added,
  // edited or deleted, options or reminders applied with a value changed. Choosing a task
  // that stops nothing, scrolling and opening a window are not changes of stored data. The
  // window has shown the change already.
  void Changed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Whether a measurement that ran (measuringBefore) runs no longer.
  bool EndedMeasurement(bool measuringBefore) const;
  void CreateControls();
  // A button with the looks of every kind it may take, of the first of them at the start.
  SkinButton* CreateButton(std::initializer_list<int> kinds, const QString& hint);
  // Gives the buttons their looks from the image lists.
  void DressButtons();
  // Brings every picture to the device pixel ratio of the window's screen: the image lists,
  // the gauge picture, the scroll bar, and through the row renderer the model's skins and
  // row pictures. True when the ratio changed (the rows are then to be shown again).
  bool FollowDevicePixelRatio();
  qreal ArtRatio = 0;  // the ratio the pictures are drawn at; 0 before the first
  // Per imgMain: whether a screen reader was last told that the row is selected.
  std::array<bool, 7> SelectionAnnounced{};
  // Recomputes the see-through shape from what the window shows; only when the header
  // moved or the scroll bar appeared or went.
  void UpdateWindowMask();
  int MaskHeaderTop = -1;
  int MaskShownRows = -1;
  bool MaskScrollBarShown = false;
  int WheelRemainder = 0;         // wheel turn not yet worth a notch
  bool ShowingAtStartUp = false;  // within tmrShowHideTimer's show
};
