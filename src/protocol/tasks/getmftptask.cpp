/*
 * Runs an Mftp::GetTask behind the older task interface: start() launches it, and finished()
 * copies its error or body and then announces completion. m_get is set only while that inner
 * request is pending.
 */
#include "protocol/tasks/getmftptask.h"

#include "protocol/core/factories.h"

namespace MFTP {

GetMFTPTask::GetMFTPTask(QString path, MNetworkAccessManager* manager, QObject* parent)
    : MftpTask(manager, parent), m_path(std::move(path)) {}

GetMFTPTask::~GetMFTPTask() {
  if (m_get) m_get->deleteLater();
}

bool GetMFTPTask::start() {
  if (!sanity())
    return setError(mConfig.isValid() ? QStringLiteral("Invalid networkmanager state")
                                      : QStringLiteral("Invalid config"));
  m_get = Mftp::Get(m_path, manager(), m_query);
  if (m_get->error().type() != Error::NoError) {
    const QString text = m_get->error().errorString();
    m_get->deleteLater();
    m_get = nullptr;
    return setError(text);
  }
  connect(m_get, &Mftp::NetworkRequest::finished, this, &GetMFTPTask::finished);
  return true;
}

void GetMFTPTask::finished(int) {
  // A signal from a request that is no longer current is ignored.
  if (sender() != m_get || !m_get) return;
  m_error = m_get->error();
  if (m_error.type() != Error::NoError) {
    setError(m_error.errorString());
  } else {
    setData(m_get->data());
  }
  // Deletion is deferred because the inner task is still emitting its signal.
  m_get->deleteLater();
  m_get = nullptr;
  postCompleted();
}

}  // namespace MFTP
