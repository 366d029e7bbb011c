#pragma once

#include "common/molvohelpers.h"
#include "sync/events/mabstractevent.h"

namespace MSync {

class MUploadEvent;
class MLocalDeleteEvent;
using PathPair = Molvo::PathPair;

// Carries a rename or move inside the local sync folder to the server ("mv" / "mvDir") and,
// once the service answers with the item at the expected place, moves its rows along. When
// the rows cannot account for the move, the item is uploaded at its new path instead.
//
// A file moved onto another synced file replaces it: the moved content goes up as a new revision
// of the target (the old one stays a revision), and only then is the source deleted on the
// server, where the delete itself refuses a source that changed there meanwhile. A target whose
// row is not settled (a local change not yet uploaded, a download under way) is not replaced
// here: the event fails and the full state check settles it under the conflict rules.
class MLocalMoveEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  MLocalMoveEvent(const QString& from, const QString& to, bool isDir);
  ~MLocalMoveEvent() override;

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override { return QStringLiteral("Local Move %1 >> %2").arg(m_from, m_to); }
  bool validateEvent() override { return true; }
  bool isLocal() const override { return true; }
  // `path` is the destination (letter case ignored), the source, or lies below either.
  bool pathIsActive(const QString& path) const override;
  bool addRenameHint(const QString& oldpath, const QString& newpath) override;
  MolvoCommon::MUuid lastUuid() const override { return MolvoCommon::MUuid(); }
  bool wasSuccess() const override { return outcome(m_success); }

  QString FromPath() const { return m_from; }
  QString ToPath() const { return m_to; }
  QString from() const { return m_from; }
  QString to() const { return m_to; }
  bool isDir() const { return m_dir; }
  PathPair pathPair() const { return {m_from, m_to}; }
  bool Matches(const PathPair& pair) const;
  // The other move lies inside this one, on both sides.
  bool covers(const QString& otherFrom, const QString& otherTo) const;
  // This move lies inside the other one, on both sides.
  bool iscoveredby(const QString& otherFrom, const QString& otherTo) const;

 private slots:
  void startMoving();
  void uploadEventCompleted();
  void deleteEventCompleted();

 private:
  void prepare();
  void startUpload(bool force = false);
  void requestMove();
  void completed(const QByteArray& body, Error error);
  void finishEvent(const Error& error = Error());

  bool m_success = false;
  MUploadEvent* m_upload = nullptr;
  // Replacing a synced target: the source's remote delete, run once the upload succeeded.
  MLocalDeleteEvent* m_delete = nullptr;
  bool m_replace = false;
  QString m_from;
  QString m_to;
  QString m_remoteFrom;
  QString m_remoteTo;
  bool m_dir;
};

}  // namespace MSync
