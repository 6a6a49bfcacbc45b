#pragma once
// The fonts of the skinned windows and of the row and gauge texts. "Tahoma" comes from
// Wine's compatible face when it is installed, else the nearest sans face stands in;
// "Arial Black" is asked for as the heaviest sans face there is.
#include <QFont>

// Makes the Tahoma face in /usr/share/wine/fonts known to the application (fontconfig
// does not search that folder). Does nothing after the first call or without the files.
// Needs the application object.
void LoadBundledFonts();

// A font of the family with a height given in the usual negative form: -11 is a
// character height of 11 pixels without internal leading.
QFont SkinFont(const QString& family, int height, QFont::Weight weight);

// Tahoma at a character height in pixels, the way the windows give their sizes.
QFont TahomaFont(int pixelHeight, bool bold);

// The frame titles' face: bold at 16 pixels. Wine's Tahoma Bold draws no heavier than its
// regular face at that size, so the titles take DejaVu Sans Bold (any bold sans face
// where it is missing).
QFont TitleFont();
