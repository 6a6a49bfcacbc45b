// The text buttons of the secondary windows at rest, under the pointer and pressed, as the
// window shows them: their captions stay readable in the styles and light or dark palettes a
// desktop may give. The picture buttons give up their hover look when they move from under
// the pointer. Registered at 100 %, 150 % and 200 % (QT_SCALE_FACTOR).
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "TestWindow.h"
#include "forms/FormHistory.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/FormReminders.h"
#include "forms/SkinButton.h"

namespace {

// Relative luminance and contrast ratio as the WCAG define them.
double Luminance(QRgb rgb) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The button's pixels as its window shows them, skin and all.
QImage Shown(QToolButton* button) {
  QWidget* window = button->window();
  return window->grab(QRect(button->mapTo(window, QPoint()), button->size()))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

struct CaptionReading {
  int Pixels = 0;         // pixels the caption changes
  double Contrast = 0.0;  // the least of its strongest quarter against what lies under it
};

// What the caption adds to the button: the button is shown with and without its caption,
// and each pixel the caption changes gives the contrast between the two. Three quarters of
// those pixels are edges blended into the ground; the strongest quarter is the glyphs' core.
CaptionReading ReadCaption(QToolButton* button) {
  const QImage with = Shown(button);
  const QString caption = button->text();
  button->setText(QString());
  const QImage without = Shown(button);
  button->setText(caption);

  std::vector<double> contrasts;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
              std::abs(qBlue(a) - qBlue(b)) >
          12)
        contrasts.push_back(Contrast(a, b));
    }
  CaptionReading reading;
  reading.Pixels = int(contrasts.size());
  if (!contrasts.empty()) {
    const auto quarter = contrasts.begin() + qsizetype(contrasts.size() * 3 / 4);
    std::nth_element(contrasts.begin(), quarter, contrasts.end());
    reading.Contrast = *quarter;
  }
  return reading;
}

enum class Look { Normal, Hover, Pressed };
const char* Name(Look look) {
  return look == Look::Normal ? "at rest" : look == Look::Hover ? "under the pointer" : "pressed";
}

// Moves the pointer as the window system reports it: the window gets a move, and the
// application tells the buttons that the pointer entered or left. At rest is after the
// pointer has been over the button and left it.
void MoveTo(QWidget* window, QPoint inWindow) {
  QTest::mouseMove(window->windowHandle(), inWindow);
}
QPoint Away(QWidget* window) { return {4, window->height() - 4}; }

void PointAt(QToolButton* button, Look look) {
  QWidget* window = button->window();
  const QPoint centre = button->mapTo(window, button->rect().center());
  MoveTo(window, centre);
  if (look == Look::Normal) MoveTo(window, Away(window));
  if (look == Look::Pressed) QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, centre);
}

// Ends a press outside the button, so that it does not click.
void LetGo(QToolButton* button) {
  QWidget* window = button->window();
  MoveTo(window, Away(window));
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, Away(window));
}

// A dark desktop theme's colours, as GNOME's or KDE's dark themes give them to Qt.
QPalette DarkDesktop() {
  QPalette dark(QColor(0xee, 0xee, 0xec), QColor(0x35, 0x35, 0x35), QColor(0x4a, 0x4a, 0x4a),
                QColor(0x1e, 0x1e, 0x1e), QColor(0x2d, 0x2d, 0x2d), QColor(0xee, 0xee, 0xec),
                Qt::white, QColor(0x2d, 0x2d, 0x2d), QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
  return dark;
}
// A light desktop theme's: near-white buttons under dark text.
QPalette LightDesktop() {
  QPalette light(QColor(0x2e, 0x34, 0x36), QColor(0xf6, 0xf5, 0xf4), Qt::white,
                 QColor(0xc0, 0xbd, 0xb8), QColor(0xde, 0xdd, 0xda), Qt::black, Qt::white,
                 Qt::white, QColor(0xf6, 0xf5, 0xf4));
  light.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
  light.setColor(QPalette::HighlightedText, Qt::white);
  return light;
}

enum class Colours { StyleOwn, LightDesktop, DarkDesktop };

// "Report" measured twice and running, "Mail" never.
struct Windows {
  TestWindow t;
  Windows() {
    t.Add("Report", "", 0, 200);
    t.Add("Mail", "", 0, 100);
    for (int i = 0; i < 2; ++i) {
      t.Model.StartMeasuring();
      t.Tick(600);
      t.Model.StopMeasuring();
      t.Tick(600);
    }
    t.Model.StartMeasuring();
    t.Tick(300);
    t.Window.InitSecondaryWindows();
    t.Window.show();
  }
};

struct Scene {
  const char* What;
  std::function<QList<QToolButton*>(TfrmMain&)> Open;  // shows the window, gives its buttons
};

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"task editor (add)",
       [](TfrmMain& w) -> QList<QToolButton*> {
         w.OpenEditorForNewTask();
         w.frmNewTask->edtName->setText(QStringLiteral("Slides"));
         return {w.frmNewTask->btnExecute};
       }},
      {"task editor (edit)",
       [](TfrmMain& w) -> QList<QToolButton*> {
         w.OpenEditorForRow(0);
         return {w.frmNewTask->btnExecute, w.frmNewTask->btnHistory};
       }},
      {"options",
       [](TfrmMain& w) -> QList<QToolButton*> {
         w.OpenOptions();
         return {w.frmOptions->btnExecute};
       }},
      {"reminders",
       [](TfrmMain& w) -> QList<QToolButton*> {
         w.OpenReminders();
         return {w.frmReminders->btnExecute};
       }},
      {"history",
       [](TfrmMain& w) -> QList<QToolButton*> {
         w.OpenHistoryForRow(0);
         w.frmHistory->SelectIndex(0);  // a closed interval: every button is on
         return {w.frmHistory->btnChange, w.frmHistory->btnAdd, w.frmHistory->btnDelete,
                 w.frmHistory->btnSplit};
       }},
  };
  return scenes;
}

}  // namespace

