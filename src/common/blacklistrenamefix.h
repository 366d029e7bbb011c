#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace MFSEvents {

// Remembers one rename for a while and recognises the rename that turns it back.
class BlacklistRenameFix : public QObject {
  Q_OBJECT

 public:
  BlacklistRenameFix(QString renamedFrom, QString renamedTo, int msecs, QObject* parent = nullptr);
  // Whether renaming `from` to `to` undoes the remembered rename (case ignored).
  bool Matches(const QString& from, const QString& to);

 signals:
  // Time is up without a match; the owner deletes the object.
  void killmenow();

 private slots:
  void timeout();

 private:
  QString m_renamedFrom;
  QString m_renamedTo;
  QTimer m_timer;
};

}  // namespace MFSEvents
