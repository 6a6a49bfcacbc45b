/*
 * Composes one review picture from the skin art. It builds the main window, its header alone and a
 * task dialog from SkinArt pictures with sample text, and shows a gradient desktop through their
 * pure green pixels. It adds headings and enlarged skin pictures, placed on a grey sheet by
 * Layout, which moves a cursor right cell by cell and wraps to new lines. Compose draws everything
 * on a tall canvas and then crops it below the last drawn row.
 */
#include "ContactSheet.h"

#include <algorithm>

#include <QFile>
#include <QFontDatabase>
#include <QPainter>

#include "SkinArt.h"

namespace {

// Compose's crop counts any pixel of another colour as drawn, so anything painted in exactly this
// grey at the bottom of the sheet would be cut off.
const QColor kSheet(0x8a, 0x8a, 0x8a);
const QColor kLabel(0x20, 0x20, 0x20);
const int kMargin = 24;

// The program draws its texts in Tahoma; Debian ships a compatible face with Wine
// that fontconfig does not index.
QString RowFontFamily() {
  // The lambda runs once, on the first call, through static local initialisation. If both Wine
  // files exist, the bold face is registered last and its family name wins; with neither file
  // present the plain name "Tahoma" is used.
  static const QString family = [] {
    QString found = QStringLiteral("Tahoma");
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
      if (!QFile::exists(QLatin1String(file))) continue;
      // addApplicationFont returns -1 when the file cannot be loaded, which the check below skips.
      const int id = QFontDatabase::addApplicationFont(QLatin1String(file));
      if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        found = QFontDatabase::applicationFontFamilies(id).first();
    }
    return found;
  }();
  return family;
}

QFont Font(const QString& family, int pixels, int weight) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setWeight(QFont::Weight(weight));
  return font;
}

// Text placed by the top of its line, as the program's row drawing does.
void DrawTextAtTop(QPainter& painter, int x, int y, const QString& text) {
  // drawText takes a baseline, so adding the ascent turns a top edge into one: with an ascent of
  // 10, text asked for at y 12 gets baseline 22.
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

void DrawRightAligned(QPainter& painter, int right, int y, const QString& text) {
  // The text ends at the given right edge: an advance of 40 with right 468 starts it at x 428.
  DrawTextAtTop(painter, right - painter.fontMetrics().horizontalAdvance(text), y, text);
}

// Pure green is see-through in the window: show a desktop behind it instead.
QImage ShowThroughKey(const QImage& keyed, const QImage& desktop) {
  // Starts from the desktop cut to the keyed picture's size, then copies over every pixel that is
  // not the transparent key.
  QImage shown =
      desktop.copy(0, 0, keyed.width(), keyed.height()).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < keyed.height(); ++y)
    for (int x = 0; x < keyed.width(); ++x)
      if (keyed.pixel(x, y) != SkinArt::TransparentColor) shown.setPixel(x, y, keyed.pixel(x, y));
  return shown;
}

QImage Desktop(QSize size) {
  QImage desktop(size, QImage::Format_RGB32);
  QPainter painter(&desktop);
  QLinearGradient sky(0, 0, size.width(), size.height());
  sky.setColorAt(0, QColor(0x2d, 0x5a, 0x7a));
  sky.setColorAt(1, QColor(0x9a, 0xb8, 0xc9));
  painter.fillRect(desktop.rect(), sky);
  return desktop;
}

// A null time skips drawing both time and total; Row checks only time.
struct SampleTask {
  const char* time;
  const char* total;
  const char* name;
  const char* category;
  bool active;
};

QImage Row(const SampleTask& task) {
  // Painting goes onto a copy, leaving the bitmap SkinArt returns unchanged; 1001 is used for the
  // active row, 1002 otherwise.
  QImage row = SkinArt::Bitmap(task.active ? 1001 : 1002).copy();
  QPainter painter(&row);
  const QString family = RowFontFamily();
  const QColor text = task.active ? QColor(255, 245, 212) : QColor(195, 188, 163);
  const QColor category = task.active ? QColor(255, 208, 65) : QColor(189, 154, 49);
  painter.setPen(category);
  painter.setFont(Font(family, 11, QFont::Bold));
  // The category ends at 468, two pixels left of the edit picture drawn at 470.
  DrawRightAligned(painter, 468, 13, QLatin1String(task.category));
  painter.setPen(text);
  painter.setFont(Font(family, 12, QFont::Normal));
  DrawTextAtTop(painter, 78, 12, QLatin1String(task.name));
  if (task.time) {
    painter.setFont(Font(family, 10, QFont::Bold));
    DrawRightAligned(painter, 70, 6, QLatin1String(task.time));
    DrawRightAligned(painter, 70, 20, QLatin1String(task.total));
  }
  // Index 3 picks the active look from both the Edit and Delete lists, 0 the normal one.
  const int look = task.active ? 3 : 0;
  painter.drawImage(470, 0, SkinArt::Images(SkinArt::ImageList::Edit)[look]);
  painter.drawImage(513, 0, SkinArt::Images(SkinArt::ImageList::Delete)[look]);
  return row;
}

