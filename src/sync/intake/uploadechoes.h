#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "server/push/mnotification.h"

namespace MSync {

// What the account announces of this client's own uploads. The service announces every new
// revision of a file to every device of the account, the uploading one too, with its number
// and MD5, in the order it stored them; the upload's own answer does not say which revision it
// became. From the start of an upload of a path (or from a change announced while it waits in
// the queue) until the announcement of it has come, the new revisions announced for that path
// are held here, so that none is applied over the upload and none is lost. Once the upload's own announcement is known (by its MD5):
// - a revision another device stored before it was covered by this upload, which never took it
//   in: it is kept beside the file (`covered`);
// - one stored after it is a newer change of the account, applied as usual (`later`);
// - a move of the path, or of a folder above it, announced while the upload was on its way
//   means that it landed at the old place after the move (`moveFrom`, `moveTo`); one started
//   after the announcement runs after the move here, and goes where it was sent;
// - a delete of the path, or of a folder above it, announced before it means that the upload
//   made the file (and its folders) again after the delete (`afterDelete`).
// An announcement that does not come within the lifetime lets go of what it held; when a move
// of the path had been announced meanwhile, the lapsed upload's MD5 and the move go with it, so
// that the account itself is asked whether the upload landed at the old place. Sync thread only.
class UploadEchoes {
 public:
  struct Outcome {
    QString remote;  // the path the upload went to
    QString md5;
    bool own = false;   // the upload's own announcement is known (else `md5` and `moveFrom` say
                        // only what lapsed: an upload whose announcement never came, and a move)
    int revision = 0;   // the revision it became, 0 when the announcement named none
    MNote::MNotification echo;  // the announcement itself
    bool afterDelete = false;
    QString moveFrom;   // a move announced before it took the path from here
    QString moveTo;     // to here
    QList<MNote::MNotification> covered;
    QList<MNote::MNotification> later;
  };

  static constexpr qint64 LifetimeMs = 30000;

  UploadEchoes();

  // An upload of `remote` (a remote path as the announcements give it) is handed to the engine.
  void started(const QString& remote);
  // One is queued and still to start: what is announced of the path from now on waits for it.
  void awaitStart(const QString& remote);
  // Its answer: `md5` is what was sent, empty when none of it can have reached the account (an
  // upload stopped with all its bytes on their way may have landed: it passes its MD5).
  Outcome answered(const QString& remote, const QString& md5);
  // A pushed change. True when it is held here or was an upload's own announcement; `out` then
  // says what is decided now.
  bool take(const MNote::MNotification& note, Outcome* out);
  // Uploads whose announcement did not come in time: what each held goes on.
  QList<Outcome> expire();
  bool isEmpty() const { return m_entries.isEmpty(); }

  // Milliseconds of a monotonic clock; tests replace it.
  void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

 private:
  // A held change, with what had been announced of the path's place when it came.
  struct Held {
    MNote::MNotification note;
    QString moveFrom;
    QString moveTo;
    bool deleted = false;
  };
  struct Entry {
    int running = 0;
    bool awaited = false;  // an upload of the path is queued and has not started yet
    QStringList answered;  // MD5s of uploads answered whose announcement is still to come
    QList<Held> held;
    QString moveFrom;
    QString moveTo;
    // The uploads on their way when the move was announced: only they can have landed at the old
    // place. One started later was sent after the move was carried out here, to a folder made
    // there anew, and lands where it was sent.
    int movedRunning = 0;
    QStringList movedMd5s;
    bool deleted = false;
    qint64 touched = 0;
  };
  // The upload of `md5` is announced by `echo`, heard when the path's place was as `place`
  // says: what it covered is taken out of the held changes.
  Outcome decide(const QString& remote, Entry& entry, const QString& md5, const Held& echo);
  // Whether the upload of `md5` was on its way when the entry's move was announced.
  static bool onItsWayAtTheMove(const Entry& entry, const QString& md5);
  // Lets go of the entry when nothing of it is still on its way.
  void release(const QString& remote, Entry& entry, Outcome* out);
  qint64 now() const;

  QHash<QString, Entry> m_entries;
  std::function<qint64()> m_clock;
  QElapsedTimer m_since;
};

}  // namespace MSync
