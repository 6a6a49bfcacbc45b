#pragma once
// Draws the model's pictures with QImage and QPainter: the skin bitmaps, the rows of the
// tasks shown and the header bar with the run's efficiency gauge.
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>

#include "model/RowRenderer.h"

class QPainter;

// A model picture: a QImage in RGB32, pure green where the window is see-through. The
// image may hold more device pixels than its size (its devicePixelRatio); the model sees
// the size in logical pixels, which its row layout is made of.
class CQtBitmap final : public CBitmap {
 public:
  explicit CQtBitmap(QImage image) : Image(std::move(image)) {}
  int Width() const override { return qRound(Image.deviceIndependentSize().width()); }
  int Height() const override { return qRound(Image.deviceIndependentSize().height()); }

  QImage Image;
};

// The QImage inside a model picture, or a null image when there is none.
const QImage& BitmapImage(const CBitmap* bitmap);

class CQtRowRenderer final : public IRowRenderer {
 public:
  CQtRowRenderer();

  bool LoadSkinBitmaps(CTaskList& list) override;
  std::unique_ptr<CBitmap> CreateRowBitmap(const CTaskList& list) override;
  void DrawRow(const CTask& task, CBitmap& target) override;
  void DrawGauge(CTaskList& list) override;

  // The device pixel ratio of the screen the pictures are shown on; skins loaded and row
  // pictures made from then on hold that many device pixels per logical pixel, with the
  // texts drawn at that resolution. The model knows nothing of screens: the window that
  // shows the pictures sets the ratio, then reloads the skins and remakes the rows.
  void SetDevicePixelRatio(qreal ratio) { Ratio = ratio > 0 ? ratio : 1; }
  qreal DevicePixelRatio() const { return Ratio; }

  // The fonts of the row and the gauge texts.
  QFont CategoryFont, NameFont, TimeFont, ElapsedFont, PercentFont;

 private:
  qreal Ratio = 1;
};

// The text itself when it is narrower than the width with the painter's font, else the
// longest prefix (whole characters) followed by "..." that is narrower; "..." alone
// when no character fits. Of a text of thousands of characters only as many are measured
// as can show in the width, so the time does not grow with the text.
QString FitTextToWidth(const QPainter& canvas, const QString& text, int width);

// A row's time text: hours padded to three places, not wrapped at 24 ("  1:02:03").
QString RowTimeText(uint32_t seconds);
// The gauge's run time: "h:mm:ss" below 100 hours, "h:mm" from then on.
QString GaugeElapsedText(uint32_t seconds);
// The gauge's share of measured work: at least two digits ("07%", "100%").
QString GaugePercentText(uint32_t percent);
