// The artwork the windows rely on: exact sizes and counts, see-through green only
// in the rounded corners and without a green fringe, buttons with a real alpha
// shape, looks that get brighter under the pointer and darker when pressed, and
// every picture drawn anew at a screen's device pixel ratio.
#include <QtMath>
#include <QtTest>

#include "SkinArt.h"

using SkinArt::ImageList;

namespace {

// The corners are separate bits, so one int can hold a set of them, such as the TopLeft | TopRight
// masks that the data rows pass.
enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
// This is the side of each corner square in logical pixels. InCornerSquare scales it by the device
// pixel ratio and rounds up, so at ratio 1.5 the square is 12 pixels and at 1.25 it is 10.
constexpr int kCornerRadius = 8;

// Callers pass one Corner at a time; a combined mask matches no case and falls through to the
// point (0, 0).
QPoint CornerPixel(const QImage& image, Corner corner) {
  const int right = image.width() - 1, bottom = image.height() - 1;
  switch (corner) {
    case TopLeft:
      return {0, 0};
    case TopRight:
      return {right, 0};
    case BottomLeft:
      return {0, bottom};
    case BottomRight:
      return {right, bottom};
  }
  return {};
}

// Which declared corner square, if any, holds the pixel; the squares grow with the
// picture's device pixel ratio.
bool InCornerSquare(const QImage& image, QPoint p, int corners) {
  // qCeil rounds the scaled side up, so at any ratio the square is at least as large as the scaled
  // corner: 8 × 1.5 = 12 and 8 × 3 = 24.
  const int radius = qCeil(kCornerRadius * image.devicePixelRatio());
  // The image's width and height are in device pixels, so the bands are measured from the device
  // edges. A pixel lies in a corner only when it is inside the band on both axes.
  const bool left = p.x() < radius, right = p.x() >= image.width() - radius;
  const bool top = p.y() < radius, bottom = p.y() >= image.height() - radius;
  // Each bit admits only its own square, so green in a corner the mask leaves out fails even when
  // the declared corners hold theirs.
  return ((corners & TopLeft) && top && left) || ((corners & TopRight) && top && right) ||
         ((corners & BottomLeft) && bottom && left) || ((corners & BottomRight) && bottom && right);
}

// A pixel mixed with the key green has green standing well above red and blue.
bool LooksGreenish(QRgb pixel) { return qGreen(pixel) > qMax(qRed(pixel), qBlue(pixel)) + 24; }

// Share of the picture that is fully covered.
double OpaqueShare(const QImage& image) {
  // Only alpha 255 counts, so half-covered edge pixels lower the share; iconsComeAtTheSizeAsked
  // asks for more than 0.3 of it.
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
  return double(opaque) / (image.width() * image.height());
}

// Averages qGray over the pixels that are fully opaque and are not the key green. This keeps the
// transparent button corners and the green bitmap corners out of the mean.
double MeanBrightness(const QImage& image) {
  // Brings the RGB32 bitmaps and the premultiplied list cells to one straight ARGB32 layout before
  // any pixel is read.
  const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  double sum = 0;
  int counted = 0;
  for (int y = 0; y < straight.height(); ++y)
    for (int x = 0; x < straight.width(); ++x) {
      const QRgb pixel = straight.pixel(x, y);
      // The pixels of an RGB32 bitmap always read alpha 255, so in a bitmap only the key green is
      // dropped.
      if (qAlpha(pixel) < 255 || pixel == SkinArt::TransparentColor) continue;
      sum += qGray(pixel);
      ++counted;
    }
  // When every pixel was skipped the result is 0, so a fully transparent image compares as the
  // darkest.
  return counted ? sum / counted : 0;
}

// QVector::value gives a null QImage for an index past the end, so a list with too few cells fails
// the comparison instead of reading out of range.
QImage ListImage(ImageList list, int index, qreal ratio = 1) {
  return SkinArt::Images(list, ratio).value(index);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows that its
// namesake then reads with QFETCH, once per row.
class SkinArtTest : public QObject {
  Q_OBJECT

 private slots:
  // The 538-wide pieces differ only in height. For example, 1013 is 150 high, 1014 is 42, and
  // 1000, 1001 and 1002 fall to the last branch and are 41 high.
  void bitmapsHaveTheirSizes_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    for (int id : {1000, 1001, 1002, 1013, 1014})
      QTest::addRow("%d", id) << id << QSize(538, id == 1013 ? 150 : id == 1014 ? 42 : 41);
    QTest::addRow("1003 track") << 1003 << QSize(21, 246);
    for (int id = 1004; id <= 1009; ++id) QTest::addRow("%d arrow", id) << id << QSize(21, 20);
    for (int id = 1010; id <= 1012; ++id) QTest::addRow("%d thumb", id) << id << QSize(21, 60);
  }
  void bitmapsHaveTheirSizes() {
    QFETCH(int, id);
    QFETCH(QSize, size);
    const QImage bitmap = SkinArt::Bitmap(id);
    QCOMPARE(bitmap.size(), size);
    // Bitmaps carry no alpha; their see-through parts are marked by the key green.
    QCOMPARE(bitmap.format(), QImage::Format_RGB32);
  }

  void unknownBitmapIsNull() {
    // The ids just outside 1000 to 1014 (999 and 1015), as well as ids far from that range, must
    // give a null image rather than a nearby bitmap.
    for (int id : {-1, 0, 999, 1015, 2000})
      QVERIFY2(SkinArt::Bitmap(id).isNull(), qPrintable(QString::number(id)));
  }

  void listsHaveTheirCountsAndSizes_data() {
    QTest::addColumn<ImageList>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    // The 18 button cells are six kinds with three looks each; hoverIsBrighterAndPressedDarker
    // reads cells 3k, 3k+1 and 3k+2 as normal, hover and pressed.
    QTest::newRow("ilButtons") << ImageList::Buttons << 18 << QSize(66, 40);
    // Delete and Edit each hold two rows of three looks: cells 0 to 2 for the plain row and 3 to 5
    // for the active row.
    QTest::newRow("ilDelete") << ImageList::Delete << 6 << QSize(22, 41);
    QTest::newRow("ilEdit") << ImageList::Edit << 6 << QSize(42, 41);
    QTest::newRow("ilMain") << ImageList::Main << 3 << QSize(61, 42);
    // The Icon cells must equal the tray icons drawn at 16 pixels, as iconsComeAtTheSizeAsked
    // checks.
    QTest::newRow("ilIcon") << ImageList::Icon << 3 << QSize(16, 16);
  }
  void listsHaveTheirCountsAndSizes() {
    QFETCH(ImageList, list);
    QFETCH(int, count);
    QFETCH(QSize, size);
    const QVector<QImage> images = SkinArt::Images(list);
    QCOMPARE(images.size(), count);
    for (int i = 0; i < count; ++i) {
      QCOMPARE(images[i].size(), size);
      // List cells use premultiplied alpha, unlike the RGB32 bitmaps.
      QCOMPARE(images[i].format(), QImage::Format_ARGB32_Premultiplied);
      // Every cell is its own picture: a repeated cell means a wrong strip or order.
      for (int j = 0; j < i; ++j)
        QVERIFY2(images[i] != images[j], qPrintable(QString("%1 equals %2").arg(i).arg(j)));
    }
  }

  // Pure green marks the see-through corners and nothing else; the pixels along
  // the edge of the green carry no blend with it.
  void greenOnlyInRoundedCornersWithoutFringe_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("corners");
    // The mask names which outermost pixels must be the key green: all four for the header, the
    // bottom two for the dialog body and the top two for the dialog title.
    QTest::newRow("1000 header") << SkinArt::Bitmap(1000)
                                 << (TopLeft | TopRight | BottomLeft | BottomRight);
    QTest::newRow("1013 dialog body") << SkinArt::Bitmap(1013) << (BottomLeft | BottomRight);
    QTest::newRow("1014 dialog title") << SkinArt::Bitmap(1014) << (TopLeft | TopRight);
    QTest::newRow("imgEfficiency") << SkinArt::EfficiencyPicture() << (TopLeft | BottomLeft);
    // Bitmaps 1001 to 1012 pass an empty mask, so none of their pixels may be the key green.
    for (int id = 1001; id <= 1012; ++id) QTest::addRow("%d", id) << SkinArt::Bitmap(id) << 0;
    // Pictures drawn at a higher ratio are checked too, where InCornerSquare widens the allowed
    // squares by that ratio.
    for (qreal ratio : {1.5, 2.0, 3.0}) {
      QTest::addRow("1000 header at %g", ratio)
          << SkinArt::Bitmap(1000, ratio) << (TopLeft | TopRight | BottomLeft | BottomRight);
      QTest::addRow("1014 dialog title at %g", ratio)
          << SkinArt::Bitmap(1014, ratio) << (TopLeft | TopRight);
      QTest::addRow("imgEfficiency at %g", ratio)
          << SkinArt::EfficiencyPicture(ratio) << (TopLeft | BottomLeft);
      QTest::addRow("1002 row at %g", ratio) << SkinArt::Bitmap(1002, ratio) << 0;
    }
  }
  void greenOnlyInRoundedCornersWithoutFringe() {
    QFETCH(QImage, image);
    QFETCH(int, corners);
    QVERIFY(!image.isNull());
    // Each outermost pixel must be green exactly when the mask names its corner, so both a missing
    // rounding and an extra one fail.
    for (Corner corner : {TopLeft, TopRight, BottomLeft, BottomRight}) {
      const QPoint p = CornerPixel(image, corner);
      QCOMPARE(image.pixel(p) == SkinArt::TransparentColor, bool(corners & corner));
    }
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QPoint p(x, y);
        const QRgb pixel = image.pixel(p);
        // With an empty mask InCornerSquare is false for every pixel, so any green at all fails.
        if (pixel == SkinArt::TransparentColor) {
          QVERIFY2(InCornerSquare(image, p, corners),
                   qPrintable(QString("green at %1,%2").arg(x).arg(y)));
          continue;
        }
        // Only the four direct neighbours count, and the bounds checks keep pixels on the edge
        // from being compared with places outside the image.
        const bool besideGreen =
            (x > 0 && image.pixel(x - 1, y) == SkinArt::TransparentColor) ||
            (x + 1 < image.width() && image.pixel(x + 1, y) == SkinArt::TransparentColor) ||
            (y > 0 && image.pixel(x, y - 1) == SkinArt::TransparentColor) ||
            (y + 1 < image.height() && image.pixel(x, y + 1) == SkinArt::TransparentColor);
        // The limit is 24 above both red and blue. For example, (40, 70, 40) is a fringe because
        // 70 > 64, while (40, 60, 40) passes.
        if (besideGreen)
          QVERIFY2(!LooksGreenish(pixel),
                   qPrintable(QString("fringe at %1,%2: %3").arg(x).arg(y).arg(pixel, 8, 16)));
      }
    }
  }

  // At a device pixel ratio every picture holds its size times the ratio in pixels, drawn
  // from the source at that resolution (not the 1x picture blown up), and keeps its size in
  // logical pixels for the layout.
  void picturesAtADevicePixelRatio_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QImage>("at1x");
    // Ratio 1.25 is included because 538 × 1.25 = 672.5 is not whole, which puts
    // SkinArt::DeviceSize's rounding to the test.
    for (qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
      QTest::addRow("1000 header at %g", ratio)
          << ratio << SkinArt::Bitmap(1000, ratio) << SkinArt::Bitmap(1000);
      QTest::addRow("1011 thumb at %g", ratio)
          << ratio << SkinArt::Bitmap(1011, ratio) << SkinArt::Bitmap(1011);
      QTest::addRow("imgEfficiency at %g", ratio)
          << ratio << SkinArt::EfficiencyPicture(ratio) << SkinArt::EfficiencyPicture();
      // Buttons cell 3 is the normal look of the second kind, Edit cell 4 is the hover look on the
      // active row, and Main cell 1 is the close button's hover look.
      QTest::addRow("start button at %g", ratio)
          << ratio << ListImage(ImageList::Buttons, 3, ratio) << ListImage(ImageList::Buttons, 3);
      QTest::addRow("active edit at %g", ratio)
          << ratio << ListImage(ImageList::Edit, 4, ratio) << ListImage(ImageList::Edit, 4);
      QTest::addRow("close hover at %g", ratio)
          << ratio << ListImage(ImageList::Main, 1, ratio) << ListImage(ImageList::Main, 1);
    }
  }
  void picturesAtADevicePixelRatio() {
    QFETCH(qreal, ratio);
    QFETCH(QImage, picture);
    QFETCH(QImage, at1x);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    // The expected size comes from SkinArt::DeviceSize itself, so the test follows whatever
    // rounding it applies.
    QCOMPARE(picture.size(), SkinArt::DeviceSize(at1x.size(), ratio));
    QCOMPARE(picture.deviceIndependentSize().toSize(), at1x.size());
    QCOMPARE(picture.format(), at1x.format());
    // A nearest-neighbour scaling of the 1x picture is what a blown-up copy would look like. The
    // rendered picture has to differ from it.
    QImage blownUp = at1x.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The copy gets the same ratio so that the ratio is not what tells the two images apart.
    blownUp.setDevicePixelRatio(ratio);
    QVERIFY(picture != blownUp);
  }

  // The caption under the emblem in another language: drawn in the English caption's band,
  // within the picture however long it is, the emblem above it untouched.
  void translatedCaptionTakesTheEnglishPlace_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 2.0}) {
      // The rows cover the English caption itself, a shorter German one and one far longer than
      // the band, each at ratio 1 and at ratio 2.
      QTest::addRow("English at %g", ratio) << QStringLiteral("turned ON:") << ratio;
      QTest::addRow("German at %g", ratio) << QStringLiteral("Laufzeit:") << ratio;
      QTest::addRow("too long at %g", ratio)
          << QStringLiteral("eingeschaltet seit dem Start:") << ratio;
    }
  }
  void translatedCaptionTakesTheEnglishPlace() {
    QFETCH(QString, caption);
    QFETCH(qreal, ratio);
    // With an empty caption the picture has no text, so every pixel that differs from it counts as
    // ink of the caption.
    const QImage blank = SkinArt::RenderEfficiencyPicture(QString(), ratio);
    const QImage english = SkinArt::RenderEfficiencyPicture(QStringLiteral("turned ON:"), ratio);
    const QImage picture = SkinArt::RenderEfficiencyPicture(caption, ratio);
    QCOMPARE(picture.size(), blank.size());
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) == blank.pixel(x, y)) continue;
        ++ink;
        // Dividing by the ratio places the ink in logical pixels, so one band holds at every
        // ratio. For example, device pixel (30, 60) at ratio 2 is at (15, 30), which lies inside x
        // 11 to 68 and y 27 to 40.
        const QPointF at(x / ratio, y / ratio);
        QVERIFY2(at.x() >= 11 && at.x() < 68 && at.y() >= 27 && at.y() < 40,
                 qPrintable(QString("ink at %1,%2").arg(at.x()).arg(at.y())));
      }
    }
    // The ink must cover more than 40 logical pixels, and the count scales with the area, ratio
    // squared. At ratio 2 that is more than 160 device pixels, so a caption that is missing or
    // clipped away fails.
    QVERIFY2(ink > 40 * ratio * ratio, qPrintable(QString("%1 pixels of caption").arg(ink)));
    // Any other caption must change the picture, so drawing the English words whatever is asked
    // would fail.
    if (caption != QLatin1String("turned ON:")) QVERIFY(picture != english);
  }

  void buttonsAreTransparentOutsideAndOpaqueInside_data() {
    QTest::addColumn<ImageList>("list");
    QTest::newRow("ilButtons") << ImageList::Buttons;
    QTest::newRow("ilDelete") << ImageList::Delete;
    QTest::newRow("ilEdit") << ImageList::Edit;
    QTest::newRow("ilMain") << ImageList::Main;
  }
  void buttonsAreTransparentOutsideAndOpaqueInside() {
    QFETCH(ImageList, list);
    const QVector<QImage> images = SkinArt::Images(list);
    QVERIFY(!images.isEmpty());
    for (int i = 0; i < images.size(); ++i) {
      const QImage& image = images[i];
      const QString where = QString("image %1").arg(i);
      // Every cell must be fully transparent at its four outermost pixels and fully opaque at its
      // centre, which is the alpha shape the bitmaps do without.
      for (Corner corner : {TopLeft, TopRight, BottomLeft, BottomRight})
        QVERIFY2(qAlpha(image.pixel(CornerPixel(image, corner))) == 0, qPrintable(where));
      QVERIFY2(qAlpha(image.pixel(image.width() / 2, image.height() / 2)) == 255,
               qPrintable(where));
    }
  }

  // Under the pointer a control gets brighter, pressed it gets darker.
  void hoverIsBrighterAndPressedDarker_data() {
    QTest::addColumn<QImage>("normal");
    QTest::addColumn<QImage>("hover");
    QTest::addColumn<QImage>("pressed");
    const char* kinds[] = {"hide", "start", "stop", "add", "options", "charts"};
    // Kind k takes cells 3k, 3k+1 and 3k+2. For example, stop (k = 2) takes cells 6, 7 and 8.
    for (int k = 0; k < 6; ++k)
      QTest::newRow(kinds[k]) << ListImage(ImageList::Buttons, 3 * k)
                              << ListImage(ImageList::Buttons, 3 * k + 1)
                              << ListImage(ImageList::Buttons, 3 * k + 2);
    // Row 0 is the plain row and row 3 the active one; each is followed by its hover and pressed
    // looks.
    for (int row : {0, 3}) {
      const char* on = row ? "active row" : "row";
      QTest::addRow("delete on %s", on)
          << ListImage(ImageList::Delete, row) << ListImage(ImageList::Delete, row + 1)
          << ListImage(ImageList::Delete, row + 2);
      QTest::addRow("edit on %s", on)
          << ListImage(ImageList::Edit, row) << ListImage(ImageList::Edit, row + 1)
          << ListImage(ImageList::Edit, row + 2);
    }
    QTest::newRow("close") << ListImage(ImageList::Main, 0) << ListImage(ImageList::Main, 1)
                           << ListImage(ImageList::Main, 2);
    QTest::newRow("up arrow 1004-1006")
        << SkinArt::Bitmap(1004) << SkinArt::Bitmap(1005) << SkinArt::Bitmap(1006);
    QTest::newRow("down arrow 1007-1009")
        << SkinArt::Bitmap(1007) << SkinArt::Bitmap(1008) << SkinArt::Bitmap(1009);
    // The thumb's order differs from the arrows: 1011 is the normal look, 1010 the hover look and
    // 1012 the pressed one.
    QTest::newRow("thumb 1011 1010 1012")
        << SkinArt::Bitmap(1011) << SkinArt::Bitmap(1010) << SkinArt::Bitmap(1012);
  }
  void hoverIsBrighterAndPressedDarker() {
    QFETCH(QImage, normal);
    QFETCH(QImage, hover);
    QFETCH(QImage, pressed);
    QVERIFY(MeanBrightness(hover) > MeanBrightness(normal));
    QVERIFY(MeanBrightness(pressed) < MeanBrightness(normal));
  }

  // The active row is the darker one; its buttons sit on that darker ground.
  void activeRowIsDarker() {
    // The active row must be more than 10 grey levels darker than the plain row, not just darker.
    QVERIFY(MeanBrightness(SkinArt::Bitmap(1001)) + 10 < MeanBrightness(SkinArt::Bitmap(1002)));
    // Cell 3 is the normal look on the active row, and cell 0 is the normal look on the plain row.
    for (ImageList list : {ImageList::Delete, ImageList::Edit})
      QVERIFY(MeanBrightness(ListImage(list, 3)) < MeanBrightness(ListImage(list, 0)));
  }

  // Tray icons fill their square at every size asked, with transparent corners.
  void iconsComeAtTheSizeAsked() {
    for (int index = 0; index < 3; ++index) {
      const QIcon icon = SkinArt::TrayIcon(index);
      QVERIFY(!icon.isNull());
      // QIcon::pixmap may return a smaller pixmap than asked for. Requiring exactly side × side
      // checks that the icon fills every size, including 22 and 24, which are not multiples of 16.
      for (int side : {16, 22, 24, 32, 48}) {
        const QImage drawn = icon.pixmap(side, side).toImage();
        QCOMPARE(drawn.size(), QSize(side, side));
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(drawn.pixel(side - 1, side - 1)), 0);
        QVERIFY2(OpaqueShare(drawn) > 0.3,
                 qPrintable(QString("icon %1 at %2 px").arg(index).arg(side)));
      }
      // At 16 pixels the icon must equal its Icon list cell pixel for pixel; the conversion gives
      // both images the list's premultiplied format.
      QCOMPARE(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
               ListImage(ImageList::Icon, index));
    }
    // Only the indices 0 to 2 give an icon.
    QVERIFY(SkinArt::TrayIcon(-1).isNull());
    QVERIFY(SkinArt::TrayIcon(3).isNull());
    // The program icon is checked only at 64 pixels, for its size and an opaque centre.
    const QImage program = SkinArt::ProgramIcon().pixmap(64, 64).toImage();
    QCOMPARE(program.size(), QSize(64, 64));
    QCOMPARE(qAlpha(program.pixel(32, 32)), 255);
  }
};

// Builds a main that runs every private slot. The included moc file supplies the slot table that
// Q_OBJECT needs.
QTEST_MAIN(SkinArtTest)
#include "SkinArtTest.moc"
