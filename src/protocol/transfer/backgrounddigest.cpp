#include "protocol/transfer/backgrounddigest.h"

namespace Mftp {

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
  m_done.wait(lock, [this] { return m_queuedBytes == 0; });
}

void BackgroundDigest::addData(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  if (!m_threaded) {
    m_hash.addData(bytes);
    return;
  }
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_queuedBytes > MaxQueuedBytes) {
      m_done.wait(lock, [this] { return m_queuedBytes <= MaxQueuedBytes / 2; });
    }
    m_queue.push_back(bytes);
    m_queuedBytes += bytes.size();
  }
  m_work.notify_one();
}

void BackgroundDigest::addData(const char* data, int length) {
  if (length <= 0) return;
  if (!m_threaded) {
    m_hash.addData(data, length);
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
    // What waits is dropped; a piece being hashed has to finish before the hash starts over.
    for (const QByteArray& piece : m_queue) m_queuedBytes -= piece.size();
    m_queue.clear();
    drain(lock);
  }
  m_hash.reset();
}

void BackgroundDigest::run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    if (m_stop) return;
    const QByteArray piece = std::move(m_queue.front());
    m_queue.pop_front();
    lock.unlock();
    m_hash.addData(piece);
    lock.lock();
    m_queuedBytes -= piece.size();
    m_done.notify_all();
  }
}

}  // namespace Mftp