QImage Header() {
  QImage header = SkinArt::Bitmap(1000).copy();
  QPainter painter(&header);
  painter.setFont(Font(QStringLiteral("Arial Black"), 14, QFont::Black));
  painter.setPen(QColor(242, 190, 80));
  DrawTextAtTop(painter, 70, 20, QStringLiteral("2:47:13"));
  painter.setFont(Font(QStringLiteral("Arial Black"), 12, QFont::Black));
  painter.setPen(Qt::white);
  DrawTextAtTop(painter, 70, 4, QStringLiteral("68%"));
  painter.drawImage(0, 0, SkinArt::EfficiencyPicture());
  const QVector<QImage> buttons = SkinArt::Images(SkinArt::ImageList::Buttons);
  // add, start/stop, options, charts, hide: one shown in hover, one pressed
  painter.drawImage(190, 0, buttons[9]);
  // Buttons sit 68 pixels apart: 190, 258, 326, 394, 462.
  painter.drawImage(258, 0, buttons[6]);
  painter.drawImage(326, 0, buttons[13]);
  painter.drawImage(394, 0, buttons[15]);
  painter.drawImage(462, 0, buttons[0]);
  return header;
}

QImage ScrollBar(int thumbTop) {
  QImage bar = SkinArt::Bitmap(1003).copy();
  QPainter painter(&bar);
  painter.drawImage(0, 0, SkinArt::Bitmap(1005));
  painter.drawImage(0, 246 - 20, SkinArt::Bitmap(1007));
  // The thumb is drawn last so it lies over the track and both end pieces.
  painter.drawImage(0, thumbTop, SkinArt::Bitmap(1011));
  return bar;
}

QImage MainWindow() {
  // 558 is 538 for the rows plus the scroll bar at x 538; 287 is the 41-pixel header plus six
  // 41-pixel rows.
  QImage window(558, 287, QImage::Format_RGB32);
  // Filling with the key colour lets any area no picture covers show the desktop later.
  window.fill(SkinArt::TransparentColor);
  QPainter painter(&window);
  painter.drawImage(0, 0, Header());
  const SampleTask tasks[] = {
      {"  0:12:40", "  14:02:51", "Quarterly report for the board", "Office", false},
      {"  2:34:33", " 127:45:10", "Horalog: tray icon and hot key", "Programming", true},
      {nullptr, nullptr, "Read the new standard draft", "(unassigned)", false},
      {"  0:00:00", "   3:15:00", "Answer mail", "Office", false},
      {"  0:00:00", "   0:48:22",
       "Garden: a very long task name that surely cannot fit in its column", "Home", false},
      {"  0:00:00", "  41:06:09", "Spanish lessons", "Learning", false},
  };
  // Rows land at y 41, 82, ..., 246, so the last ends exactly at 287.
  for (int i = 0; i < 6; ++i) painter.drawImage(0, 41 + 41 * i, Row(tasks[i]));
  painter.drawImage(538, 41, ScrollBar(56));
  painter.end();
  return window;
}

