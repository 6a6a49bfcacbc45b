#include "FormCharts.h"

#include <QLabel>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "SkinArt.h"
#include "SkinImage.h"

namespace {

// The title text starts here; the title bar's picture left of it (its clock mark) keeps
// its own size.
constexpr int TitleTextLeft = 40;
constexpr int EndCapWidth = 10;

SkinnedFrame::Design ChartsDesign() {
  SkinnedFrame::Design design;
  design.shape = SkinnedFrame::Shape::Wide;
  design.size = QSize(457, 246);  // until the window is placed over the free area
  design.title = QStringLiteral("Statistics");
  design.stayOnTop = false;
  design.roundedBackground = true;
  return design;
}

}  // namespace

TfrmCharts::TfrmCharts(QWidget* parent) : SkinnedFrame(ChartsDesign(), parent) {
  setWindowTitle(QStringLiteral("Statistics"));
  const QImage title = SkinArt::Bitmap(1014);
  SetSkin(title, SkinArt::Bitmap(1013));
  KeepTitleMarkUnstretched(title);
  // The frame hides the window on a click of the close button; the viewer then ends.
  connect(imgClose, &SkinImage::Click, this, &TfrmCharts::Closed);
}

void TfrmCharts::KeepTitleMarkUnstretched(const QImage& title) {
  // The frame stretches the title bar's middle piece over the window's width, which would
  // widen the clock mark in it into an oval running under the title text. The stretched
  // piece starts after the mark instead (where the frame's piece ends: two cap widths
  // before the right edge), and the mark lies in front of it at its own size.
  imgBorder->SetPicture(title.copy(TitleTextLeft, 0, title.width() - TitleTextLeft - 2 * EndCapWidth, TitleHeight));
  imgTitleMark = new SkinImage(this);
  imgTitleMark->SetPicture(title.copy(EndCapWidth, 0, TitleTextLeft - EndCapWidth, TitleHeight));
  imgTitleMark->setGeometry(EndCapWidth, 0, TitleTextLeft - EndCapWidth, TitleHeight);
  imgTitleMark->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgTitleMark->stackUnder(lblDescription);
}

void TfrmCharts::RecreateBrowser() {
  delete Browser;
  Browser = nullptr;
  Browser = new QWebEngineView(this);
  // The page is the whole interface: no context menu on a right click. The view has no
  // border, menus or toolbars of its own, and shows scroll bars only when the page needs them.
  Browser->setContextMenuPolicy(Qt::NoContextMenu);
  // The page reads the data file, which lies beside it or elsewhere on this computer.
  Browser->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  Browser->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, true);
  PlaceBrowser();
  Browser->show();
}

void TfrmCharts::Navigate(const QUrl& address) {
  if (Browser) Browser->load(address);
}

void TfrmCharts::PlaceWindow(const QRect& geometry) {
  setGeometry(geometry);
  PlaceBrowser();
}

void TfrmCharts::resizeEvent(QResizeEvent* event) {
  SkinnedFrame::resizeEvent(event);
  PlaceBrowser();
}

void TfrmCharts::PlaceBrowser() {
  if (Browser) Browser->setGeometry(0, TitleHeight, width(), height() - TitleHeight);
}
