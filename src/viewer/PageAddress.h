#pragma once
// The address the viewer opens: the page as a file URL with the data file in its query,
// stats.html?data=<file URL of the data file>, which the page reads with URLSearchParams.
#include <QString>
#include <QUrl>

QUrl StatisticsPageAddress(const QString& page, const QString& dataFile);