QImage Dialog() {
  QImage dialog(538, 192, QImage::Format_RGB32);
  dialog.fill(SkinArt::TransparentColor);
  QPainter painter(&dialog);
  painter.drawImage(0, 0, SkinArt::Bitmap(1014));
  painter.drawImage(0, 42, SkinArt::Bitmap(1013));
  // The title bar's key pixels stay see-through; the close button is drawn over it.
  QImage close = SkinArt::Images(SkinArt::ImageList::Main)[0];
  // 464 is also where DrawAll crops the title bar for the close-button cells, so both show the
  // same spot.
  painter.drawImage(464, 0, close);
  const QString family = RowFontFamily();
  painter.setFont(Font(family, 16, QFont::Bold));
  painter.setPen(Qt::white);
  DrawTextAtTop(painter, 40, 10, QStringLiteral("New task"));
  painter.setFont(Font(family, 11, QFont::Bold));
  painter.setPen(QColor(255, 245, 212));
  const char* labels[] = {"Name:", "Category:", "Priority:", "Description:"};
  // Labels are 25 pixels apart from y 58; each black field starts 4 pixels higher, and the fourth,
  // for the description, is 56 high instead of 21.
  for (int i = 0; i < 4; ++i) {
    DrawRightAligned(painter, 98, 58 + 25 * i, QLatin1String(labels[i]));
    painter.fillRect(105, 54 + 25 * i, 334, i == 3 ? 56 : 21, Qt::black);
  }
  DrawTextAtTop(painter, 110, 58, QStringLiteral("Horalog: tray icon and hot key"));
  painter.fillRect(445, 162, 85, 22, QColor(0x1b, 0x20, 0x25));
  painter.setPen(Qt::white);
  DrawTextAtTop(painter, 472, 166, QStringLiteral("Save"));
  return dialog;
}

// Places pictures left to right, wrapping to a new line, each under its label.
class Layout {
 public:
  // Place measures labels with the painter's current font, so this label font must stay set;
  // Heading changes it only between save and restore.
  explicit Layout(QPainter& painter, int width) : painter_(painter), width_(width) {
    painter_.setFont(Font(QStringLiteral("DejaVu Sans"), 12, QFont::Normal));
  }

