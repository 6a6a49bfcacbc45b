/*
 * Registers Wine's Tahoma files with Qt's font database once, then builds each skin font from a
 * family, a pixel height and a weight, hinting sans-serif for the family's matching.
 */
#include "forms/WindowFonts.h"

#include <QFile>
#include <QFontDatabase>

void LoadBundledFonts() {
  // Later calls return at once, even when neither file existed on the first call.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (const char* path :
       {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
}

QFont SkinFont(const QString& family, int height, QFont::Weight weight) {
  // A height of -11 and one of 11 both give an 11-pixel size below.
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  // The pixel size is the em height, which is the character height without the
  // internal leading.
  font.setPixelSize(height < 0 ? -height : height);
  font.setWeight(weight);
  return font;
}

QFont TahomaFont(int pixelHeight, bool bold) {
  return SkinFont(QStringLiteral("Tahoma"), pixelHeight, bold ? QFont::Bold : QFont::Normal);
}

QFont TitleFont() { return SkinFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold); }
