/*
 * Posts a move from the encoded source path, with the target as the value of the "mv" or "mvDir"
 * query item, and then compares the path in the answer with that target. The constructor fixes the
 * paths once, so the request, the check, the log text and a repeated start() use the same ones.
 */
#include "protocol/tasks/movetask.h"

#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "protocol/core/factories.h"
#include "protocol/types/file.h"
#include "protocol/types/folder.h"

namespace Mftp {

MoveTask::MoveTask(ServerPath root, Path from, Path to, bool isFolder, MNetworkAccessManager* manager,
                   QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Normal),
      m_to(std::move(to)),
      m_from(std::move(from)),
      m_isFolder(isFolder) {
  // The user name is read here, so the token store must know it before the task is built.
  const QString user = tokenStore()->username();
  m_targetPath = QLatin1Char('/') + user + m_to.uri(serverPath());
  m_sourcePath = QLatin1Char('/') + user + m_from.uri(serverPath());
  m_encodedSource = treePath(user, m_from.encodedUri(serverPath()));
}

QString MoveTask::toString() const { return QStringLiteral("Move %1 > %2").arg(m_sourcePath, m_targetPath); }

Error MoveTask::start() {
  if (alreadySent()) return Error(Error::AlreadyStarted, QString());
  m_sent = true;
  const QString item = m_isFolder ? QStringLiteral("mvDir") : QStringLiteral("mv");
  return Post(createRequest(m_encodedSource, {{item, m_targetPath}}, true, PathForm::Encoded), QByteArray());
}

void MoveTask::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  const QString returned = m_isFolder ? Folder(reader).fullPath() : File(reader).fullPath();
  // Case counts, so a rename from "a.txt" to "A.txt" passes only if the answer has the new
  // spelling.
  if (returned.compare(m_targetPath, Qt::CaseSensitive) != 0) {
    setError(Error(Error::InvalidState, (m_isFolder ? QStringLiteral("The returned folder-path ")
                                                    : QStringLiteral("The returned file-path ")) +
                                            returned + QStringLiteral(" is not the expected path ") +
                                            m_targetPath));
  }
}

void MoveTask::doretry() {
  NetworkRequest::doretry();
  MLogger::logger(QStringLiteral("MOVET")).trace(QStringLiteral("Retrying %1").arg(toString()));
  // Without this reset start() would return AlreadyStarted and send nothing.
  m_sent = false;
  start();
}

MoveTask* Move(ServerPath root, Path from, Path to, bool isFolder, MNetworkAccessManager* manager) {
  return startTask(new MoveTask(std::move(root), std::move(from), std::move(to), isFolder, manager));
}

}  // namespace Mftp
