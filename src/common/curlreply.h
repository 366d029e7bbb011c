#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class CurlMulti;
class CurlTransport;
struct CurlTlsLog;

// A transfer in one of the transport's multi handles.
struct CurlTransfer {
  virtual ~CurlTransfer() = default;
  // libcurl is done with the transfer (still inside the multi's turn: nothing is told yet).
  virtual void transferDone(int result) = 0;
  void* m_easy = nullptr;
};

// What the network access manager decided for one request beyond the request itself.
struct CurlRoute {
  // NoProxy, HttpProxy or Socks5Proxy.
  QNetworkProxy proxy{QNetworkProxy::NoProxy};
  // How many redirects libcurl follows; 0 leaves a redirect to the holder, as the answer.
  int followRedirects = 0;
  // Without any progress for this long the reply is aborted; 0 never.
  int transferTimeoutMs = 0;
};

// A reply whose request libcurl carries out, in the thread that made it. Towards its holders it
// behaves as Qt's HTTP replies do: the same signals in the same order, the same attributes and
// errors, abort() at any time, sslErrors() with Qt's kinds of problem and ignoreSslErrors() with
// Qt's rules. A reader that sets a read buffer size holds the server back: the transfer pauses
// while that much waits unread. An upload is read from its device as the connection takes it.
class CurlReply : public QNetworkReply, public CurlTransfer {
  Q_OBJECT

 public:
  ~CurlReply() override;

  void abort() override;
  void close() override;
  qint64 bytesAvailable() const override;
  bool isSequential() const override { return true; }
  void setReadBufferSize(qint64 size) override;
  void ignoreSslErrors() override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }
  void sslConfigurationImplementation(QSslConfiguration& configuration) const override;
  void setSslConfigurationImplementation(const QSslConfiguration&) override {}
  void ignoreSslErrorsImplementation(const QList<QSslError>& errors) override;

 private:
  friend class CurlTransport;
  friend class CurlMulti;
  friend struct CurlHooks;

  CurlReply(CurlTransport* transport, QNetworkAccessManager::Operation operation, QByteArray verb,
            const QNetworkRequest& request, QByteArray body, QIODevice* device, CurlRoute route);

  // Builds the transfer; the reason when it cannot be made.
  QString prepare();
  // The body goes out again from this offset; false when its device cannot go back.
  bool rewind(qint64 offset);
  // Options that depend on whether libcurl verifies the peer itself.
  void setVerification(bool byLibrary);
  void start();
  // Tells the holders what happened since the last time; may delete this.
  void deliver();
  void transferDone(int result) override;
  void detach();
  void releaseEasy();
  // Ends the reply with an error (once), then finished; the data that came stays readable.
  void fail(QNetworkReply::NetworkError code, const QString& text);
  // Ends the reply: the status's error where there is one, then finished.
  void complete();
  // The transfer ended with an error: tells the TLS problems and tries again where they are all
  // ignored, otherwise fails with Qt's kind of error.
  void failed(int result);
  bool announceError(QNetworkReply::NetworkError code);
  void markDirty();
  void resumeReceiving();
  void resumeSending();
  void touched();
  qint64 buffered() const { return qint64(m_buf.size()) - m_bufPos; }
  bool tls() const { return url().scheme() == QLatin1String("https"); }

  QPointer<CurlTransport> m_transport;
  CurlMulti* m_multi = nullptr;  // the multi handle running the transfer, while it runs
  void* m_headers = nullptr;  // curl_slist
  QByteArray m_verb;
  QByteArray m_body;  // the body, or what of a device's was read ahead
  qint64 m_bodyPos = 0;
  bool m_inline = false;  // a device's whole body, read ahead
  QPointer<QIODevice> m_device;
  qint64 m_deviceStart = 0;
  qint64 m_uploadSize = -1;  // -1: no body at all
  CurlRoute m_route;
  QByteArray m_error;  // libcurl's error text of the last transfer

  // What came: bytes m_bufPos.. of m_buf wait for the reader.
  QByteArray m_buf;
  qint64 m_bufPos = 0;
  qint64 m_readLimit = 0;
  qint64 m_received = 0;
  qint64 m_told = 0;  // of m_received, told with readyRead
  qint64 m_total = -1;
  bool m_recvPaused = false;
  bool m_sendPaused = false;
  qint64 m_sentTold = -1;

  // The head of the answer being read, and of the final one once it is complete.
  QByteArray m_reason;
  bool m_headDone = false;
  bool m_headTold = false;
  QList<QUrl> m_redirects;  // followed, not yet told
  int m_hops = 0;           // redirects followed

  // TLS: the problems of the handshake of the connection this reply opened last.
  std::shared_ptr<CurlTlsLog> m_tlsLog;
  bool m_verified = false;  // the connection passed; encrypted() told once
  bool m_encryptedTold = false;
  bool m_ignoreAll = false;
  QList<QSslError> m_ignoreOnly;
  bool m_sslErrorsTold = false;
  // Set for the second attempt after every problem was ignored: libcurl no longer refuses the
  // peer, and the connection goes on only with these problems (or none).
  bool m_unverifiedRetry = false;
  QList<QSslError> m_allowed;

  // Why a callback stopped the transfer, when it did.
  QNetworkReply::NetworkError m_stopCode = QNetworkReply::NoError;
  QString m_stopText;

  bool m_running = false;  // in a multi handle
  bool m_done = false;     // libcurl finished; the ending is still to be told
  int m_result = 0;
  bool m_ended = false;  // finished() was told, or is being told
  bool m_dirty = false;
  QTimer* m_idleTimer = nullptr;
};