  void Heading(const QString& text) {
    NewLine();
    painter_.save();
    painter_.setFont(Font(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
    painter_.setPen(kLabel);
    painter_.drawText(kMargin, y_ + 18, text);
    painter_.restore();
    // A heading takes 30 pixels, and the first cell of the next line starts below it.
    y_ += 30;
  }

  void Place(const QImage& image, int scale, const QString& label) {
    const QSize size = image.size() * scale;
    const int labelWidth = painter_.fontMetrics().horizontalAdvance(label);
    const int cellWidth = qMax(size.width(), labelWidth);
    // A line wraps only if it already holds a cell, so a cell wider than the sheet still gets
    // placed. With width 1248, x 1000 and a 300-wide cell, 1300 > 1224 starts a new line.
    if (x_ + cellWidth > width_ - kMargin && x_ > kMargin) NewLine();
    painter_.setPen(kLabel);
    // The label's baseline is 13 below the line top; the picture starts 18 below it.
    painter_.drawText(x_, y_ + 13, label);
    painter_.drawImage(QRect(QPoint(x_, y_ + 18), size), image);
    x_ += cellWidth + 18;
    // The line height is the tallest picture so far plus 18 above it and 14 of gap below.
    lineHeight_ = qMax(lineHeight_, size.height() + 18 + 14);
  }

  void NewLine() {
    // At the line start nothing is added, so a heading placed straight after a NewLine does not
    // leave an empty line.
    if (x_ == kMargin) return;
    x_ = kMargin;
    y_ += lineHeight_;
    lineHeight_ = 0;
  }

  // Bottom includes the tallest cell of the line still open.
  int Bottom() const { return y_ + lineHeight_; }

 private:
  QPainter& painter_;
  int width_;
  int x_ = kMargin;
  int y_ = kMargin;
  int lineHeight_ = 0;
};

void DrawAll(QPainter& painter, int width) {
  Layout layout(painter, width);
  // Sized to the main window; the header reuses it, while the dialog gets its own 538 by 192
  // desktop.
  const QImage desktop = Desktop(QSize(558, 287));

  layout.Heading(
      QStringLiteral("Main window with six tasks, the second one active (actual size and 2x)"));
  const QImage window = ShowThroughKey(MainWindow(), desktop);
  layout.Place(window, 1, QStringLiteral("1x"));
  layout.Place(window, 2, QStringLiteral("2x"));

  layout.Heading(QStringLiteral("Only the header (no tasks) and a dialog"));
  layout.Place(ShowThroughKey(Header(), desktop), 2, QStringLiteral("header alone, 2x"));
  layout.Place(ShowThroughKey(Dialog(), Desktop(QSize(538, 192))), 1,
               QStringLiteral("task editor"));

  layout.Heading(QStringLiteral("Skin bitmaps, 2x (pure green = see-through)"));
  for (int id : {1000, 1001, 1002, 1014}) layout.Place(SkinArt::Bitmap(id), 2, QString::number(id));
  layout.Place(SkinArt::Bitmap(1013), 1, QStringLiteral("1013 (1x)"));
  layout.Place(SkinArt::EfficiencyPicture(), 6, QStringLiteral("imgEfficiency, 6x"));

  layout.Heading(QStringLiteral("Scroll bar parts 1003 to 1012, 4x"));
  for (int id = 1003; id <= 1012; ++id)
    layout.Place(SkinArt::Bitmap(id), id == 1003 ? 2 : 4, QString::number(id));

  layout.Heading(QStringLiteral(
      "ilButtons, 3x (hide, start, stop, add, options, charts; normal, hover, pressed)"));
  const QVector<QImage> buttons = SkinArt::Images(SkinArt::ImageList::Buttons);
  for (int i = 0; i < buttons.size(); ++i) layout.Place(buttons[i], 3, QString::number(i));

  layout.Heading(QStringLiteral("ilEdit, ilDelete on their rows, 3x; ilMain on the title bar, 3x"));
  const QVector<QImage> edit = SkinArt::Images(SkinArt::ImageList::Edit);
  const QVector<QImage> remove = SkinArt::Images(SkinArt::ImageList::Delete);
  for (int i = 0; i < 6; ++i) {
    // Each cell is cut from x 466, 72 wide, so edit at 4 and delete at 47 land at 470 and 513 as
    // in Row. Looks 0 to 2 go on the normal row, 3 to 5 on the active row.
    QImage cell = SkinArt::Bitmap(i < 3 ? 1002 : 1001).copy(466, 0, 72, 41);
    QPainter onRow(&cell);
    onRow.drawImage(4, 0, edit[i]);
    onRow.drawImage(47, 0, remove[i]);
    layout.Place(cell, 3, QStringLiteral("edit/delete %1").arg(i));
  }
  for (int i = 0; i < 3; ++i) {
    QImage cell = SkinArt::Bitmap(1014).copy(464, 0, 61, 42);
    QPainter onTitle(&cell);
    onTitle.drawImage(0, 0, SkinArt::Images(SkinArt::ImageList::Main)[i]);
    layout.Place(cell, 3, QStringLiteral("close %1").arg(i));
  }

  layout.Heading(QStringLiteral(
      "Tray icons (16, 22, 32, 48 px and the 16 px list at 6x) and the program icon"));
  const QVector<QImage> icons = SkinArt::Images(SkinArt::ImageList::Icon);
  for (int i = 0; i < 3; ++i) {
    for (int side : {16, 22, 32, 48})
      layout.Place(SkinArt::TrayIcon(i).pixmap(side, side).toImage(), 1, QString::number(side));
    layout.Place(icons[i], 6, QStringLiteral("ilIcon %1").arg(i));
  }
  for (int side : {16, 24, 32, 48, 64, 128})
    layout.Place(SkinArt::ProgramIcon().pixmap(side, side).toImage(), 1, QString::number(side));
  layout.NewLine();
}

}  // namespace

namespace ContactSheet {

QImage Compose() {
  // 1200 plus a 24-pixel margin on each side: 1248.
  const int width = 1200 + 2 * kMargin;
  // Draw on a canvas tall enough for everything, then crop below the last picture.
  QImage sheet(width, 4000, QImage::Format_RGB32);
  sheet.fill(kSheet);
  {
    QPainter painter(&sheet);
    DrawAll(painter, width);
  }
  // The full 4000 rows are kept if no row below row 0 holds a drawn pixel.
  int height = sheet.height();
  // The scan runs upward from the bottom and stops at the first row holding any non-grey pixel.
  for (int y = sheet.height() - 1; y > 0; --y) {
    // Format_RGB32 stores one 32-bit QRgb per pixel, with alpha always 0xff, so each row compares
    // directly against kSheet.rgb().
    const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
    if (std::any_of(line, line + width, [](QRgb pixel) { return pixel != kSheet.rgb(); })) {
      // The margin is kept below the content: a last drawn row at y 1500 gives a height of 1525,
      // capped at the canvas height.
      height = qMin(sheet.height(), y + 1 + kMargin);
      break;
    }
  }
  return sheet.copy(0, 0, width, height);
}

}  // namespace ContactSheet
