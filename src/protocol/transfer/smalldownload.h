#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "protocol/core/filemetadata.h"
#include "protocol/transfer/downloadtask.h"

class CurlFetch;
class MNetworkAccessManager;

namespace Mftp {

class TokenHandle;
struct TokenAnswer;

// A small file of a restore fetched in one plain answer, without a task: a new partial file
// made as a download task makes one, the answer written to it as it comes, its size and MD5
// checked before it counts as verified, the file dated and given its mode. Anything else (a status other than
// 200, a transport or TLS problem, a timeout, a wrong size or checksum, a failed write, no
// token at hand) removes what it made and hands the file back untouched, for a download task
// to do it the full way, with its retries, sign-in and error handling.
class SmallDownload {
 public:
  enum class End { Verified, HandOver };
  // Told once, from the event loop, unless the download is deleted first.
  using Ended = std::function<void(End)>;

  // The largest file that goes this way: one write block.
  static constexpr qint64 MaxSize = DownloadTask::WriteBlock;
  // As long without a byte of the answer, it is handed over (a download task's own limit).
  static constexpr int IdleMs = 60000;

  // `metadata.localpath` is the partial file to make; `flags` as a download task's.
  SmallDownload(QString address, FileMetaData metadata, int flags, MNetworkAccessManager* network,
                std::shared_ptr<TokenHandle> tokens, Ended ended);
  // Stops the transfer; its partial file goes unless keep() was called after Verified.
  ~SmallDownload();
  SmallDownload(const SmallDownload&) = delete;
  SmallDownload& operator=(const SmallDownload&) = delete;

  // False when it cannot go this way (too large, no token at hand, no room, the name taken, the
  // folder gone): then nothing is made or sent, and ended is never told.
  bool start();
  bool verified() const { return m_verified; }
  // The verified partial stays, for the job to put in place.
  void keep() { m_kept = true; }

 private:
  void tokenArrived(const TokenAnswer& answer);
  bool head(long status, qint64 length);
  bool body(const char* data, size_t size);
  void fetched(int result);
  // Checks and seals what came; false when any of it fails.
  bool conclude();
  void end(End end);
  // Removes the partial file, if it is still ours at its name in its folder.
  void discard();

  QString m_address;
  FileMetaData m_metadata;
  int m_flags = 0;
  QPointer<MNetworkAccessManager> m_network;
  std::shared_ptr<TokenHandle> m_tokens;
  Ended m_ended;
  DownloadTask::NewPartial m_file;
  CurlFetch* m_fetch = nullptr;
  QCryptographicHash m_digest{QCryptographicHash::Md5};
  qint64 m_received = 0;
  bool m_verified = false;
  bool m_kept = false;
  bool m_told = false;
  // Expires with the download: a token answered after it is gone is not used.
  std::shared_ptr<char> m_alive;
};

}  // namespace Mftp
