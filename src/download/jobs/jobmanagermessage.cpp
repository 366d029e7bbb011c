/*
 * Builds the job manager's message contents and gives their types readable names. Each constructor
 * fills just the fields of its own kind and leaves the others at their defaults, so a pointer may
 * be null and readers must go by type() first.
 */
#include "download/jobs/jobmanagermessage.h"

JobmanagerMessage::JobmanagerMessage(QList<DownloadJobDatabase::File>* files) : m_type(Download), m_files(files) {}

// Jobmanager passes a job id with Cancelled and its availability id otherwise; both are read back
// through mountpointId().
JobmanagerMessage::JobmanagerMessage(Type type, int id) : m_mountpoint(id), m_type(type) {}

JobmanagerMessage::JobmanagerMessage(int queue, const DownloadJobDescription* description, QPair<Count, Count> total)
    : m_type(QueueAnnounce),
      m_queue(queue),
      m_total(std::make_unique<CountPair>(total)),
      m_description(description ? std::make_unique<DownloadJobDescription>(*description) : nullptr) {}

QString JobmanagerMessage::toString(Type type) {
  switch (type) {
    case Download: return QStringLiteral("JobmanagerMessage::Download");
    case Unavailiable: return QStringLiteral("JobmanagerMessage::Unavailiable");
    case Availiable: return QStringLiteral("JobmanagerMessage::Availiable");
    case Cancelled: return QStringLiteral("JobmanagerMessage::Cancelled");
    case QueueAnnounce: return QStringLiteral("JobmanagerMessage::QueueAnnounce");
    default: return QStringLiteral("JobmanagerMessage::Invalid");
  }
}

QDebug operator<<(QDebug dbg, JobmanagerMessage::Type type) {
  dbg << JobmanagerMessage::toString(type);
  return dbg;
}
