#pragma once

#include <QDebug>
#include <QList>
#include <QSet>
#include <memory>

#include "download/database/downloadjobdatabase.h"
#include "download/jobs/downloadjobdescription.h"
#include "managers/message.h"

// The payload of a Message of type JobManager, read by the download manager: batches of job
// files, aborted jobs, a job's totals and the job manager's availability. It owns all it holds.
class JobmanagerMessage : public MessageContent {
 public:
  enum Type { Invalid = 0, Download = 1, Unavailiable = 2, Availiable = 3, Cancelled = 4, QueueAnnounce = 5 };

  JobmanagerMessage() = default;
  // Takes ownership of the list.
  explicit JobmanagerMessage(QList<DownloadJobDatabase::File>* files);
  JobmanagerMessage(Type type, int id);
  // Keeps copies of both.
  JobmanagerMessage(int queue, const DownloadJobDescription* description, QPair<Count, Count> total);

  bool isValid() const override { return true; }

  Type type() const { return m_type; }
  QList<DownloadJobDatabase::File>* files() const { return m_files.get(); }
  QSet<int>* cancels() const { return m_cancels.get(); }
  int mountpointId() const { return m_mountpoint; }
  CountPair* total() const { return m_total.get(); }
  int queue() const { return m_queue; }
  DownloadJobDescription* downloadjobdescription() const { return m_description.get(); }

  static QString toString(Type type);

 private:
  int m_mountpoint = -1;
  Type m_type = Invalid;
  int m_queue = -2;
  std::unique_ptr<CountPair> m_total;
  std::unique_ptr<QSet<int>> m_cancels;
  std::unique_ptr<DownloadJobDescription> m_description;
  std::unique_ptr<QList<DownloadJobDatabase::File>> m_files;
};

QDebug operator<<(QDebug dbg, JobmanagerMessage::Type type);
