// The skinned windows on a real X server with and without a compositing manager: with one
// they get a visual with an alpha channel and leave their see-through parts transparent;
// without one they keep the screen's visual and the key colour. Their shape stays in
// both cases, so the pointer goes through the see-through parts, and the controls (their
// pictures, the focus frame) draw over the ground as before.
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <memory>

#include "SkinArt.h"
#include "TestWindow.h"
#include "forms/FormControls.h"
#include "forms/FormOptions.h"

namespace {

// Holds the compositing manager's selection of screen 0 on a connection of its own, as a
// compositing manager does; the selection goes with the connection.
struct CompositorStandIn {
  Display* Dpy = XOpenDisplay(nullptr);
  CompositorStandIn() {
    const Window owner = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(Dpy, XInternAtom(Dpy, "_NET_WM_CM_S0", False), owner, CurrentTime);
    XSync(Dpy, False);
  }
  ~CompositorStandIn() { XCloseDisplay(Dpy); }
};

struct DisplayConnection {
  Display* Dpy = XOpenDisplay(nullptr);
  ~DisplayConnection() {
    if (Dpy) XCloseDisplay(Dpy);
  }
  int Depth(WId window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(Dpy, Window(window), &attributes) ? attributes.depth : 0;
  }
  // The bounding shape's area as the server holds it, in pixels.
  long ShapeArea(WId window) const {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(Dpy, Window(window), ShapeBounding, &count, &ordering);
    long area = 0;
    for (int i = 0; i < count; ++i) area += long(rects[i].width) * rects[i].height;
    if (rects) XFree(rects);
    return area;
  }
};

}  // namespace

class CompositedWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY2(DisplayConnection().Dpy, "needs an X display"); }

  void seeThroughFollowsTheCompositingManager_data() {
    QTest::addColumn<bool>("compositor");
    QTest::newRow("no compositing manager") << false;
    QTest::newRow("a compositing manager owns _NET_WM_CM_S0") << true;
  }
  void seeThroughFollowsTheCompositingManager() {
    QFETCH(bool, compositor);
    std::unique_ptr<CompositorStandIn> standIn;
    if (compositor) standIn = std::make_unique<CompositorStandIn>();
    DisplayConnection x;
    const int screenDepth = DefaultDepth(x.Dpy, DefaultScreen(x.Dpy));
    QCOMPARE_NE(screenDepth, 32);

    TestWindow test;  // made after the compositing manager came or not, as at start-up
    test.Window.InitSecondaryWindows();
    test.Window.move(300, 420);
    test.Window.show();
    test.Window.OpenOptions();
    QWidget* options = test.Window.frmOptions;
    QVERIFY(QTest::qWaitForWindowExposed(&test.Window));
    QVERIFY(QTest::qWaitForWindowExposed(options));

    // The top-left corner: above the header of an empty list, and the options window's
    // rounded corner.
    const struct {
      QWidget* Window;
      QRgb Key;
    } windows[] = {{&test.Window, SkinArt::TransparentColor}, {options, FormControls::Key.rgb()}};
    for (const auto& shown : windows) {
      const QString name = shown.Window->metaObject()->className();
      QCOMPARE_EQ(x.Depth(shown.Window->winId()), compositor ? 32 : screenDepth);
      const long whole = long(shown.Window->width()) * shown.Window->height();
      const long shape = x.ShapeArea(shown.Window->winId());
      QVERIFY2(shape > 0 && shape < whole, qPrintable(name + ": the shape stays"));
      const QRgb corner = shown.Window->grab().toImage().pixel(0, 0);
      if (compositor)
        QVERIFY2(qAlpha(corner) == 0, qPrintable(name + ": the corner is transparent"));
      else
        QCOMPARE_EQ(corner, shown.Key);
    }

    // The controls still draw over the transparent ground: the close button's picture, and
    // the focus frame of the control with the keyboard.
    SkinnedFrame* frame = test.Window.frmOptions;
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QWidget* focused = frame->focusWidget();
    QVERIFY(focused && focused != frame);
    QCOMPARE_EQ(qAlpha(frame->grab().toImage().pixel(frame->imgClose->geometry().center())), 255);
    // The frame comes with the focus, which the X server hands over in its own time.
    const QPoint onFrame(focused->geometry().center().x(), focused->geometry().top());
    QTRY_COMPARE(frame->grab().toImage().pixel(onFrame), FormControls::Gold.rgb());
  }
};

QTEST_MAIN(CompositedWindowsTest)
#include "CompositedWindowsTest.moc"
