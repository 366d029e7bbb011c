#include "protocol/transfer/smalldownload.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QNetworkRequest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/curlreply.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "platform/ownfile.h"
#include "protocol/core/networkrequest.h"
#include "protocol/core/tokenhandle.h"

namespace Mftp {

namespace {
MLogger::Logger log() { return MLogger::logger("MFTPR"); }
}  // namespace

SmallDownload::SmallDownload(QString address, FileMetaData metadata, int flags, MNetworkAccessManager* network,
                             std::shared_ptr<TokenHandle> tokens, Ended ended)
    : m_address(std::move(address)),
      m_metadata(std::move(metadata)),
      m_flags(flags),
      m_network(network),
      m_tokens(std::move(tokens)),
      m_ended(std::move(ended)) {}

SmallDownload::~SmallDownload() {
  m_alive.reset();
  if (m_fetch && m_network) m_network->cancel(m_fetch);
  m_fetch = nullptr;
  if (!(m_verified && m_kept)) discard();
  m_file.close();
}

bool SmallDownload::start() {
  if (m_metadata.size < 0 || m_metadata.size > MaxSize || !m_network || !m_tokens || m_address.isEmpty()) return false;
  if (!DownloadTask::createPartial(m_metadata.localpath, m_metadata.size, &m_file)) return false;
  m_alive = std::make_shared<char>();
  const std::weak_ptr<char> alive = m_alive;
  // Only a token at hand: one that must be asked for goes the full way, which waits for it.
  const bool atHand = m_tokens->get([this, alive](const TokenAnswer& answer) {
    if (alive.lock()) tokenArrived(answer);
  });
  if (!atHand) {
    m_alive.reset();
    discard();
    m_file.close();
    return false;
  }
  return true;
}

void SmallDownload::tokenArrived(const TokenAnswer& answer) {
  if (!answer.success) {
    end(End::HandOver);
    return;
  }
  const QHash<QString, QString> query{{QStringLiteral("mode"), QStringLiteral("bin")},
                                      {QStringLiteral("revision"), QString::number(m_metadata.revision)}};
  const QUrl url = NetworkRequest::createUrl(m_address, query, true);
  if (url.isEmpty() || !m_network) {
    end(End::HandOver);
    return;
  }
  QString xid;
  QNetworkRequest request = NetworkRequest::createRequest(url, QString(), &xid);
  if (answer.writeHeader) answer.writeHeader(&request);
  CurlFetch::Handlers handlers;
  handlers.head = [this](long status, qint64 length) { return head(status, length); };
  handlers.body = [this](const char* data, size_t size) { return body(data, size); };
  handlers.done = [this](int result) { fetched(result); };
  m_fetch = m_network->fetch(request, IdleMs, std::move(handlers));
  if (!m_fetch) end(End::HandOver);
}

bool SmallDownload::head(long status, qint64 length) {
  return status == 200 && (length < 0 || length == m_metadata.size);
}

bool SmallDownload::body(const char* data, size_t size) {
  // Bytes beyond the revision's size are no part of the file.
  if (m_received + qint64(size) > m_metadata.size) return false;
  // Written as they come, so that a slow answer is on disk when the client ends unexpectedly;
  // nothing is placed before all of it is verified.
  size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(m_file.fd, data + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += size_t(n);
  }
  m_digest.addData(data, int(size));
  m_received += qint64(size);
  return true;
}

void SmallDownload::fetched(int result) {
  m_fetch = nullptr;
  end(result == 0 && conclude() ? End::Verified : End::HandOver);
}

bool SmallDownload::conclude() {
  if (m_received != m_metadata.size) return false;
  const QString received = QString::fromLatin1(m_digest.result().toHex());
  if (received != m_metadata.checksum) {
    log().trace(QStringLiteral("Checksum of %1 differs in its plain answer").arg(m_metadata.localpath));
    return false;
  }
  // Still at its name? The folder may have been moved or removed meanwhile: then it is not
  // finished here, and the full way starts it where it belongs.
  if (::access(QFile::encodeName(m_metadata.localpath).constData(), F_OK) != 0) return false;
  DownloadTask::seal(m_file.fd, m_metadata.modified, m_flags);
  m_verified = true;
  return true;
}

void SmallDownload::end(End how) {
  if (m_told) return;
  m_told = true;
  if (how == End::HandOver) {
    m_verified = false;
    discard();
  }
  Ended ended = std::move(m_ended);
  if (ended) ended(how);
}

void SmallDownload::discard() {
  if (m_file.folder < 0 || m_file.name.isEmpty()) return;
  const QByteArray name = QFile::encodeName(m_file.name);
  // Only the file this download made: something put at the name since stays.
  struct stat atName {};
  struct stat own {};
  const bool ours = m_file.fd >= 0 && (::fstat(m_file.fd, &own) == 0 &&
                                      ::fstatat(m_file.folder, name.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
                                      atName.st_ino == own.st_ino && atName.st_dev == own.st_dev);
  if (ours && ::unlinkat(m_file.folder, name.constData(), 0) != 0 && errno != ENOENT)
    log().warn(QStringLiteral("Unable to remove the partial file %1").arg(m_metadata.localpath));
  Platform::closeDescriptor(m_file.folder);
  m_file.folder = -1;
}

}  // namespace Mftp
