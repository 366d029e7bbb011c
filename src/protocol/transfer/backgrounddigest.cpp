#include "protocol/transfer/backgrounddigest.h"

#include <openssl/evp.h>

namespace Mftp {

namespace {

// The helper thread is woken once this much waits, not for every piece: a wake per piece of a
// large download costs a system call and a switch of threads each time, more than the hashing
// of the piece when the cores are shared.
constexpr qint64 kWakeBytes = 256 * 1024;

const EVP_MD* cryptoAlgorithm(QCryptographicHash::Algorithm algorithm) {
  return algorithm == QCryptographicHash::Md5 ? EVP_md5() : nullptr;
}

}  // namespace

BackgroundDigest::Engine::Engine(QCryptographicHash::Algorithm algorithm) : m_qt(algorithm) {
  const EVP_MD* md = cryptoAlgorithm(algorithm);
  if (!md) return;
  m_ctx = EVP_MD_CTX_new();
  if (m_ctx && EVP_DigestInit_ex(m_ctx, md, nullptr) == 1) {
    m_md = md;
    return;
  }
  // Without the library's routine Qt's gives the same hash.
  EVP_MD_CTX_free(m_ctx);
  m_ctx = nullptr;
}

BackgroundDigest::Engine::~Engine() { EVP_MD_CTX_free(m_ctx); }

void BackgroundDigest::Engine::add(const char* data, qint64 length) {
  if (m_ctx) {
    EVP_DigestUpdate(m_ctx, data, size_t(length));
  } else {
    m_qt.addData(data, int(length));
  }
}

QByteArray BackgroundDigest::Engine::result() const {
  if (!m_ctx) return m_qt.result();
  // The hash goes on after a result, so the result is taken from a copy.
  EVP_MD_CTX* copy = EVP_MD_CTX_new();
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool ok = copy && EVP_MD_CTX_copy_ex(copy, m_ctx) == 1 && EVP_DigestFinal_ex(copy, md, &length) == 1;
  EVP_MD_CTX_free(copy);
  return ok ? QByteArray(reinterpret_cast<const char*>(md), int(length)) : QByteArray();
}

void BackgroundDigest::Engine::reset() {
  if (m_ctx) {
    EVP_DigestInit_ex(m_ctx, static_cast<const EVP_MD*>(m_md), nullptr);
  } else {
    m_qt.reset();
  }
}

BackgroundDigest::BackgroundDigest(QCryptographicHash::Algorithm algorithm) : m_hash(algorithm) {}

BackgroundDigest::~BackgroundDigest() { stop(); }

void BackgroundDigest::stop() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_work.notify_one();
  m_thread.join();
  m_stop = false;
  // Pieces not hashed by then were not wanted any more.
  m_queue.clear();
  m_queuedBytes = 0;
}

void BackgroundDigest::setThreaded(bool threaded) {
  if (threaded == m_threaded) return;
  if (!threaded) {
    std::unique_lock<std::mutex> lock(m_mutex);
    drain(lock);
    lock.unlock();
    stop();
  }
  m_threaded = threaded;
}

void BackgroundDigest::drain(std::unique_lock<std::mutex>& lock) {
  // What waits below the wake-up mark is hashed now.
  if (m_queuedBytes > 0) m_work.notify_one();
  m_done.wait(lock, [this] { return m_queuedBytes == 0; });
}

void BackgroundDigest::addData(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  if (!m_threaded) {
    m_hash.add(bytes.constData(), bytes.size());
    return;
  }
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  bool wake = false;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_queuedBytes > MaxQueuedBytes) {
      m_work.notify_one();
      m_done.wait(lock, [this] { return m_queuedBytes <= MaxQueuedBytes / 2; });
    }
    m_queue.push_back(bytes);
    // The helper sleeps only with nothing left, so it is woken as the waiting bytes pass the mark.
    wake = m_queuedBytes < kWakeBytes && m_queuedBytes + bytes.size() >= kWakeBytes;
    m_queuedBytes += bytes.size();
  }
  if (wake) m_work.notify_one();
}

void BackgroundDigest::addData(const char* data, int length) {
  if (length <= 0) return;
  if (!m_threaded) {
    m_hash.add(data, length);
    return;
  }
  addData(QByteArray(data, length));
}

QByteArray BackgroundDigest::result() {
  if (m_threaded) {
    std::unique_lock<std::mutex> lock(m_mutex);
    drain(lock);
  }
  return m_hash.result();
}

void BackgroundDigest::reset() {
  if (m_threaded) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // What waits is dropped; pieces being hashed have to finish before the hash starts over.
    for (const QByteArray& piece : m_queue) m_queuedBytes -= piece.size();
    m_queue.clear();
    drain(lock);
  }
  m_hash.reset();
}

void BackgroundDigest::run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  std::deque<QByteArray> pieces;
  for (;;) {
    m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    if (m_stop) return;
    // Everything that waits is taken at once, so the lock is not taken again for each piece.
    pieces.swap(m_queue);
    lock.unlock();
    qint64 hashed = 0;
    for (const QByteArray& piece : pieces) {
      m_hash.add(piece.constData(), piece.size());
      hashed += piece.size();
    }
    // The pieces go before the adder hears of it: a buffer it wants to use again is free by then.
    pieces.clear();
    lock.lock();
    m_queuedBytes -= hashed;
    m_done.notify_all();
  }
}

}  // namespace Mftp
