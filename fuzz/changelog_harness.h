#pragma once

// The change-log reader of download jobs, fed without network in pieces of random sizes. What
// it accepts must be the same however the answer is cut, and every job file it lets through
// must have a relative path that stays inside the job's folder.

#include <QByteArray>
#include <QList>
#include <QString>

#include "download/jobs/jobpaths.h"
#include "download/parser/changelogentry.h"
#include "download/parser/changelogreader.h"

namespace MolvoFuzz {

// The relative paths accepted from an answer, the answer handed over in pieces whose sizes
// come from `seed` (0: whole). Empty string entries mark a broken confinement. `complete` tells
// whether the reader took the answer whole: the download parser refuses the folder otherwise,
// whatever entries came before the break.
inline QStringList changeLogAccepted(const QByteArray& answer, quint32 seed, bool* complete = nullptr) {
  const QString root = QStringLiteral("/tester/laptop/Docs");
  QStringList accepted;
  MDownload::ChangeLogReader reader([&](const MDownload::ChangeLogFile& entry) {
    QString why;
    const auto file = MDownload::ChangeLogEntry::toSyncFile(entry, QStringLiteral("tester"), &why);
    if (!file) return;
    const auto job = MDownload::ChangeLogEntry::toJobFile(*file, root, &why);
    if (!job) return;
    const bool confined = JobPaths::isCleanRelative(job->relativeuri) &&
                          !JobPaths::confinedPath(QStringLiteral("/nonexistent/target"), job->relativeuri).isEmpty();
    accepted << (confined ? job->relativeuri : QString());
  });
  int at = 0;
  quint32 state = seed;
  while (at < answer.size()) {
    int n = answer.size() - at;
    if (seed != 0) {
      state = state * 1103515245u + 12345u;
      n = qMin(n, int(1 + (state >> 16) % 64));
    }
    reader.addData(answer.mid(at, n));
    at += n;
  }
  reader.finish();
  if (complete) *complete = reader.complete();
  return accepted;
}

inline bool changeLog(const QByteArray& data) {
  if (data.isEmpty()) return true;
  const quint32 seed = quint8(data.at(0)) + 1u;
  const QByteArray answer = data.mid(1);
  bool wholeComplete = false, cutComplete = false;
  const QStringList whole = changeLogAccepted(answer, 0, &wholeComplete);
  const QStringList cut = changeLogAccepted(answer, seed, &cutComplete);
  // Nothing that reaches a job may leave its folder, however the answer ends.
  if (whole.contains(QString()) || cut.contains(QString())) return false;
  // Read whole both ways, an answer gives the same files. Bytes that break the XML may be seen
  // at once when they come in the same piece as the start and only after the root closed when
  // they come later, so one way may refuse what the other read to its end; the parser refuses
  // a folder whose answer was not read whole, so no partial job follows from either.
  return !(wholeComplete && cutComplete) || cut == whole;
}

}  // namespace MolvoFuzz
