/*
 * Builds the download and job managers and gives MountpointSwitch its view of folder messages as
 * plain numbers.
 */
#include "app/clientmanagers.h"

#include "backup/folders/mountpointmessage.h"
#include "download/jobs/jobmanager.h"
#include "download/mountpointswitch.h"
#include "download/queue/downloadmanager.h"

namespace ClientManagers {

AbstractManager* makeDownloadmanager(int concurrent, qint64 rate, const QString& folder, const Credentials& credentials) {
  return new Downloadmanager(concurrent, rate, folder, credentials);
}

AbstractManager* makeJobmanager(const QString& folder) { return new Jobmanager(folder); }

void installDownloadReader() {
    // Yields the message type as an int, or 0 when the content is null or not a MountpointMessage.
    MountpointSwitch::setReader([](const MessageContent* c) {
      auto* m = dynamic_cast<const MountpointMessage*>(c);
      return m ? int(m->type) : 0;
    });

}

}  // namespace ClientManagers