// A GET whose answer goes straight to its holder's functions, with no reply object between: for
// an answer that is either taken whole as it is or not at all. It shares the transport's
// connections and trust: libcurl verifies the peer and its name against the request's TLS
// configuration and the chain check judges every fresh connection, as for a reply; any problem
// ends the fetch. Redirects are not followed (the head tells the status), nothing is retried.
class CurlFetch final : public CurlTransfer {
 public:
  struct Handlers {
    // The final answer's status and announced length (-1 unknown); false stops the transfer.
    std::function<bool(long status, qint64 length)> head;
    // A piece of the body, inside libcurl's turn: it may only take the bytes; false stops.
    std::function<bool(const char* data, size_t size)> body;
    // The end, told from the event loop once: libcurl's result (0 when the answer came whole).
    // The fetch is gone by then.
    std::function<void(int result)> done;
  };

 private:
  friend class CurlTransport;
  friend class CurlMulti;
  friend struct CurlHooks;
  ~CurlFetch() override;
  void transferDone(int result) override;

  CurlTransport* m_transport = nullptr;
  CurlMulti* m_multi = nullptr;
  void* m_headers = nullptr;  // curl_slist
  QSslConfiguration m_config;
  Handlers m_handlers;
  std::shared_ptr<CurlTlsLog> m_tlsLog;
  QByteArray m_error;
  int m_result = 0;
};

// Runs the curl replies of one thread: one libcurl multi handle driven by this thread's event
// loop through socket notifiers and a timer, with kept-alive connections (at most six per
// host, idle ones closed after a minute). Every TLS connection trusts the certificates of its
// request's TLS configuration only, at TLS 1.2 or later, with the host name checked by the TLS
// library. Used only in the thread that built it.
class CurlTransport : public QObject {
  Q_OBJECT

 public:
  // Decides on a freshly encrypted connection before any request byte goes out; false refuses it.
  using ChainCheck = std::function<bool(const QString& host, const QList<QSslCertificate>& chain)>;

  explicit CurlTransport(ChainCheck check);
  ~CurlTransport() override;

  CurlReply* send(QNetworkAccessManager::Operation operation, const QByteArray& verb, const QNetworkRequest& request,
                  const QByteArray& body, QIODevice* device, const CurlRoute& route);

  // A GET of the request through the kept connections (see CurlFetch), ended as failed after
  // idleMs without a byte; nullptr when it cannot be made. The transport frees the fetch after
  // telling done(), or when cancelled.
  CurlFetch* fetch(const QNetworkRequest& request, int idleMs, CurlFetch::Handlers handlers);
  // Stops a fetch whose end was not told yet; done() is not told then.
  void cancel(CurlFetch* fetch);

  // Connections open now (busy, connecting or idle), and opened in all.
  int connections() const;
  int connectionsOpened() const { return m_opened; }
  // Closes the idle connections; busy ones finish their transfers first.
  void closeIdle();

  static constexpr int kMaxPerHost = 6;
  static constexpr int kIdleSeconds = 60;

 private:
  friend class CurlReply;
  friend class CurlFetch;
  friend class CurlMulti;
  friend struct CurlHooks;

  CurlMulti* multi();
  void retired(CurlMulti* multi);
  // The certificate store of a TLS configuration, made once (X509_STORE).
  void* storeFor(const QSslConfiguration& config);
  void queue(CurlReply* reply);
  void fetched(CurlFetch* fetch);
  void release(CurlFetch* fetch);
  void queueDispatch();
  void dispatch();
  // Easy handles of finished transfers, kept for the next ones.
  void* takeEasy();
  void giveBackEasy(void* easy);
  // After the last transfer, the kept connections close once they have idled for a while.
  void idle();

  ChainCheck m_check;
  CurlMulti* m_multi = nullptr;
  std::vector<CurlMulti*> m_retired;
  QSet<CurlReply*> m_replies;  // not ended yet
  QTimer m_sweep;
  bool m_closing = false;
  std::vector<std::pair<QSslConfiguration, void*>> m_stores;
  std::vector<void*> m_spare;
  std::vector<QPointer<CurlReply>> m_dirty;
  std::vector<CurlFetch*> m_fetches;  // not told yet
  std::vector<CurlFetch*> m_fetched;  // of those, ended: done() is told at the next dispatch
  QTimer m_later;
  int m_opened = 0;
  int m_dispatching = 0;
};
