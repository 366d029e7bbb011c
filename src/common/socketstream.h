#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <cerrno>
#include <memory>

class QSocketNotifier;
class QTimer;
struct ssl_st;
struct ssl_ctx_st;
struct x509_store_ctx_st;

// What a TLS connection of the own transport trusts and offers, built once from a Qt TLS
// configuration and shared by the connections made with it.
class TlsContext {
 public:
  // Null (with the reason) when the configuration asks for something this layer does not do,
  // such as a client certificate.
  static std::shared_ptr<TlsContext> create(const QSslConfiguration& config, QString* why = nullptr);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  ssl_ctx_st* handle() const { return m_ctx; }
  // Whether a chain that does not verify ends the connection (unless its errors are ignored).
  bool verifiesPeer() const { return m_verify; }

 private:
  TlsContext() = default;
  static std::shared_ptr<TlsContext> build(const QSslConfiguration& config, QString* why);
  ssl_ctx_st* m_ctx = nullptr;
  bool m_verify = true;
};

// A client connection over TCP, in the clear or through TLS done directly on the descriptor,
// with the part of QSslSocket's interface the own transport uses. Bytes go from the kernel into
// the TLS library's record buffer and, decrypted, into one buffer that read() empties: large
// answers cross memory once on their way to the reader, and readyRead comes once per wake-up,
// not once per few kilobytes.
//
// Verification follows Qt's: the chain is checked against the configuration's certificates and
// the leaf against the host name; problems are told through sslErrors(), and unless every one of
// them is ignored (inside that signal or before) the handshake fails.
class SocketStream : public QObject {
  Q_OBJECT

 public:
  explicit SocketStream(QObject* parent = nullptr);
  ~SocketStream() override;

  // TLS when a context is given. connected() comes when TCP is up; with TLS, encrypted() follows
  // once the peer is verified.
  void connectToHost(const QString& host, quint16 port, std::shared_ptr<TlsContext> tls = {});
  void abort();

  QAbstractSocket::SocketState state() const { return m_state; }
  QString errorString() const { return m_errorText; }
  QAbstractSocket::SocketError error() const { return m_error; }

  qint64 bytesAvailable() const { return m_end - m_begin; }
  qint64 read(char* data, qint64 max);
  // Stops reading from the peer while this many bytes wait to be read (0: no limit).
  void setReadBufferSize(qint64 size);

  qint64 write(const char* data, qint64 size);
  qint64 write(const QByteArray& data) { return write(data.constData(), data.size()); }
  // Bytes handed to write() that the kernel has not taken yet.
  qint64 bytesToWrite() const { return qint64(m_out.size()) - m_outPos; }
  // Sends what it can now, without waiting.
  bool flush();

  void setLowDelay(bool on);

  void ignoreSslErrors() { m_ignoreAll = true; }
  void ignoreSslErrors(const QList<QSslError>& errors) { m_ignoreOnly = errors; }
  QList<QSslCertificate> peerCertificateChain() const { return m_chain; }
  bool isEncrypted() const { return m_encrypted; }

 signals:
  void connected();
  void encrypted();
  void sslErrors(const QList<QSslError>& errors);
  void readyRead();
  void bytesWritten(qint64 bytes);
  void errorOccurred(QAbstractSocket::SocketError error);
  void disconnected();

 private:
  void looked(const QList<QHostAddress>& addresses, const QString& lookupError);
  // The next address, or the failure with the error of the last one tried.
  void tryNext(int lastError = ECONNREFUSED);
  void connectDone();
  void readable();
  void writable();
  void handshake();
  bool verified();
  void pull();
  void pullLater();
  qint64 sendOut();
  bool reserveIn(qint64 room);
  void fail(QAbstractSocket::SocketError error, const QString& text);
  void peerClosed();
  void closeDescriptor();
  void updateNotifiers();
  bool readRoom() const { return m_readLimit <= 0 || bytesAvailable() < m_readLimit; }

  enum class Phase { Idle, Lookup, Connecting, Handshake, Open, Closed };
  Phase m_phase = Phase::Idle;
  QAbstractSocket::SocketState m_state = QAbstractSocket::UnconnectedState;
  QAbstractSocket::SocketError m_error = QAbstractSocket::UnknownSocketError;
  QString m_errorText;
  QString m_host;
  quint16 m_port = 0;
  std::shared_ptr<TlsContext> m_tls;
  QList<QHostAddress> m_addresses;
  int m_nextAddress = 0;
  int m_lookupId = -1;
  int m_fd = -1;
  ssl_st* m_ssl = nullptr;
  QSocketNotifier* m_readNotifier = nullptr;
  QSocketNotifier* m_writeNotifier = nullptr;
  QTimer* m_attemptTimer = nullptr;
  bool m_lowDelay = false;
  bool m_encrypted = false;
  bool m_peerEnded = false;
  bool m_wantWriteForRead = false;  // the TLS layer needs to send before it can read on
  bool m_writeWantsRead = false;   // ... or to read before it can send on
  bool m_pullQueued = false;
  int m_pendingWrite = 0;  // a TLS write to repeat with the same length
  bool m_ignoreAll = false;
  QList<QSslError> m_ignoreOnly;
  QList<QSslError> m_verifyErrors;
  QList<QSslCertificate> m_chain;
  qint64 m_readLimit = 0;
  // What arrived and waits for read(): bytes m_begin..m_end of m_buf.
  char* m_buf = nullptr;
  qint64 m_cap = 0;
  qint64 m_begin = 0;
  qint64 m_end = 0;
  QByteArray m_out;
  qint64 m_outPos = 0;

  friend int socketStreamVerify(int ok, x509_store_ctx_st* store);
};
