// One picture that shows all of the program's artwork for review: the main window
// and a dialog composed as the program will show them, then every picture enlarged.
#pragma once

#include <QImage>

namespace ContactSheet {

QImage Compose();

}  // namespace ContactSheet
