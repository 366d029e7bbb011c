#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TlsContext;
class HttpChannel;
class HttpTransport;

// A reply of the own HTTP/1.1 transport. It behaves as Qt's HTTP replies do towards their
// holders (signals, attributes, errors, abort), and is read straight from its connection's
// socket while a body of known length comes in, so a piece is copied once on its way to the
// reader.
class HttpReply : public QNetworkReply {
  Q_OBJECT

 public:
  HttpReply(HttpTransport* transport, QNetworkAccessManager::Operation operation, QByteArray verb,
            const QNetworkRequest& request, QByteArray body, QIODevice* device);
  ~HttpReply() override;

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
  friend class HttpChannel;
  friend class HttpTransport;

  // Emits the error in both of Qt's forms; false when a receiver deleted the reply.
  bool announceError(QNetworkReply::NetworkError code);
  // Ends the reply with an error (once), then finished.
  void fail(QNetworkReply::NetworkError code, const QString& text);
  // Ends the reply: the status's error where there is one, then finished.
  void complete();
  qint64 buffered() const { return qint64(m_buf.size()) - m_bufPos; }
  // The body held for the reader has reached its read buffer size (when it set one).
  bool holdsEnough() const { return m_readBufferSize > 0 && buffered() >= m_readBufferSize; }
  void appendBody(const char* data, qint64 size);

  QPointer<HttpTransport> m_transport;
  HttpChannel* m_channel = nullptr;  // the connection serving it, while it does
  QByteArray m_verb;
  QByteArray m_body;
  QPointer<QIODevice> m_device;
  qint64 m_deviceStart = 0;
  qint64 m_uploadSize = 0;  // what the body announces
  bool m_retried = false;
  bool m_queued = false;
  bool m_ignoreSsl = false;
  QList<QSslError> m_ignoreOnly;
  bool m_ended = false;
  bool m_tls = false;
  QSslConfiguration m_sslConfig;
  qint64 m_readBufferSize = 0;
  // Body bytes taken from the socket but not yet read: chunked and until-close bodies, and
  // what is left of any body when the reply finishes.
  std::vector<char> m_buf;
  qint64 m_bufPos = 0;
  qint64 m_received = 0;
  qint64 m_total = -1;
};

// The own transport: a few kept-alive connections per scheme, host, port and TLS configuration
// (at most six at a time, as Qt has), idle ones reused and closed after a while. Everything
// happens in the thread that built it.
class HttpTransport : public QObject {
  Q_OBJECT

 public:
  // Decides on a freshly encrypted connection before any request byte goes out; false refuses it.
  using ChainCheck = std::function<bool(const QString& host, const QList<QSslCertificate>& chain)>;

  explicit HttpTransport(ChainCheck check);
  ~HttpTransport() override;

  HttpReply* send(QNetworkAccessManager::Operation operation, const QByteArray& verb,
                  const QNetworkRequest& request, const QByteArray& body, QIODevice* device);

  int connections() const;
  int connectionsOpened() const { return m_opened; }
  // Closes the idle connections (after a change of credentials, say); busy ones finish.
  void closeIdle();

  static constexpr int kMaxPerHost = 6;
  static constexpr int kIdleMs = 60 * 1000;

 private:
  friend class HttpReply;
  friend class HttpChannel;

  struct Host {
    bool tls = false;
    QString host;
    int port = 0;
    QSslConfiguration config;
    std::shared_ptr<TlsContext> tlsContext;  // made with the first connection
    QByteArray hostHeader;  // the Host header's name part
    std::vector<HttpChannel*> channels;
    std::deque<HttpReply*> queue;
  };

  Host* hostFor(const HttpReply* reply);
  void dispatch(Host* host);
  void dispatchLater(Host* host);
  void unqueue(HttpReply* reply);
  void idle(HttpChannel* channel);
  void retire(HttpChannel* channel);
  void retry(HttpReply* reply);
  void sweepIdle();

  ChainCheck m_check;
  std::vector<std::unique_ptr<Host>> m_hosts;
  QTimer m_sweep;
  int m_opened = 0;
};
