#pragma once

#include <QMetaType>
#include <QString>

// The row of one download in the window's download list, as the download manager reports it.
// Kept with its sender so that the download library needs nothing of the user interface.
namespace DownloadModelItem {
struct Data {
  enum State { New = 0, Downloading = 2 };
  qint64 identifier = -1;
  qint64 total = 0;
  qint64 received = 0;
  int state = New;
  QString filename;
  QString remotepath;
  QString localpath;
};
}  // namespace DownloadModelItem

Q_DECLARE_METATYPE(DownloadModelItem::Data)
