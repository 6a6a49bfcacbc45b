// The drawing of task rows and of the gauge: which texts appear, their formats, the
// fitting of long texts, and the see-through shape taken from the key green.
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QtTest>

#include "TestWindow.h"
#include "app/QtRowRenderer.h"
#include "forms/SeeThrough.h"

namespace {

// Whether two pictures agree in every pixel of the rectangle.
bool SamePixels(const QImage& a, const QImage& b, const QRect& area) {
  return a.copy(area) == b.copy(area);
}

const QRect TimeColumn(0, 0, 71, 41);

}  // namespace

class RenderingTest : public QObject {
  Q_OBJECT

 private slots:
  // Holds the reading of QImage::createMaskFromColor that the window shape relies on.
  void opaqueRegionLeavesOutTheKeyGreen() {
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    picture.setPixel(1, 0, qRgb(40, 50, 60));
    picture.setPixel(3, 1, qRgb(0, 254, 0));  // almost green is solid
    const QRegion region = VisibleRegion(picture, qRgb(0, 255, 0));
    QCOMPARE(region, QRegion(1, 0, 1, 1) + QRegion(3, 1, 1, 1));
  }

  // At a device pixel ratio the rows and the gauge hold that many more pixels, texts drawn
  // at that resolution, while the model lays the rows out in logical pixels.
  void rowsAtADevicePixelRatio_data() {
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.25, 1.5, 2.0, 3.0}) QTest::addRow("%g", ratio) << ratio;
  }
  void rowsAtADevicePixelRatio() {
    QFETCH(qreal, ratio);
    TestWindow sharp, plain;
    for (TestWindow* t : {&sharp, &plain}) t->Add("Write the quarterly report", "Work", 3725);
    sharp.Renderer.SetDevicePixelRatio(ratio);
    QVERIFY(sharp.Model.ReloadPictures());
    const CTask* task = sharp.Model.GetRowTask(0);
    QVERIFY(task && task->Bitmap);
    QCOMPARE(task->Bitmap->Width(), 538);
    QCOMPARE(task->Bitmap->Height(), 41);
    QCOMPARE(task->CategoryRight, 538 - 70);
    for (const CBitmap* picture : {task->Bitmap.get(), sharp.Model.GaugeBitmap.get()}) {
      const QImage& image = BitmapImage(picture);
      QCOMPARE(image.devicePixelRatio(), ratio);
      QCOMPARE(image.size(), QSize(qRound(538 * ratio), qRound(41 * ratio)));
    }
    // Name, times and gauge texts: not the plain picture blown up.
    const auto blownUp = [ratio](const CBitmap* picture) {
      const QImage& image = BitmapImage(picture);
      return image.scaled(image.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    const auto area = [](const QImage& image, QRect device) {
      QImage part = image.copy(device);
      part.setDevicePixelRatio(1);
      return part;
    };
    const QImage& row = BitmapImage(task->Bitmap.get());
    const QImage plainRow = blownUp(plain.Model.GetRowTask(0)->Bitmap.get());
    const QImage& background = BitmapImage(sharp.Model.ActiveRowBitmap.get());
    QVERIFY(task->Active);
    for (QRect text : {QRect(78, 0, 250, 41), QRect(0, 0, 70, 41)}) {
      const QRect device(text.topLeft() * ratio, text.size() * ratio);
      QVERIFY(area(row, device) != area(plainRow, device));
      // The text is there: the sharp row is not just its background.
      QVERIFY(area(row, device) != area(background, device));
    }
  }

  void taskNeverMeasuredShowsNoTimes() {
    TestWindow t;
    t.Add("Selected");  // the first task added is the active one
    CTask* fresh = t.Add("Fresh", "Work");
    CTask* measured = t.Add("Measured", "Work", 1);
    const QImage& background = BitmapImage(t.Model.RowBitmap.get());
    QVERIFY(!fresh->Active && !measured->Active);
    QVERIFY(SamePixels(BitmapImage(fresh->Bitmap.get()), background, TimeColumn));
    QVERIFY(!SamePixels(BitmapImage(measured->Bitmap.get()), background, TimeColumn));
    // Name and category are drawn in both.
    QVERIFY(!SamePixels(BitmapImage(fresh->Bitmap.get()), background, QRect(78, 0, 250, 41)));
    QVERIFY(!SamePixels(BitmapImage(fresh->Bitmap.get()), background, QRect(336, 0, 132, 41)));
  }

  // A name wider than its column stops before the category column begins.
  void longNameStaysInItsColumn() {
    TestWindow t;
    CTask* task = t.Add(std::string(80, 'W'), "X");
    const QImage& row = BitmapImage(task->Bitmap.get());
    const QImage& background = BitmapImage(t.Model.ActiveRowBitmap.get());
    QVERIFY(task->Active);
    QVERIFY(!SamePixels(row, background, QRect(78, 0, 250, 41)));
    QVERIFY(SamePixels(row, background, QRect(328, 0, 120, 41)));
  }

  // Selecting another task draws both rows again with their backgrounds and colours.
  void selectionRedrawsBothRows() {
    TestWindow t;
    CTask* first = t.Add("A");
    CTask* second = t.Add("B");
    const QRect plain(200, 30, 100, 8);  // no text there
    const QImage& active = BitmapImage(t.Model.ActiveRowBitmap.get());
    const QImage& inactive = BitmapImage(t.Model.RowBitmap.get());
    QVERIFY(active.copy(plain) != inactive.copy(plain));
    QVERIFY(SamePixels(BitmapImage(first->Bitmap.get()), active, plain));
    QVERIFY(SamePixels(BitmapImage(second->Bitmap.get()), inactive, plain));
    t.Model.SelectRow(1);
    QVERIFY(SamePixels(BitmapImage(first->Bitmap.get()), inactive, plain));
    QVERIFY(SamePixels(BitmapImage(second->Bitmap.get()), active, plain));
  }

  void rowTimeTexts_data() {
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0u << "  0:00:00";
    QTest::newRow("an hour and a bit") << 3725u << "  1:02:05";
    QTest::newRow("over a day") << 25u * 3600 + 3 * 60 + 7 << " 25:03:07";
    QTest::newRow("100 hours") << 100u * 3600 << "100:00:00";
    QTest::newRow("1234 hours") << 1234u * 3600 + 59 << "1234:00:59";
    QTest::newRow("largest") << 4294967295u << "1193046:28:15";
  }
  void rowTimeTexts() {
    QFETCH(uint, seconds);
    QFETCH(QString, text);
    QCOMPARE(RowTimeText(seconds), text);
  }

  void gaugeTexts_data() {
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<QString>("elapsed");
    QTest::newRow("start") << 0u << "0:00:00";
    QTest::newRow("just under 100 hours") << 100u * 3600 - 1 << "99:59:59";
    QTest::newRow("100 hours") << 100u * 3600 << "100:00";
    QTest::newRow("123 hours 45 minutes") << 123u * 3600 + 45 * 60 + 30 << "123:45";
  }
  void gaugeTexts() {
    QFETCH(uint, seconds);
    QFETCH(QString, elapsed);
    QCOMPARE(GaugeElapsedText(seconds), elapsed);
  }

  void gaugePercent() {
    QCOMPARE(GaugePercentText(0), QString("00%"));
    QCOMPARE(GaugePercentText(7), QString("07%"));
    QCOMPARE(GaugePercentText(100), QString("100%"));
  }

  // The gauge shows seconds below 100 hours and only hours and minutes from then on.
  void gaugeDrawsTheRunTime() {
    TestWindow t;
    const auto gaugeAt = [&](uint32_t seconds) {
      t.Model.RunEfficiency.ElapsedSeconds = seconds;
      t.Model.DrawGauge();
      return BitmapImage(t.Model.GaugeBitmap.get()).copy();
    };
    QVERIFY(gaugeAt(99 * 3600) != gaugeAt(99 * 3600 + 1));
    QCOMPARE(gaugeAt(100 * 3600), gaugeAt(100 * 3600 + 59));
    QVERIFY(gaugeAt(100 * 3600) != gaugeAt(100 * 3600 + 60));
    // Drawing again starts from the clean background: nothing of the old text stays.
    const QImage twice = (gaugeAt(5), gaugeAt(7));
    QCOMPARE(twice, gaugeAt(7));
  }

  void fitTextToWidth() {
    CQtRowRenderer renderer;
    QImage canvas(10, 10, QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setFont(renderer.NameFont);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString text = "Plan the garden beds for the coming spring and summer seasons";
    const int full = metrics.horizontalAdvance(text);

    QCOMPARE(FitTextToWidth(painter, text, full + 1), text);
    // Exactly as wide as the column is too wide.
    const QString exact = FitTextToWidth(painter, text, full);
    QVERIFY(exact.endsWith("...") && text.startsWith(exact.chopped(3)));
    QVERIFY(metrics.horizontalAdvance(exact) < full);

    for (int width : {250, 132, 100, 40}) {
      const QString fitted = FitTextToWidth(painter, text, width);
      QVERIFY2(metrics.horizontalAdvance(fitted) < width, qPrintable(fitted));
      QVERIFY(fitted.endsWith("..."));
      const QString prefix = fitted.chopped(3);
      QVERIFY(text.startsWith(prefix));
      // The longest such prefix: one more character no longer fits.
      QVERIFY(metrics.horizontalAdvance(text.left(prefix.size() + 1) + "...") >= width);
    }
    QCOMPARE(FitTextToWidth(painter, "WWWW", metrics.horizontalAdvance("...") + 1), QString("..."));
  }

  // Of a huge text only the beginning is measured: it fits as its first few hundred
  // characters do, in either column's font and width, to the longest beginning of whole
  // characters that fits with the dots.
  void hugeTextFitsLikeItsBeginning_data() {
    QTest::addColumn<QString>("piece");
    QTest::newRow("wide letters") << QString("W");
    QTest::newRow("narrow letters") << QString("il.");
    QTest::newRow("words") << QString::fromUtf8(
        "Plan f\xC3\xBCr \xCE\xA9mega, \xD0\xA0\xD0\xB0\xD0\xB1 ");
    QTest::newRow("accents") << QString("e") + QChar(0x0301);
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");  // a surrogate pair
  }
  void hugeTextFitsLikeItsBeginning() {
    QFETCH(QString, piece);
    CQtRowRenderer renderer;
    QImage canvas(10, 10, QImage::Format_RGB32);
    QPainter painter(&canvas);
    // One letter first, so that a surrogate pair straddles the cut at the (even) bound.
    const QString huge = "x" + piece.repeated((1 << 20) / int(piece.size()));
    const QString beginning = huge.left(301);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, beginning);
    for (const auto& [font, width] : {std::pair{renderer.NameFont, 250},
                                      {renderer.CategoryFont, 132},
                                      {renderer.NameFont, 41}}) {
      painter.setFont(font);
      const QFontMetrics metrics = painter.fontMetrics();
      const QString fitted = FitTextToWidth(painter, huge, width);
      QCOMPARE(fitted, FitTextToWidth(painter, beginning, width));
      QVERIFY(fitted.endsWith("..."));
      const QString prefix = fitted.chopped(3);
      QVERIFY(huge.startsWith(prefix));
      QVERIFY(metrics.horizontalAdvance(fitted) < width);
      characters.setPosition(int(prefix.size()));
      const int oneMore = int(characters.toNextBoundary());
      // One character more and the dots, measured apart (kerning may join them closer).
      QVERIFY(metrics.horizontalAdvance(huge.left(oneMore)) + metrics.horizontalAdvance("...") >=
              width);
    }
  }

  // A task with a name and a category of megabytes shows the row of their beginnings.
  void hugeNameAndCategoryDrawLikeTheirBeginnings() {
    TestWindow t;
    t.Add("Selected");  // the first task added is the active one
    std::string beginning;
    while (beginning.size() < 400) beginning += "Plan f\xC3\xBCr \xCE\xA9mega \xF0\x9F\x98\x80 ";
    std::string huge = beginning;
    while (huge.size() < (10u << 20)) huge += huge;
    CTask* shortTask = t.Add(beginning, beginning);
    CTask* hugeTask = t.Add(huge, huge);
    QVERIFY(shortTask->Bitmap && hugeTask->Bitmap);
    QCOMPARE(BitmapImage(hugeTask->Bitmap.get()), BitmapImage(shortTask->Bitmap.get()));
    QVERIFY(BitmapImage(hugeTask->Bitmap.get()) != BitmapImage(t.Model.RowBitmap.get()));
  }

  // Bidi controls in a name or a category take no effect in the row: a name behind a
  // right-to-left override draws as the name typed without it, not reversed; the name itself
  // stays as it is.
  void bidiControlsInANameDoNotReorderTheRow() {
    TestWindow t;
    t.Add("Selected");  // the first task added is the active one
    CTask* plain = t.Add("invoice.exe", "Work");
    CTask* spoofed = t.Add("\u202Einvoice.exe\u202C", "\u2067Work\u2069");
    CTask* reversed = t.Add("exe.eciovni", "Work");  // what the override shows
    QCOMPARE(BitmapImage(spoofed->Bitmap.get()), BitmapImage(plain->Bitmap.get()));
    QVERIFY(BitmapImage(spoofed->Bitmap.get()) != BitmapImage(reversed->Bitmap.get()));
    QCOMPARE(spoofed->Name, std::string("\u202Einvoice.exe\u202C"));
  }

  // The isolate around a shown name draws nothing of its own.
  void anIsolateDrawsNothing() {
    CQtRowRenderer renderer;
    const auto drawn = [&](const QString& text) {
      QImage canvas(200, 30, QImage::Format_RGB32);
      canvas.fill(Qt::black);
      QPainter painter(&canvas);
      painter.setFont(renderer.NameFont);
      painter.setPen(Qt::white);
      painter.drawText(QPoint(2, 20), text);
      return canvas;
    };
    const QString name = QStringLiteral("Plan B");
    QCOMPARE(drawn(QChar(0x2068) + name + QChar(0x2069)), drawn(name));
  }

  // A shortened text never ends in part of a character.
  void fitTextKeepsWholeCharacters() {
    CQtRowRenderer renderer;
    QImage canvas(10, 10, QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setFont(renderer.NameFont);
    const QString accent = QString("e") + QChar(0x0301);          // e with a combining acute accent
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 code units
    for (const QString& piece : {accent, emoji}) {
      const QString text = piece.repeated(40);
      for (int width = 20; width < 120; width += 7) {
        const QString prefix = FitTextToWidth(painter, text, width).chopped(3);
        QCOMPARE(prefix.size() % piece.size(), 0);
      }
    }
  }
};

QTEST_MAIN(RenderingTest)
#include "RenderingTest.moc"
