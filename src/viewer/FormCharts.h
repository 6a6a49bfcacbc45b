#pragma once
// The statistics window: the skinned wide frame with the title "Statistics", and below its
// title bar a web view that shows the statistics page. It lives in the viewer process, so
// the tray program never loads the web engine; its close button ends that process.
#include <QUrl>

#include "forms/SkinnedFrame.h"

class QWebEngineView;

class TfrmCharts : public SkinnedFrame {
  Q_OBJECT
 public:
  explicit TfrmCharts(QWidget* parent = nullptr);

  // Replaces the web view with a fresh one: the previous view is deleted before the next
  // one is made. The new view shows nothing until Navigate.
  void RecreateBrowser();
  void Navigate(const QUrl& address);
  // Offers the object to the pages the view shows, as `horalog` on a web channel (Qt's
  // qwebchannel.js runs before each page's own scripts). Call after RecreateBrowser and
  // before Navigate; the object must outlive the view.
  void OfferToPage(QObject* object);
  // Covers the rectangle (the screen's free area); the view fills it below the title bar.
  void PlaceWindow(const QRect& geometry);

  QWebEngineView* Browser = nullptr;

 signals:
  // The close button was pressed: the window is hidden and the viewer should end.
  void Closed();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceBrowser();
};
