#pragma once

#include <QDebug>
#include <QMetaType>
#include <QPair>
#include <QString>

#include "common/count.h"

// What names a download job everywhere: in jobs.db, in the job manager's signals and messages,
// in the download list and in the wizard.
struct DownloadJobDescription {
  enum DownloadJobType { None = 0, Simple = 1 };

  QString uri;           // what is downloaded, as the download list shows it
  QString name;          // unique per job; also the connection name of its file database
  QString path;          // the local folder the files go into
  QString databasepath;  // the job's file database
  DownloadJobType type = None;
  int maxpathlength = 0;
  int files = 0;
  qint64 bytes = 0;
  // Files of the job that found a local file of their name, newer or not a plain file, and were
  // saved beside it under a conflict name; counted as they arrive.
  int savedBeside = 0;

  static QString toString(DownloadJobType type);
};

QDebug operator<<(QDebug dbg, DownloadJobDescription::DownloadJobType type);

// (completed, total) of a job's progress.
using CountPair = QPair<Count, Count>;

// The jobs folder below a base folder: one trailing "/" dropped, then "/jobs".
QString db_path_from_appdir(QString appdir);

Q_DECLARE_METATYPE(DownloadJobDescription)
Q_DECLARE_METATYPE(CountPair)
