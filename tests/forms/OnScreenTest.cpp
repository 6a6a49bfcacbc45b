// The secondary windows on a real X server: what the window system is told about them.
// Their shape leaves the rounded corners out, and they carry no taskbar button.
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "TestWindow.h"
#include "app/TrayProgram.h"
#include "forms/FormHistory.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/FormReminders.h"

namespace {

// Opens its own connection to the display named by the environment, separate from Qt's, and closes
// it on destruction; Dpy stays null when no display can be opened.
struct DisplayConnection {
  Display* Dpy = XOpenDisplay(nullptr);
  ~DisplayConnection() {
    if (Dpy) XCloseDisplay(Dpy);
  }

  // The window's bounding shape as the server holds it.
  QRegion Shape(WId window) const {
    int count = 0, ordering = 0;
    // The returned rectangles are in window coordinates, and their union is the bounding shape;
    // the array belongs to Xlib and is released with XFree once copied.
    XRectangle* rects = XShapeGetRectangles(Dpy, Window(window), ShapeBounding, &count, &ordering);
    QRegion region;
    for (int i = 0; i < count; ++i)
      region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    if (rects) XFree(rects);
    return region;
  }

  QStringList WindowStates(WId window) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QStringList states;
    // Reads up to 64 32-bit units of _NET_WM_STATE as atoms; a missing property or a failed read
    // leaves the list empty.
    if (XGetWindowProperty(Dpy, Window(window), XInternAtom(Dpy, "_NET_WM_STATE", False), 0, 64,
                           False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data) {
      const auto* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count; ++i) {
        // Each atom is turned into its name so the test can compare plain strings such as
        // _NET_WM_STATE_ABOVE.
        char* name = XGetAtomName(Dpy, atoms[i]);
        states << QString::fromLatin1(name);
        XFree(name);
      }
      XFree(data);
    }
    return states;
  }
};

}  // namespace

class OnScreenTest : public QObject {
  Q_OBJECT
 private slots:
  // Every test here talks to the X server directly, so the run stops at once when no display can
  // be opened.
  void initTestCase() { QVERIFY2(DisplayConnection().Dpy, "needs an X display"); }

  void dialogsAreShapedAndOffTheTaskbar() {
    TestWindow test;
    test.Window.InitSecondaryWindows();
    KeepWindowsOffTaskbar(test.Window);  // as the program does
    test.Window.move(300, 420);
    test.Window.show();
    DisplayConnection x;
    // A task is needed because the history window is opened for a given task.
    CTask* task = test.Add("Report");
    for (SkinnedFrame* window : {static_cast<SkinnedFrame*>(test.Window.frmNewTask),
                                 static_cast<SkinnedFrame*>(test.Window.frmOptions),
                                 static_cast<SkinnedFrame*>(test.Window.frmHistory),
                                 static_cast<SkinnedFrame*>(test.Window.frmReminders)}) {
      // Each frame is opened through the main window's own entry point instead of being shown
      // directly, so the shape and states checked are those the program sets.
      if (window == test.Window.frmNewTask)
        test.Window.OpenEditorForNewTask();
      else if (window == test.Window.frmOptions)
        test.Window.OpenOptions();
      else if (window == test.Window.frmHistory)
        test.Window.OpenHistory(task);
      else
        test.Window.OpenReminders();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      XSync(x.Dpy, False);
      const QRegion shape = x.Shape(window->winId());
      // The corner points imply a 538 by 192 frame; all four must be cut away by the rounded
      // corners.
      for (QPoint corner : {QPoint(0, 0), QPoint(537, 0), QPoint(0, 191), QPoint(537, 191)})
        QVERIFY(!shape.contains(corner));
      // The centre (269, 96) and the middle of each side edge stay inside, so the cut is only at
      // the corners and does not shrink whole edges.
      QVERIFY(shape.contains(QPoint(269, 96)));
      QVERIFY(shape.contains(QPoint(0, 96)) && shape.contains(QPoint(537, 96)));
      const QStringList states = x.WindowStates(window->winId());
      // On failure the whole state list is printed, showing which atoms were set instead.
      QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")),
               qPrintable(states.join(' ')));
      QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE")),
               qPrintable(states.join(' ')));
    }
  }

  // The hot-key line's tip, a few sentences long, comes up in a few lines of a readable
  // width instead of one line across the screen, and says all of the tip as given, also
  // where it holds what reads as markup.
  void hotKeyTipWrapsToAReadableWidth() {
    TfrmOptions options;
    options.ShowWindow();
    const QString plain = QStringLiteral(
        "In this session WIN + T reaches Horalog only while one of its windows is active. To "
        "start and stop measuring from anywhere, bind the command “horalog --toggle” to a key "
        "in the desktop's keyboard settings.");
    // The second pass replaces the quoted command with a bold tag and a bare ampersand, which must
    // come back word for word instead of being read as markup.
    for (const QString& tip : {plain, QString(plain).replace(QStringLiteral("“horalog --toggle”"),
                                                             QStringLiteral("<b>horalog</b> &"))}) {
      options.ShowHotKeyReach(QStringLiteral("For all windows, bind a key"), tip);
      // A synthetic tooltip event at (4, 4) inside the label brings up its tip as hovering would,
      // without moving the real pointer.
      QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4),
                       options.lblHotKeyReach->mapToGlobal(QPoint(4, 4)));
      QApplication::sendEvent(options.lblHotKeyReach, &hover);
      // QPointer becomes null if the tip label is deleted, which the final wait accepts as hidden.
      QPointer<QLabel> shown;
      QVERIFY(QTest::qWaitFor(
          [&] {
        // The tip is found among the top-level widgets by Qt's internal class name, since QToolTip
        // gives no handle to it.
        for (QWidget* window : QApplication::topLevelWidgets())
          if (window->inherits("QTipLabel") && window->isVisible())
            shown = qobject_cast<QLabel*>(window);
        return shown != nullptr;
          },
          2000));
      // Under 500 pixels wide yet at least three font lines tall shows the text wrapped instead of
      // on one line.
      QVERIFY2(shown->width() < 500, qPrintable(QString::number(shown->width())));
      QVERIFY2(shown->height() >= 3 * shown->fontMetrics().height(),
               qPrintable(QString::number(shown->height())));
      QTextDocument said;
      // The shown text is parsed as HTML and flattened, so escaping is undone, and simplified
      // folds the wrap breaks before the comparison with the tip as given.
      said.setHtml(shown->text());
      QCOMPARE(said.toPlainText().simplified(), tip);
      // Waiting for the tip to disappear keeps the next pass from finding this pass's label.
      QToolTip::hideText();
      QVERIFY(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 2000));
    }
  }
};

QTEST_MAIN(OnScreenTest)
#include "OnScreenTest.moc"
