#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <memory>
#include <thread>

struct evp_md_ctx_st;

namespace Mftp {

// A running hash that may do its work in a thread of its own, so that hashing a large
// transfer overlaps the writing of it instead of adding to it. The pieces are hashed in the
// order in which they were added. Used from one thread; the helper thread is internal.
class BackgroundDigest {
 public:
  explicit BackgroundDigest(QCryptographicHash::Algorithm algorithm = QCryptographicHash::Md5);
  ~BackgroundDigest();
  BackgroundDigest(const BackgroundDigest&) = delete;
  BackgroundDigest& operator=(const BackgroundDigest&) = delete;

  // With a helper thread (started at the first piece) or without one, where every piece is
  // hashed at once. Meant for large inputs; changing it waits for pieces still being hashed.
  void setThreaded(bool threaded);
  bool isThreaded() const { return m_threaded; }

  // The bytes are shared, not copied: the caller must not change them in place afterwards
  // (QByteArray's copy-on-write sees to that for any ordinary use).
  void addData(const QByteArray& bytes);
  void addData(const char* data, int length);
  // Waits for every piece added so far; the hash goes on afterwards.
  QByteArray result();
  void reset();

  // Pieces waiting beyond this many bytes make addData wait for the helper thread, which holds
  // the transfer back instead of having every further piece read into freshly faulted memory.
  // On two cores shared by the transfer, the hash and the other side of the connection, the
  // hash falls behind in bursts: with room for a few megabytes the transfer goes on meanwhile
  // (a 512 MiB download about 7% sooner than with 2 MiB), and the hash catches up.
  static constexpr qint64 MaxQueuedBytes = 8 * 1024 * 1024;

 private:
  void run();
  void drain(std::unique_lock<std::mutex>& lock);
  void stop();

  // MD5 through the crypto library, whose routine is about a tenth faster than Qt's own;
  // anything else through Qt.
  class Engine {
   public:
    explicit Engine(QCryptographicHash::Algorithm algorithm);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    void add(const char* data, qint64 length);
    QByteArray result() const;
    void reset();

   private:
    QCryptographicHash m_qt;
    evp_md_ctx_st* m_ctx = nullptr;
    const void* m_md = nullptr;
  };

  Engine m_hash;
  bool m_threaded = false;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_work;  // a piece was added, or the thread is to end
  std::condition_variable m_done;  // a piece was hashed
  std::deque<QByteArray> m_queue;
  qint64 m_queuedBytes = 0;  // waiting or being hashed
  bool m_stop = false;
};

}  // namespace Mftp