Q_DECLARE_METATYPE(Colours)
using Change = std::function<void(TestWindow&)>;
Q_DECLARE_METATYPE(Change)

class ButtonLooksTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsStayReadableInEveryLook_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<Colours>("colours");
    for (const char* style : {"Fusion", "Windows"}) {
      QTest::addRow("%s, its own colours", style) << QString(style) << Colours::StyleOwn;
      QTest::addRow("%s, light desktop", style) << QString(style) << Colours::LightDesktop;
      QTest::addRow("%s, dark desktop", style) << QString(style) << Colours::DarkDesktop;
    }
  }
  void captionsStayReadableInEveryLook() {
    QFETCH(QString, style);
    QFETCH(Colours, colours);
    QStyle* chosen = QStyleFactory::create(style);
    QVERIFY2(chosen, qPrintable(style + " is not a style of this Qt"));
    QApplication::setStyle(chosen);
    QApplication::setPalette(colours == Colours::DarkDesktop    ? DarkDesktop()
                             : colours == Colours::LightDesktop ? LightDesktop()
                                                                : chosen->standardPalette());

    const qreal ratio = qApp->devicePixelRatio();
    QStringList unreadable;
    Windows w;
    for (const Scene& scene : Scenes()) {
      const QList<QToolButton*> buttons = scene.Open(w.t.Window);
      QVERIFY(!buttons.isEmpty());
      QWidget* window = buttons.front()->window();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      for (QToolButton* button : buttons) {
        QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->text()));
        for (Look look : {Look::Normal, Look::Hover, Look::Pressed}) {
          PointAt(button, look);
          QCOMPARE(button->underMouse(), look != Look::Normal);
          QCOMPARE(button->isDown(), look == Look::Pressed);
          const CaptionReading reading = ReadCaption(button);
          if (look == Look::Pressed) LetGo(button);
          // A caption of a few letters in bold changes far more pixels than this.
          if (reading.Pixels < 30 * ratio * ratio || reading.Contrast < 4.5)
            unreadable << QStringLiteral("%1: \"%2\" %3: %4 pixels, contrast %5:1")
                              .arg(scene.What, button->text(), Name(look))
                              .arg(reading.Pixels)
                              .arg(reading.Contrast, 0, 'f', 2);
        }
      }
      window->hide();
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
  }

  // The pointer rests on the header's add button while the header or the window moves: the
  // window system tells of no leave then, and yet the button no longer lies under it.
  void headerButtonLooksAtThePointerAfterAMove_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<SkinButton::ButtonState>("look");
    QTest::addRow("rows added: the header moves up")
        << Change([](TestWindow& t) { t.AddMany(3); }) << SkinButton::Normal;
    QTest::addRow("the window moves away")
        << Change([](TestWindow& t) { t.Window.move(t.Window.pos() + QPoint(0, 120)); })
        << SkinButton::Normal;
    QTest::addRow("the window moves a little: still under the pointer")
        << Change([](TestWindow& t) { t.Window.move(t.Window.pos() + QPoint(3, 2)); })
        << SkinButton::Hover;
    QTest::addRow("the window moves away and back, then the pointer moves on the button")
        << Change([](TestWindow& t) {
             const QPoint at = t.Window.pos();
             t.Window.move(at + QPoint(0, 120));
             t.Window.move(at);
             const QPoint centre = t.Window.imgAdd->mapTo(&t.Window, QPoint(10, 10));
             QCursor::setPos(t.Window.mapToGlobal(centre));
             QTest::mouseMove(t.Window.windowHandle(), centre);
           })
        << SkinButton::Hover;
    QTest::addRow("a row's text changes: nothing moves")
        << Change([](TestWindow& t) { t.Tick(); }) << SkinButton::Hover;
  }
  void headerButtonLooksAtThePointerAfterAMove() {
    QFETCH(Change, change);
    QFETCH(SkinButton::ButtonState, look);
    TestWindow t;
    t.Add("Report");
    t.Window.move(0, 0);  // the button inside the screen at 200 % too
    t.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.Window));
    SkinButton* add = t.Window.imgAdd;
    const QPoint centre = add->mapTo(&t.Window, add->rect().center());
    for (QPoint at : {QPoint(centre.x(), centre.y() + 30), centre}) {  // from a row onto it
      QCursor::setPos(t.Window.mapToGlobal(at));
      QTest::mouseMove(t.Window.windowHandle(), at);
    }
    QCOMPARE(add->State(), SkinButton::Hover);

    change(t);
    QCOMPARE(add->State(), look);
  }
};

QTEST_MAIN(ButtonLooksTest)
#include "ButtonLooksTest.moc"
