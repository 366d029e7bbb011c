#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "backup/folders/mountpoint.h"
#include "managers/message.h"

// The acknowledgements a backup folder's start or stop waits for: the scanner's and the
// server-action manager's. The download manager answers too but is never waited for.
class ManagerAckCounter {
 public:
  explicit ManagerAckCounter(const Mountpoint& mountpoint);

  // Marks the type acknowledged when it is awaited; true once every awaited one is.
  bool complete(Message::Type type);

  qint32 id;
  QString name;
  QHash<Message::Type, bool> acks;
};

inline uint qHash(Message::Type t, uint seed = 0) { return ::qHash(static_cast<int>(t), seed); }
