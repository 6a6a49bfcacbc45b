// An icon drawn from an SVG file at whatever size is asked for, so a tray or a
// menu of any size shows it sharp. Each size is drawn once and kept.
#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <QString>

class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(QString file);

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;

 private:
  QString file_;
  QHash<quint64, QPixmap> drawn_;  // by width and height
};
