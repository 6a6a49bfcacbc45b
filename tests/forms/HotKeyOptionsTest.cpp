// Applying the options' hot-key letter on a real X server: the letter is taken only when
// it changed, a press of the new combination (through XTEST, with xdotool) reaches the
// program, and a letter that another program holds shows the notice.
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QToolButton>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "TestWindow.h"
#include "forms/FormOptions.h"
#include "platform/HotKey.h"

namespace {

bool GrabRefused = false;
int RecordGrabError(Display*, XErrorEvent*) {
  GrabRefused = true;
  return 0;
}

// Another program on the same display, holding Super + a letter.
class OtherProgram {
 public:
  OtherProgram() : Dpy(XOpenDisplay(nullptr)) {}
  ~OtherProgram() {
    if (Dpy) XCloseDisplay(Dpy);
  }
  // True when this program now holds the combination; false when someone else does.
  bool Take(char letter) {
    XSync(Dpy, False);
    GrabRefused = false;
    XErrorHandler previous = XSetErrorHandler(RecordGrabError);
    XGrabKey(Dpy, Code(letter), Mod4Mask, DefaultRootWindow(Dpy), False, GrabModeAsync,
             GrabModeAsync);
    XSync(Dpy, False);
    XSetErrorHandler(previous);
    return !GrabRefused;
  }
  void Release(char letter) {
    XUngrabKey(Dpy, Code(letter), Mod4Mask, DefaultRootWindow(Dpy));
    XSync(Dpy, False);
  }
  // True when some other client holds Super + the letter.
  bool SeesTaken(char letter) {
    if (!Take(letter)) return true;
    Release(letter);
    return false;
  }
  bool Connected() const { return Dpy != nullptr; }

 private:
  KeyCode Code(char letter) { return XKeysymToKeycode(Dpy, XK_a + (letter - 'A')); }
  Display* Dpy;
};

// The window with the system's hot key, which the program would give it.
struct HotKeyWindow : TestWindow {
  int Presses = 0;
  std::unique_ptr<IHotKey> HotKey = CreateHotKey();
  HotKeyWindow() {
    HotKey->Pressed = [this] { ++Presses; };
    Window.TakeHotKey = [this](char letter) { return HotKey->Register(letter); };
    Window.InitSecondaryWindows();
    Window.show();
  }
  void PressOk() { QTest::mouseClick(Window.frmOptions->btnExecute, Qt::LeftButton); }
  // Presses Super + the letter and tells whether the program heard it.
  bool Hears(char letter) {
    const int before = Presses;
    const QString keys = QStringLiteral("super+%1").arg(QChar(letter).toLower());
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) != 0)
      return false;
    return QTest::qWaitFor([&] { return Presses > before; }, 2000);
  }
};

}  // namespace

class HotKeyOptionsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY2(OtherProgram().Connected(), "needs an X display"); }

  // A letter from the data file that the list does not offer: the list keeps "T", and OK
  // makes that the hot key.
  void unofferedLetterGivesWayToTheShownOne() {
    HotKeyWindow w;
    w.Model.HotKey = 'D';
    QVERIFY(w.HotKey->Register('D'));
    w.Window.OpenOptions();
    QCOMPARE(w.Window.frmOptions->cbShortcut->currentText(), QStringLiteral("T"));
    w.PressOk();
    QCOMPARE(w.Model.HotKey, 'T');
    QVERIFY(w.Hears('T'));
    OtherProgram other;
    QVERIFY(other.SeesTaken('T'));
    QVERIFY(!other.SeesTaken('D'));  // the old combination is free again
  }

  void unchangedLetterTakesNothingAnew() {
    HotKeyWindow w;  // nothing registered, the letter is "T"
    w.Window.OpenOptions();
    w.PressOk();
    QVERIFY(!w.Window.frmOptions->isVisible());
    QCOMPARE(w.Model.HotKey, 'T');
    QVERIFY(!OtherProgram().SeesTaken('T'));
    QVERIFY(!w.Hears('T'));
  }

  void letterHeldByAnotherProgramShowsTheNotice() {
    HotKeyWindow w;
    QVERIFY(w.HotKey->Register('T'));
    OtherProgram other;
    QVERIFY(other.Take('K'));
    w.Window.OpenOptions();
    QVERIFY(!w.Window.frmOptions->HotKeyNoticeShown());
    w.Window.frmOptions->cbShortcut->setCurrentText(QStringLiteral("K"));
    w.PressOk();
    QCOMPARE(w.Model.HotKey, 'K');
    QVERIFY(w.Window.frmOptions->isVisible());  // stays, to tell why
    QVERIFY(w.Window.frmOptions->HotKeyNoticeShown());
    QVERIFY(w.Window.frmOptions->lblHotKeyNotice->text().contains(QStringLiteral("WIN + K")));

    // Another letter that is free: taken, the notice goes and so does the window.
    w.Window.frmOptions->cbShortcut->setCurrentText(QStringLiteral("M"));
    w.PressOk();
    QCOMPARE(w.Model.HotKey, 'M');
    QVERIFY(!w.Window.frmOptions->HotKeyNoticeShown());
    QVERIFY(!w.Window.frmOptions->isVisible());
    QVERIFY(w.Hears('M'));
    other.Release('K');
  }
};

QTEST_MAIN(HotKeyOptionsTest)
#include "HotKeyOptionsTest.moc"
