// The frame of the secondary windows: see-through corners, close button looks, dragging
// by the title bar and the wide title bar of the statistics window.
#include <QAbstractItemView>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "SkinArt.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/SeeThrough.h"
#include "forms/SkinButton.h"
#include "forms/SkinImage.h"
#include "forms/SkinnedFrame.h"
#include "forms/TitleBarDrag.h"

namespace {

const QRgb kFormKey = qRgb(0x00, 0x80, 0x00);

void Dress(SkinnedFrame& frame) { frame.SetSkin(SkinArt::Bitmap(1014), SkinArt::Bitmap(1013)); }

SkinnedFrame::Design WideDesign(int width) {
  SkinnedFrame::Design design;
  design.shape = SkinnedFrame::Shape::Wide;
  design.size = QSize(width, 400);
  design.title = QStringLiteral("Statistics");
  design.stayOnTop = false;
  design.roundedBackground = true;
  return design;
}

void Send(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
          Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

void Enter(QWidget* target) {
  QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(target->mapToGlobal(QPoint(1, 1))));
  QCoreApplication::sendEvent(target, &event);
}

void Leave(QWidget* target) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(target, &event);
}

}  // namespace

class SkinnedFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void visibleRegionKeepsEveryPixelButTheKey() {
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(1, 0, kFormKey);
    picture.setPixel(3, 1, kFormKey);
    const QRegion region = VisibleRegion(picture, kFormKey);
    QVERIFY(!region.contains(QPoint(1, 0)));
    QVERIFY(!region.contains(QPoint(3, 1)));
    for (QPoint kept : {QPoint(0, 0), QPoint(2, 0), QPoint(3, 0), QPoint(0, 1), QPoint(1, 1)})
      QVERIFY2(region.contains(kept),
               qPrintable(QStringLiteral("%1,%2").arg(kept.x()).arg(kept.y())));
  }

  // The logical mask of a picture with more device pixels than logical ones keeps every
  // logical pixel that holds a drawn device pixel, also where a logical pixel's device
  // pixels are shared with its neighbour (a ratio of 1.5), and no other.
  void logicalCoverHoldsEveryDrawnDevicePixel_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("deviceSize");
    QTest::addColumn<QList<QPoint>>("drawn");
    QTest::addColumn<QRegion>("expected");
    QTest::newRow("2, one pixel") << 2.0 << QSize(8, 4) << QList<QPoint>{{5, 2}}
                                  << QRegion(2, 1, 1, 1);
    QTest::newRow("2, a block's corner and the last pixel")
        << 2.0 << QSize(8, 4) << QList<QPoint>{{0, 0}, {7, 3}}
        << (QRegion(0, 0, 1, 1) + QRegion(3, 1, 1, 1));
    QTest::newRow("1.5, a shared pixel")
        << 1.5 << QSize(3, 3) << QList<QPoint>{{1, 1}} << QRegion(0, 0, 2, 2);
    QTest::newRow("1.5, a pixel of one")
        << 1.5 << QSize(3, 3) << QList<QPoint>{{2, 0}} << QRegion(1, 0, 1, 1);
    QTest::newRow("3, nothing drawn") << 3.0 << QSize(6, 6) << QList<QPoint>{} << QRegion();
  }
  void logicalCoverHoldsEveryDrawnDevicePixel() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, deviceSize);
    QFETCH(QList<QPoint>, drawn);
    QFETCH(QRegion, expected);
    QImage picture(deviceSize, QImage::Format_RGB32);
    picture.fill(kFormKey);
    for (QPoint p : drawn) picture.setPixel(p, qRgb(10, 20, 30));
    picture.setDevicePixelRatio(ratio);
    QCOMPARE(LogicalCover(picture, kFormKey), expected);
    // The device pixels themselves, for the window system's shape.
    QRegion devicePixels;
    for (QPoint p : drawn) devicePixels += QRect(p, QSize(1, 1));
    QCOMPARE(VisibleRegion(picture, kFormKey), devicePixels);
  }

  void keyedPictureDrawsNothingWhereTheSkinIsGreen() {
    QImage skin(2, 1, QImage::Format_RGB32);
    skin.setPixel(0, 0, SkinArt::TransparentColor);
    skin.setPixel(1, 0, qRgb(10, 20, 30));
    const QImage drawn = KeyToAlpha(skin, SkinArt::TransparentColor);
    QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
    QCOMPARE(drawn.pixel(1, 0), qRgb(10, 20, 30));
  }

  // Transparent pixels only where a compositor shows them; the shape in every case.
  void seeThroughUsesAlphaOnlyWhereComposited_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("X11 without a compositing manager") << "xcb" << false << false;
    QTest::newRow("X11 with a compositing manager") << "xcb" << true << true;
    QTest::newRow("native Wayland, whatever was asked") << "wayland" << false << true;
    QTest::newRow("Wayland with EGL") << "wayland-egl" << false << true;
    QTest::newRow("offscreen composites nothing") << "offscreen" << true << false;
    QTest::newRow("minimal") << "minimal" << true << false;
    QTest::newRow("Windows keeps its region") << "windows" << true << false;
  }
  void seeThroughUsesAlphaOnlyWhereComposited() {
    QFETCH(QString, platform);
    QFETCH(bool, compositor);
    QFETCH(bool, alpha);
    QCOMPARE(DrawSeeThroughWithAlpha(platform, compositor), alpha);
  }

  // Both dialogs: the title and body pictures cover the window; their green corners
  // leave the form colour, which is see-through.
  void dialogCornersAreRoundAndSeeThrough_data() {
    QTest::addColumn<bool>("options");
    QTest::newRow("task editor") << false;
    QTest::newRow("options window") << true;
  }
  void dialogCornersAreRoundAndSeeThrough() {
    QFETCH(bool, options);
    std::unique_ptr<SkinnedFrame> frame;
    if (options)
      frame = std::make_unique<TfrmOptions>();
    else
      frame = std::make_unique<TfrmNewTask>();
    Dress(*frame);
    QCOMPARE(frame->size(), QSize(538, 192));
    const QImage picture = frame->ComposeSkin();
    const QRegion shown = VisibleRegion(picture, kFormKey);
    for (QPoint corner : {QPoint(0, 0), QPoint(537, 0), QPoint(0, 191), QPoint(537, 191)})
      QVERIFY2(!shown.contains(corner),
               qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    // Round, not cut square: a few pixels in along the edge the window is there again.
    for (QPoint edge : {QPoint(12, 0), QPoint(0, 12), QPoint(525, 191), QPoint(537, 180)})
      QVERIFY2(shown.contains(edge),
               qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
    QVERIFY(shown.contains(QPoint(269, 20)));   // title bar
    QVERIFY(shown.contains(QPoint(269, 120)));  // body
    // No pixel of the picture is the skin's green: it never shows as a fringe.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        QVERIFY(picture.pixel(x, y) != SkinArt::TransparentColor);
    // What the window system is told to show is that region.
    QCOMPARE(frame->mask(), shown);
  }

  // The titles are bold at 16 pixels: drawn with clearly more ink than the same face's
  // regular weight (Wine's Tahoma Bold draws no heavier than its regular face there).
  void frameTitlesAreVisiblyBold() {
    TfrmOptions frame;
    const QLabel* title = frame.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(title);
    const auto ink = [](QFont font) {
      QImage picture(320, 40, QImage::Format_RGB32);
      picture.fill(Qt::white);
      QPainter painter(&picture);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(4, 28, QStringLiteral("Edit task Options"));
      painter.end();
      qint64 sum = 0;
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) sum += 255 - qGray(picture.pixel(x, y));
      return sum;
    };
    QFont regular = title->font();
    regular.setWeight(QFont::Normal);
    QCOMPARE(title->font().pixelSize(), 16);
    QVERIFY2(ink(title->font()) > ink(regular) * 13 / 10,
             qPrintable(QString("bold %1, regular %2").arg(ink(title->font())).arg(ink(regular))));
  }

  // The open lists of the drop-downs are as dark as their fields, not Qt's white default.
  void dropDownListsOpenDark() {
    TfrmNewTask editor;
    TfrmOptions options;
    editor.cbCategory->addItems({"Work", "Home"});
    editor.show();
    options.show();
    for (QComboBox* list :
         {editor.cbCategory, editor.cbPriority, options.cbShortcut, options.cbSortBy}) {
      list->showPopup();
      QAbstractItemView* view = list->view();
      QTRY_VERIFY(view->isVisible());
      const QImage shown = view->viewport()->grab().toImage();
      // At the right end of a line that is not the chosen one (that one is gold): the ground.
      const int other = list->currentIndex() == 0 ? 1 : 0;
      const QRect line = view->visualRect(list->model()->index(other, 0));
      QVERIFY(!line.isEmpty());
      const QPoint at(std::min(line.right(), shown.width() - 1) - 3, line.center().y());
      QVERIFY(shown.rect().contains(at));
      const QRgb ground = shown.pixel(at);
      QVERIFY2(qGray(ground) < 60,
               qPrintable(list->objectName() + QString(" ground %1").arg(ground, 0, 16)));
      list->hidePopup();
    }
  }

  void closeButtonLooksFollowThePointer() {
    TfrmNewTask frame;
    const QVector<QImage> looks = SkinArt::Images(SkinArt::ImageList::Main);
    QCOMPARE(looks.size(), 3);
    auto shows = [&](int look) { return frame.imgClose->Picture() == looks[look]; };
    QCOMPARE(frame.imgClose->Tag, 0);
    QVERIFY(shows(0));
    Enter(frame.imgClose);
    QCOMPARE(frame.imgClose->Tag, 10000);
    QVERIFY(shows(1));
    // The right button gives no pressed look, and its release the hover look.
    Send(frame.imgClose, QEvent::MouseButtonPress, {30, 20}, Qt::RightButton, Qt::RightButton);
    QCOMPARE(frame.imgClose->Tag, 10000);
    Send(frame.imgClose, QEvent::MouseButtonRelease, {30, 20}, Qt::RightButton, Qt::NoButton);
    QCOMPARE(frame.imgClose->Tag, 10000);
    Send(frame.imgClose, QEvent::MouseButtonPress, {30, 20}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(frame.imgClose->Tag, 20000);
    QVERIFY(shows(2));
    Leave(frame.imgClose);
    QCOMPARE(frame.imgClose->Tag, 0);
  }

  void closeButtonHidesTheWindowOnlyOnAClickOnIt() {
    TfrmNewTask frame;
    Dress(frame);
    frame.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Pressed, moved off and released elsewhere: no click.
    Send(frame.imgClose, QEvent::MouseButtonPress, {30, 20}, Qt::LeftButton, Qt::LeftButton);
    Send(frame.imgClose, QEvent::MouseButtonRelease, {-40, 80}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(frame.imgClose->Tag, 10000);
    QVERIFY(frame.isVisible());
    QTest::mouseClick(frame.imgClose, Qt::LeftButton, {}, QPoint(30, 20));
    QVERIFY(!frame.isVisible());
  }

  // Escape does what the close button does, also in the wide window (where the
  // statistics viewer ends on the button's click); a held Escape, nothing more.
  void escapeDoesWhatTheCloseButtonDoes() {
    SkinnedFrame frame(WideDesign(457));
    Dress(frame);
    frame.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QSignalSpy clicked(frame.imgClose, &SkinImage::Click);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&frame, &held);
    QVERIFY(frame.isVisible());
    QTest::keyClick(&frame, Qt::Key_Escape);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!frame.isVisible());
  }

  void titleBarDragsTheWindow() {
    TfrmOptions frame;
    Dress(frame);
    frame.move(300, 400);
    frame.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QPoint start = frame.pos();
    // Moving over the title bar without a press does nothing.
    Send(frame.imgBorder, QEvent::MouseMove, {100, 20}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(frame.pos(), start);
    // Any button starts a drag; the pressed point stays under the pointer.
    Send(frame.imgBorder, QEvent::MouseButtonPress, {100, 20}, Qt::RightButton, Qt::RightButton);
    QVERIFY(frame.TitleDrag->Dragging());
    Send(frame.imgBorder, QEvent::MouseMove, {150, 10}, Qt::NoButton, Qt::RightButton);
    QCOMPARE(frame.pos(), start + QPoint(50, -10));
    Send(frame.imgBorder, QEvent::MouseMove, {90, 30}, Qt::NoButton, Qt::RightButton);
    QCOMPARE(frame.pos(), start + QPoint(40, 0));
    Send(frame.imgBorder, QEvent::MouseButtonRelease, {90, 30}, Qt::RightButton, Qt::NoButton);
    QVERIFY(!frame.TitleDrag->Dragging());
    Send(frame.imgBorder, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(frame.pos(), start + QPoint(40, 0));
    // Leaving the title bar ends a drag too.
    Send(frame.imgBorder, QEvent::MouseButtonPress, {100, 20}, Qt::LeftButton, Qt::LeftButton);
    Leave(frame.imgBorder);
    QVERIFY(!frame.TitleDrag->Dragging());
  }

  // The statistics window covers the screen's free area: its title bar does not drag it.
  void wideTitleBarDoesNotDrag() {
    SkinnedFrame frame(WideDesign(457));
    Dress(frame);
    frame.move(300, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QPoint start = frame.pos();
    Send(frame.imgBorder, QEvent::MouseButtonPress, {100, 20}, Qt::LeftButton, Qt::LeftButton);
    Send(frame.imgBorder, QEvent::MouseMove, {150, 10}, Qt::NoButton, Qt::LeftButton);
    QVERIFY(!frame.TitleDrag->Dragging());
    QCOMPARE(frame.pos(), start);
  }

  // The statistics window's title bar: fixed ends (the left one with the clock mark at its
  // own size), the middle piece stretched between them, the close button at the right, at
  // any width.
  // A title drawn at a device pixel ratio is cut into the same pieces in its own pixels.
  void wideTitleBarCutsItsPiecesAtTheTitlesRatio() {
    for (qreal ratio : {1.5, 2.0, 3.0}) {
      const QImage title = SkinArt::Bitmap(1014, ratio);
      SkinnedFrame frame(WideDesign(457));
      frame.SetSkin(title, SkinArt::Bitmap(1013, ratio));
      const int left = qRound(40 * ratio), cap = qRound(10 * ratio);
      const QImage pieces[] = {frame.imgBorderLeft->Picture(), frame.imgBorder->Picture(),
                               frame.imgBorderRight->Picture()};
      const QRect cuts[] = {QRect(0, 0, left, title.height()),
                            QRect(left, 0, title.width() - left - 2 * cap, title.height()),
                            QRect(title.width() - cap, 0, cap, title.height())};
      for (int i = 0; i < 3; ++i) {
        QCOMPARE(pieces[i].devicePixelRatio(), ratio);
        QCOMPARE(pieces[i], title.copy(cuts[i]));
      }
      QCOMPARE(pieces[0].deviceIndependentSize().toSize(), QSize(40, 42));
    }
  }

  void wideTitleBarKeepsItsCapsAtAnyWidth_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("designed") << 457;
    QTest::newRow("full screen") << 1280;
  }
  void wideTitleBarKeepsItsCapsAtAnyWidth() {
    QFETCH(int, width);
    const QImage title = SkinArt::Bitmap(1014);
    SkinnedFrame frame(WideDesign(457));
    Dress(frame);
    frame.resize(width, 400);
    frame.show();  // a hidden window takes its new size when it is shown
    QCOMPARE(frame.imgBG, nullptr);
    QCOMPARE(frame.imgBorderLeft->geometry(), QRect(0, 0, 40, 42));
    QCOMPARE(frame.imgBorderRight->geometry(), QRect(width - 10, 0, 10, 42));
    QCOMPARE(frame.imgBorder->geometry(), QRect(40, 0, width - 50, 42));
    QCOMPARE(frame.imgClose->geometry(), QRect(width - 74, 0, 61, 42));

    const QImage picture = frame.ComposeSkin();
    const QRegion shown = VisibleRegion(picture, kFormKey);
    for (QPoint corner :
         {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, 399), QPoint(width - 1, 399)})
      QVERIFY(!shown.contains(corner));
    QVERIFY(shown.contains(QPoint(width / 2, 200)));  // the black ground below the title
    // The ends are the title's own, pixel for pixel.
    for (int y = 0; y < 42; ++y) {
      for (int x = 0; x < 40; ++x) {
        const QRgb left = title.pixel(x, y);
        if (left != SkinArt::TransparentColor) QCOMPARE(picture.pixel(x, y), left);
      }
      for (int x = 0; x < 10; ++x) {
        const QRgb right = title.pixel(title.width() - 10 + x, y);
        if (right != SkinArt::TransparentColor) QCOMPARE(picture.pixel(width - 10 + x, y), right);
      }
    }
    QCOMPARE(frame.mask(), shown);
  }
};

QTEST_MAIN(SkinnedFrameTest)
#include "SkinnedFrameTest.moc"
