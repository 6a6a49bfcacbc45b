#pragma once
// The windows write in Tahoma. The program makes Wine's compatible face known at
// start-up; without it the nearest sans face stands in.
#include <QFont>

// Tahoma at a character height in pixels, the way the windows give their sizes.
QFont TahomaFont(int pixelHeight, bool bold);
