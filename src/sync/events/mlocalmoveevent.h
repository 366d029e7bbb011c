#pragma once

#include "common/molvohelpers.h"
#include "sync/events/mabstractevent.h"

namespace MSync {

class MUploadEvent;
using PathPair = Molvo::PathPair;

// Carries a rename or move inside the local sync folder to the server ("mv" / "mvDir") and,
// once the service answers with the item at the expected place, moves its rows along. When
// the rows cannot account for the move, the item is uploaded at its new path instead.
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

 private:
  void prepare();
  void startUpload();
  void requestMove();
  void completed(const QByteArray& body, Error error);
  void finishEvent(const Error& error = Error());

  bool m_success = false;
  MUploadEvent* m_upload = nullptr;
  QString m_from;
  QString m_to;
  QString m_remoteFrom;
  QString m_remoteTo;
  bool m_dir;
};

}  // namespace MSync
