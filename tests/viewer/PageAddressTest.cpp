// The page address carries the data file in its query. The page reads it with
// URLSearchParams, which splits at "&", ends the query at "#", takes "+" for a space and
// then decodes percent escapes; the file must come out of that unchanged.
#include <gtest/gtest.h>

#include <QUrl>

#include "PageAddress.h"
#include "QtPrinting.h"

namespace {

// The "data" value as URLSearchParams gives it for the address the engine receives.
QString DataParameterAsThePageReadsIt(const QUrl& address) {
  const QString text = address.toString(QUrl::FullyEncoded);
  const int start = text.indexOf('?');
  if (start < 0) return {};
  const QString query = text.mid(start + 1).section('#', 0, 0);
  for (const QString& pair : query.split('&')) {
    if (!pair.startsWith(QLatin1String("data="))) continue;
    QByteArray value = pair.mid(5).toLatin1();
    value.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
  }
  return {};
}

TEST(PageAddress, TheDataFileSurvivesThePagesQueryReading) {
  const QString folders[] = {
      "/home/ann/.local/share/Horalog",
      "/tmp/with space",
      "/tmp/a+b",       // a bare + would read as a space
      "/tmp/a&data=x",  // would end the value and start another
      "/tmp/a#b",       // would end the query
      "/tmp/100%25",    // already looks encoded
      "/tmp/q?r",
      QString::fromUtf8("/tmp/Zeiterfassung für Jürgen"),
  };
  for (const QString& folder : folders) {
    const QString data = folder + "/Horalog.xml";
    const QUrl address = StatisticsPageAddress("/opt/horalog/stats.html", data);
    EXPECT_EQ(address.toLocalFile(), "/opt/horalog/stats.html") << data.toStdString();
    const QUrl read(DataParameterAsThePageReadsIt(address), QUrl::StrictMode);
    EXPECT_TRUE(read.isValid() && read.isLocalFile()) << data.toStdString();
    EXPECT_EQ(read.toLocalFile(), data) << address.toString(QUrl::FullyEncoded).toStdString();
  }
}

TEST(PageAddress, PageFolderNeedingEncodingStaysAFileAddress) {
  const QString page = QString::fromUtf8("/opt/my tools/horalog #2/stats.html");
  const QUrl address = StatisticsPageAddress(page, "/tmp/Horalog.xml");
  EXPECT_EQ(address.scheme(), "file");
  EXPECT_EQ(address.toLocalFile(), page);
  EXPECT_EQ(DataParameterAsThePageReadsIt(address), "file:///tmp/Horalog.xml");
}

}  // namespace
