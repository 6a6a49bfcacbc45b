#include "app/QtRowRenderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QVector>
#include <algorithm>
#include <string>

#include "SkinArt.h"
#include "forms/ModelText.h"
#include "forms/WindowFonts.h"
#include "model/ShownText.h"
#include "model/TaskList.h"

namespace {

// Font heights in the negative form (character height without internal leading); the
// text positions below divide them with truncation toward zero, so -11 / 2 is -5.
constexpr int CategoryHeight = -11;
constexpr int NameHeight = -12;
constexpr int TimeHeight = -10;
constexpr int ElapsedHeight = -14;
constexpr int PercentHeight = -12;

const QColor ActiveCategoryColour(255, 208, 65);
const QColor CategoryColour(189, 154, 49);
const QColor ActiveTextColour(255, 245, 212);
const QColor TextColour(195, 188, 163);
const QColor ElapsedColour(242, 190, 80);
const QColor PercentColour(255, 255, 255);

std::unique_ptr<CBitmap> LoadSkin(int resourceId, qreal ratio) {
  const QImage image = SkinArt::Bitmap(resourceId, ratio);
  if (image.isNull()) return nullptr;
  return std::make_unique<CQtBitmap>(image.convertToFormat(QImage::Format_RGB32));
}

// The height of a picture in logical pixels.
int LogicalHeight(const QImage& image) { return qRound(image.deviceIndependentSize().height()); }

// Draws a text whose character cell has its top-left corner at (x, top).
void DrawTextAt(QPainter& painter, int x, int top, const QString& text) {
  painter.drawText(QPoint(x, top + painter.fontMetrics().ascent()), text);
}

// The most UTF-16 code units of a text that FitTextToWidth measures for the width. No
// character of the row fonts is narrower than a pixel, and no character of ordinary text
// takes more than four code units for each pixel of its width (a letter with accents, an
// emoji sequence): the first 4 x width code units are wider than the width, and nothing
// after them can show.
qsizetype FittingBound(int width) { return 4 * qsizetype{std::max(width, 0)} + 16; }

// What a row shows of a user's text in a column of that width: only its beginning, as many
// characters as FittingBound(width), so a long text is converted only as far as it can show,
// as a text of its own (Isolated: no bidi control of it takes effect, and its direction does
// not move the dots that FitTextToWidth may add).
QString ColumnText(const std::string& text, int width) {
  return QString::fromStdString(
      Isolated(ShownBeginning(text, static_cast<size_t>(FittingBound(width)))));
}

// Code-unit length of the first k characters (grapheme clusters) for every k, so that a
// shortened text never ends in part of a character.
QVector<int> CharacterEnds(const QString& text) {
  QVector<int> ends{0};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) ends.push_back(at);
  return ends;
}

}  // namespace

const QImage& BitmapImage(const CBitmap* bitmap) {
  static const QImage none;
  const auto* qt = dynamic_cast<const CQtBitmap*>(bitmap);
  return qt ? qt->Image : none;
}

CQtRowRenderer::CQtRowRenderer() {
  LoadBundledFonts();
  CategoryFont = SkinFont("Tahoma", CategoryHeight, QFont::Bold);
  NameFont = SkinFont("Tahoma", NameHeight, QFont::Normal);
  TimeFont = SkinFont("Tahoma", TimeHeight, QFont::Bold);
  // The gauge asks for "Arial Black" in its regular style; where it is missing the
  // heaviest sans face stands in.
  ElapsedFont = SkinFont("Arial Black", ElapsedHeight, QFont::Black);
  PercentFont = SkinFont("Arial Black", PercentHeight, QFont::Black);
}

bool CQtRowRenderer::LoadSkinBitmaps(CTaskList& list) {
  list.GaugeBackground = LoadSkin(1000, Ratio);
  list.GaugeBitmap = LoadSkin(1000, Ratio);
  list.RowBitmap = LoadSkin(1002, Ratio);
  list.ActiveRowBitmap = LoadSkin(1001, Ratio);
  if (!list.GaugeBackground || !list.GaugeBitmap || !list.RowBitmap || !list.ActiveRowBitmap)
    return false;
  DrawGauge(list);
  return true;
}

std::unique_ptr<CBitmap> CQtRowRenderer::CreateRowBitmap(const CTaskList& list) {
  const QImage& row = BitmapImage(list.RowBitmap.get());
  if (row.isNull()) return nullptr;
  QImage image(row.size(), row.format());
  if (image.isNull()) return nullptr;
  image.setDevicePixelRatio(row.devicePixelRatio());
  image.fill(Qt::black);
  return std::make_unique<CQtBitmap>(std::move(image));
}

