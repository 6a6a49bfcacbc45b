#include "PageAddress.h"

#include <QFileInfo>

QUrl StatisticsPageAddress(const QString& page, const QString& dataFile) {
  QUrl address = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
  const QString data = QUrl::fromLocalFile(QFileInfo(dataFile).absoluteFilePath()).toString(QUrl::FullyEncoded);
  // Everything but letters, digits and -._~ is percent-encoded, "+" too: a query reader
  // takes a bare "+" for a space, and "&", "=" or "#" in a path would end the value.
  address.setQuery(QStringLiteral("data=") + QString::fromLatin1(QUrl::toPercentEncoding(data)),
                   QUrl::StrictMode);
  return address;
}
