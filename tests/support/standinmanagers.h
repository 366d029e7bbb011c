#pragma once

#include <QList>
#include <QSet>

#include "backup/folders/mountpointmessage.h"
#include "managers/publishsubscribe.h"

namespace MolvoTest {

// A manager that answers the backup-folder manager's messages the way a real one does: later,
// from the event loop, one answer per folder. `silent` withholds its answers.
class StandInManager : public PublishSubscribe {
  Q_OBJECT

 public:
  enum Kind { Scanner, Network, Downloader };

  explicit StandInManager(Kind kind, QObject* parent = nullptr);

  bool silent = false;
  // The types of every MountpointMessage received, in order.
  QList<MountpointMessage::Type> received;
  // Folders created and deleted on the "service" (network stand-in only).
  QList<int> created;
  QList<int> deletedOnService;

 protected:
  void processMessages() override;

 private:
  void answer(int id, bool start);
  void publishLater(Message::Type type, MessageContent* content);

  Kind m_kind;
};

}  // namespace MolvoTest