void CQtRowRenderer::DrawRow(const CTask& task, CBitmap& target) {
  auto* bitmap = dynamic_cast<CQtBitmap*>(&target);
  if (!bitmap || bitmap->Image.isNull() || !task.Owner) return;
  QImage& image = bitmap->Image;
  const CTaskList& list = *task.Owner;
  const int h = LogicalHeight(image);

  QPainter painter(&image);
  const QImage& background =
      BitmapImage(task.Active ? list.ActiveRowBitmap.get() : list.RowBitmap.get());
  if (!background.isNull()) painter.drawImage(0, 0, background);

  // Category, right-aligned in its column.
  painter.setFont(CategoryFont);
  painter.setPen(task.Active ? ActiveCategoryColour : CategoryColour);
  const int categoryWidth = task.CategoryRight - task.CategoryLeft;
  const QString category =
      FitTextToWidth(painter,
                     task.Category ? ColumnText(task.GetCategoryName(), categoryWidth)
                                   : CategoryShown(CTaskList::GetUnassignedName()),
                     categoryWidth);
  DrawTextAt(painter, task.CategoryRight - painter.fontMetrics().horizontalAdvance(category),
             h / 2 + CategoryHeight / 2 - 2, category);

  // Name, left-aligned in its column.
  painter.setFont(NameFont);
  painter.setPen(task.Active ? ActiveTextColour : TextColour);
  const int nameWidth = task.NameRight - task.NameLeft;
  const QString name = FitTextToWidth(painter, ColumnText(task.Name, nameWidth), nameWidth);
  DrawTextAt(painter, task.NameLeft, h / 2 + NameHeight / 2 - 2, name);

  // This run's time above the total, both right-aligned; a task never measured has none.
  if (task.TotalSeconds() == 0) return;
  painter.setFont(TimeFont);
  const QString run = RowTimeText(task.RunSeconds());
  const QString total = RowTimeText(task.TotalSeconds());
  DrawTextAt(painter, task.TimeRight - painter.fontMetrics().horizontalAdvance(run),
             h / 3 + TimeHeight / 2 - 2, run);
  DrawTextAt(painter, task.TimeRight - painter.fontMetrics().horizontalAdvance(total),
             (2 * h) / 3 + TimeHeight / 2 - 2, total);
}

void CQtRowRenderer::DrawGauge(CTaskList& list) {
  auto* gauge = dynamic_cast<CQtBitmap*>(list.GaugeBitmap.get());
  if (!gauge || gauge->Image.isNull()) return;
  QPainter painter(&gauge->Image);
  const QImage& background = BitmapImage(list.GaugeBackground.get());
  if (!background.isNull()) painter.drawImage(0, 0, background);  // removes the old texts

  painter.setFont(ElapsedFont);
  painter.setPen(ElapsedColour);
  DrawTextAt(painter, 70, LogicalHeight(gauge->Image) + ElapsedHeight - 7,
             GaugeElapsedText(list.RunEfficiency.TotalTime()));

  painter.setFont(PercentFont);
  painter.setPen(PercentColour);
  DrawTextAt(painter, 70, 4, GaugePercentText(list.RunEfficiency.Percent));
}

QString FitTextToWidth(const QPainter& canvas, const QString& whole, int width) {
  const QFontMetrics metrics = canvas.fontMetrics();
  // A text longer than the bound is shortened in any case, and only its beginning is
  // measured; the cut keeps a surrogate pair whole. Its last character may be cut short,
  // but the bisection below never takes the last character.
  qsizetype bound = FittingBound(width);
  const bool cut = whole.size() > bound;
  if (cut && whole[bound - 1].isHighSurrogate()) --bound;
  const QString text = cut ? whole.left(bound) : whole;
  if (!cut && metrics.horizontalAdvance(text) < width) return text;

  const QString dots = QStringLiteral("...");
  const int reduced = width - metrics.horizontalAdvance(dots);
  // Bisection over whole characters for the longest prefix narrower than what is left.
  const QVector<int> ends = CharacterEnds(text);
  int lo = 0, hi = static_cast<int>(ends.size()) - 1;
  for (;;) {
    const int mid = (lo + hi) / 2;
    if (mid == lo) break;
    if (metrics.horizontalAdvance(text.left(ends[mid])) < reduced)
      lo = mid;
    else
      hi = mid;
  }
  // Kerning where the prefix meets the dots can add a pixel; the whole result must stay
  // narrower than the width.
  while (lo > 0 && metrics.horizontalAdvance(text.left(ends[lo]) + dots) >= width) --lo;
  return text.left(ends[lo]) + dots;
}

QString RowTimeText(uint32_t seconds) {
  return QString::asprintf("%3u:%02u:%02u", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

QString GaugeElapsedText(uint32_t seconds) {
  const uint32_t hours = seconds / 3600;
  if (hours < 100)
    return QString::asprintf("%u:%02u:%02u", hours, (seconds / 60) % 60, seconds % 60);
  return QString::asprintf("%u:%02u", hours, (seconds / 60) % 60);
}

QString GaugePercentText(uint32_t percent) { return QString::asprintf("%02u%%", percent); }
