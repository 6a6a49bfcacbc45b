#include "viewer/FormCharts.h"

#include <QColor>
#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "SkinArt.h"
#include "forms/SkinButton.h"

namespace {

SkinnedFrame::Design ChartsDesign() {
  SkinnedFrame::Design design;
  design.shape = SkinnedFrame::Shape::Wide;
  design.size = QSize(457, 246);  // until the window is placed over the free area
  design.title = TfrmCharts::tr("Statistics");
  design.stayOnTop = false;
  design.roundedBackground = true;
  return design;
}

}  // namespace

TfrmCharts::TfrmCharts(QWidget* parent) : SkinnedFrame(ChartsDesign(), parent) {
  setWindowTitle(tr("Statistics"));
  UseSkinArt();
  // The frame hides the window on a click of the close button; the viewer then ends.
  connect(imgClose, &SkinImage::Click, this, &TfrmCharts::Closed);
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
  // Until the page paints, the view shows the page's own dark background (stats.css, --page)
  // rather than a white flash.
  Browser->page()->setBackgroundColor(QColor(0x26, 0x2c, 0x35));
  PlaceBrowser();
  Browser->show();
}

void TfrmCharts::OfferToPage(QObject* object) {
  if (!Browser) return;
  // Qt's own client of the channel, from the web channel library's resources.
  QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (client.open(QIODevice::ReadOnly)) {
    QWebEngineScript script;
    script.setName(QStringLiteral("qwebchannel"));
    script.setSourceCode(QString::fromUtf8(client.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    Browser->page()->scripts().insert(script);
  }
  auto* channel = new QWebChannel(Browser->page());
  channel->registerObject(QStringLiteral("horalog"), object);
  Browser->page()->setWebChannel(channel);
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
  if (Browser)
    Browser->setGeometry(0, SkinArt::TitleHeight, width(), height() - SkinArt::TitleHeight);
}
