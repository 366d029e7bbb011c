/*
 * Sends HTTP/1.1 requests over kept-alive connections and gives back replies that raise the
 * signals of a QNetworkReply. A request enters its host's queue through send; dispatch pairs it
 * with an idle connection or opens one within the per-host limit, and the channel writes it, reads
 * the answer and then goes back through idle or leaves through retire. Channel and reply point at
 * each other while they belong together, and whichever lets go first clears both links. Signal
 * handlers may delete or abort objects in the middle of a call, so code that goes on after an emit
 * checks its guards first. The shared state has no locks, so transport, channels and replies must
 * live on one thread.
 */
#include "common/httptransport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QVarLengthArray>
#include <QHostAddress>
#include <QIODevice>
#include "common/socketstream.h"
#include <QUrl>
#include <algorithm>
#include <cstring>

namespace {

// readyRead fails an answer whose head has not ended within these 65536 bytes, which also bounds
// the memory an endless head can take.
constexpr int kMaxHeadBytes = 64 * 1024;
// What an upload keeps queued in the socket (and its encryption) at most: enough to keep the
// link busy between two wake-ups, little enough that progress means what the peer took.
constexpr qint64 kUploadWindow = 512 * 1024;
// The most that one read takes from the upload device: an empty 512 KiB window is filled by four
// reads of 128 KiB through the reused m_piece.
constexpr qint64 kUploadPiece = 128 * 1024;

// The text is looked up under the context of Qt's own replies, so a loaded Qt translation applies
// to it.
QString operationCanceled() { return QCoreApplication::translate("QNetworkReply", "Operation canceled"); }

// The error Qt's HTTP stack gives an answer of this status (none below 400).
QNetworkReply::NetworkError statusError(int status) {
  // Named statuses come first, the rest fall into ranges: 502 becomes UnknownServerError, 422
  // UnknownContentError. A 302, or the 0 that stands for a missing status, is NoError, so a
  // redirect completes as a success.
  switch (status) {
    case 400: return QNetworkReply::ProtocolInvalidOperationError;
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 418: return QNetworkReply::ProtocolInvalidOperationError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default:
      if (status > 500) return QNetworkReply::UnknownServerError;
      if (status >= 400) return QNetworkReply::UnknownContentError;
      return QNetworkReply::NoError;
  }
}

// A hit only makes headDone publish the target as an attribute; the transport does not follow it.
// 304 is left out because it answers a conditional request and names no new place.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// `a` points into a larger buffer and has no terminator, so its length is compared first; a longer
// name that merely begins like `b` does not match.
bool equalsNoCase(const char* a, int an, const char* b) {
  const int bn = int(std::strlen(b));
  return an == bn && qstrnicmp(a, b, uint(an)) == 0;
}

// Dropping a trailing "\r" lets callers pass a line up to its "\n" without caring for the CRLF.
// The result is a copy, so it survives later changes to the receive buffers.
QByteArray trimmed(const char* begin, const char* end) {
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r')) --end;
  return QByteArray(begin, int(end - begin));
}

}  // namespace

// One kept-alive connection: sends a request, reads its answer, then serves the next one.
class HttpChannel : public QObject {
 public:
  // The channel has no QObject parent: the transport lists and deletes it. The host entry is held
  // by a unique_ptr, so this raw pointer stays good when further hosts are added.
  HttpChannel(HttpTransport* transport, HttpTransport::Host* host) : m_transport(transport), m_host(host) {}
  // Without this the reply would later call into a freed channel from its destructor, abort or a
  // read.
  ~HttpChannel() override {
    if (m_reply) m_reply->m_channel = nullptr;
  }

  void open(HttpReply* reply);
  void start(HttpReply* reply);
  // The reply is going (deleted or aborted) while this connection serves it.
  void replyGone(HttpReply* reply);
  // Detaches the socket's signals; the transport deletes the channel afterwards.
  void shut();

  // Bytes waiting on an idle connection belong to no request; the next answer would be parsed from
  // them, so such a connection is refused as well as a closed one.
  bool reusable() const {
    return m_state == State::Idle && m_socket && m_socket->state() == QAbstractSocket::ConnectedState &&
           m_socket->bytesAvailable() == 0;
  }
  bool isIdle() const { return m_state == State::Idle; }
  // A body of known length stays in the socket until it is read, so it is counted here. Chunked
  // and until-close bodies are copied into the reply's own buffer and give 0.
  qint64 bodyAvailable() const {
    if (m_rx != Rx::Length || !m_socket) return 0;
    return std::min(m_socket->bytesAvailable(), m_remaining);
  }
  // m_remaining goes down as the reader takes bytes, not as they arrive, and no read passes the
  // end of this body. readyRead relies on both when it works out how much has been received.
  qint64 readBody(char* data, qint64 max) {
    if (m_rx != Rx::Length || !m_socket || m_remaining <= 0) return 0;
    const qint64 n = m_socket->read(data, std::min(max, m_remaining));
    if (n <= 0) return 0;
    m_remaining -= n;
    return n;
  }
  void setReadBufferSize(qint64 size) {
    if (m_socket) m_socket->setReadBufferSize(size);
  }
  void ignoreSslErrors(const QList<QSslError>& only) {
    if (!m_socket) return;
    if (only.isEmpty()) m_socket->ignoreSslErrors();
    else m_socket->ignoreSslErrors(only);
  }

  HttpTransport::Host* host() const { return m_host; }
  HttpReply* current() const { return m_reply; }
  // Takes in what the socket holds, as when it signals that more arrived.
  void resumeReading() { readyRead(); }
  // Milliseconds since the epoch, set by HttpTransport::idle and compared with the idle limit in
  // sweepIdle.
  qint64 idleSince = 0;
  int depth = 0;  // inside one of the socket's signals

 private:
  // Connecting includes the TLS handshake. Busy runs from start to the end of the answer, Idle
  // means waiting for a request, and in Dead both lost and retireSelf return at once, so a second
  // report of the same end does nothing.
  enum class State { Connecting, Busy, Idle, Dead };
  // How the answer is being read. Head doubles as the permission to upload: pumpUpload sends
  // nothing more once the final head has been parsed.
  enum class Rx { Head, Length, Chunked, UntilClose, Done };

  void connected();
  void encrypted();
  void sslErrors(const QList<QSslError>& errors);
  void socketError(QAbstractSocket::SocketError error);
  void readyRead();
  void written();
  void pumpUpload();
  void writeRequest(HttpReply* reply);
  // Parses what waits in m_head; false when the head is not complete yet. Sets *bad on junk.
  bool parseHead(bool* bad);
  void headDone(HttpReply* reply, int status, const QByteArray& reason, bool keepAlive);
  void readChunked(HttpReply* reply);
  void answerDone();
  void lost(QNetworkReply::NetworkError code, const QString& text);
  void retireSelf();

  HttpTransport* m_transport;
  HttpTransport::Host* m_host;
  SocketStream* m_socket = nullptr;
  HttpReply* m_reply = nullptr;
  State m_state = State::Connecting;
  Rx m_rx = Rx::Done;
  // Answers completed on this connection. Above zero it is a kept one, which lost requires before
  // it sends a request again.
  int m_served = 0;
  // Set once any byte of the current answer was seen; from then on the request is not repeated,
  // since the server has evidently handled it.
  bool m_answerByte = false;
  bool m_keepAlive = true;
  bool m_headRequest = false;
  // The request's body as it leaves.
  qint64 m_bodySent = 0;
  // Starts at -1, so that a first report of 0 bytes sent still differs from it and is emitted.
  qint64 m_lastProgress = -1;
  // A device that was not read yet needs no seek before a retry, so even one that cannot seek can
  // be used again.
  bool m_deviceTouched = false;
  // Keeps at most one continuation of pumpUpload waiting in the event loop.
  bool m_pumpQueued = false;
  QByteArray m_piece;
  // The answer's head as it comes, and any bytes after it that came with it.
  QByteArray m_head;
  qint64 m_remaining = 0;  // of a body of known length, or of the current chunk
  // The steps run Size, Data, DataEnd and back to Size; a size of 0 leads to Trailer instead.
  // "5\r\nhello\r\n0\r\n\r\n" passes Size(5), Data, DataEnd, Size(0), Trailer, and the empty line
  // ends the body.
  enum class Chunk { Size, Data, DataEnd, Trailer } m_chunk = Chunk::Size;
  // Raw bytes of a chunked body not parsed yet. They are kept between reads because a size line or
  // a chunk may arrive in pieces.
  QByteArray m_line;
};

namespace {
// Counts a channel's stay inside a socket signal, so that a transport going away meanwhile
// leaves its deletion to the event loop.
struct InSignal {
  // The pointer is guarded because a handler run inside the signal can lead to the channel's
  // deletion; there is then no counter left to lower.
  explicit InSignal(HttpChannel* c) : channel(c) { ++c->depth; }
  ~InSignal() {
    if (channel) --channel->depth;
  }
  QPointer<HttpChannel> channel;
};
}  // namespace

// Begins the connection on behalf of `reply`. The request itself is written by start, which
// connected calls for plain hosts and encrypted for TLS ones.
void HttpChannel::open(HttpReply* reply) {
  m_reply = reply;
  reply->m_channel = this;
  m_state = State::Connecting;
  m_socket = new SocketStream(this);
  m_socket->setLowDelay(true);
  connect(m_socket, &SocketStream::connected, this, &HttpChannel::connected);
  connect(m_socket, &SocketStream::readyRead, this, &HttpChannel::readyRead);
  connect(m_socket, &SocketStream::errorOccurred, this, &HttpChannel::socketError);
  // An error is often followed by a disconnect. By then lost has retired the channel and detached
  // the socket, so the reply is not failed twice.
  connect(m_socket, &SocketStream::disconnected, this, [this] {
    InSignal in(this);
    lost(QNetworkReply::RemoteHostClosedError, QCoreApplication::translate("QHttp", "Connection closed"));
  });
  connect(m_socket, &SocketStream::bytesWritten, this, &HttpChannel::written);
  std::shared_ptr<TlsContext> tls;
  if (m_host->tls) {
    connect(m_socket, &SocketStream::encrypted, this, &HttpChannel::encrypted);
    connect(m_socket, &SocketStream::sslErrors, this, &HttpChannel::sslErrors);
    // The context is made once for a host entry and shared by its connections. A failed creation
    // leaves it null, so the next connection tries again.
    if (!m_host->tlsContext) {
      QString why;
      m_host->tlsContext = TlsContext::create(m_host->config, &why);
      if (!m_host->tlsContext) {
        // Told from the event loop, as a failed connection always is.
        QMetaObject::invokeMethod(
            this,
            [this, why] {
              InSignal in(this);
              lost(QNetworkReply::SslHandshakeFailedError, why);
            },
            Qt::QueuedConnection);
        return;
      }
    }
    tls = m_host->tlsContext;
  }
  m_socket->connectToHost(m_host->host, quint16(m_host->port), tls);
}

void HttpChannel::connected() {
  InSignal in(this);
  if (m_host->tls) return;  // the handshake follows
  m_state = State::Busy;
  // The reply may have gone while the connection was opening; the connection then joins the pool
  // and can take a waiting request.
  if (HttpReply* r = m_reply) {
    m_reply = nullptr;
    start(r);
  } else {
    m_transport->idle(this);
  }
}

void HttpChannel::sslErrors(const QList<QSslError>& errors) {
  InSignal in(this);
  QPointer<HttpReply> reply(m_reply);
  if (!reply) return;  // nobody to ask: the handshake fails
  QPointer<HttpChannel> self(this);
  emit reply->sslErrors(errors);
  // The handler may have aborted or deleted the reply, or brought down the channel. Neither may be
  // touched then, and the handshake is left to fail.
  if (!self || !reply || reply->m_channel != this) return;
  // Hands over a choice made before this connection existed, for instance on a reply that was
  // still queued, as well as one made in the handler.
  if (reply->m_ignoreSsl) ignoreSslErrors(reply->m_ignoreOnly);
}

void HttpChannel::encrypted() {
  InSignal in(this);
  // Nothing of a request goes out before the chain is vouched for.
  if (!m_transport->m_check(m_host->host, m_socket->peerCertificateChain())) {
    HttpReply* r = m_reply;
    // Both links are cut before the channel retires, and fail comes last because its handlers may
    // delete the reply or send new requests. The refusal reaches the caller as a canceled
    // operation.
    if (r) {
      m_reply = nullptr;
      r->m_channel = nullptr;
    }
    retireSelf();
    if (r) r->fail(QNetworkReply::OperationCanceledError, operationCanceled());
    return;
  }
  m_state = State::Busy;
  if (HttpReply* r = m_reply) {
    m_reply = nullptr;
    start(r);
  } else {
    m_transport->idle(this);
  }
}

// Puts a connected channel to work on a reply. What the previous exchange left behind is reset
// first: a stale m_answerByte, for one, would rule out a retry that is still allowed.
void HttpChannel::start(HttpReply* reply) {
  m_state = State::Busy;
  m_reply = reply;
  reply->m_channel = this;
  m_answerByte = false;
  m_bodySent = 0;
  m_lastProgress = -1;
  m_deviceTouched = false;
  m_rx = Rx::Head;
  m_head.clear();
  m_remaining = 0;
  m_keepAlive = true;
  m_headRequest = reply->m_verb == "HEAD";
  // The reply's read limit is applied to the socket, so an unread answer fills it and the peer has
  // to wait. Qt takes 0 as no limit.
  m_socket->setReadBufferSize(reply->m_readBufferSize);
  if (m_host->tls) {
    reply->m_tls = true;
    reply->m_sslConfig = m_host->config;
    reply->setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, true);
    QPointer<HttpChannel> self(this);
    QPointer<HttpReply> r(reply);
    emit reply->encrypted();
    // An abort in a handler of encrypted clears m_reply, and the request must then not go out.
    if (!self || !r || m_reply != reply) return;
  }
  writeRequest(reply);
}

// The head and a body held in memory go out in one write. A body from a device follows piece by
// piece through pumpUpload.
void HttpChannel::writeRequest(HttpReply* reply) {
  const QNetworkRequest& request = reply->request();
  const QUrl& url = request.url();
  QByteArray out;
  out.reserve(512 + (reply->m_device ? 0 : reply->m_body.size()));
  out += reply->m_verb;
  out += ' ';
  if (url.path().isEmpty()) {
    QUrl copy = url;
    copy.setPath(QStringLiteral("/"));
    out += copy.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment | QUrl::FullyEncoded);
  } else {
    out += url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment | QUrl::FullyEncoded |
                         QUrl::NormalizePathSegments);
  }
  out += " HTTP/1.1\r\nHost: ";
  out += m_host->hostHeader;
  if (url.port() != -1) {
    out += ':';
    out += QByteArray::number(url.port());
  }
  out += "\r\n";
  bool hasLength = false, hasType = false, hasAgent = false, hasConnection = false;
  const QList<QByteArray> names = request.rawHeaderList();
  for (const QByteArray& name : names) {
    // The Host line is already written from the URL, and a request may carry only one.
    if (name.compare("host", Qt::CaseInsensitive) == 0) continue;
    hasLength |= name.compare("content-length", Qt::CaseInsensitive) == 0;
    hasType |= name.compare("content-type", Qt::CaseInsensitive) == 0;
    hasAgent |= name.compare("user-agent", Qt::CaseInsensitive) == 0;
    hasConnection |= name.compare("connection", Qt::CaseInsensitive) == 0;
    out += name;
    out += ": ";
    out += request.rawHeader(name);
    out += "\r\n";
  }
  const bool upload = reply->operation() == QNetworkAccessManager::PostOperation ||
                      reply->operation() == QNetworkAccessManager::PutOperation;
  // An empty POST or PUT still states "Content-Length: 0", which tells the server that no body
  // follows.
  if (upload && !hasLength) {
    out += "Content-Length: ";
    out += QByteArray::number(reply->m_uploadSize);
    out += "\r\n";
  }
  if (reply->operation() == QNetworkAccessManager::PostOperation && !hasType && reply->m_uploadSize > 0)
    out += "Content-Type: application/x-www-form-urlencoded\r\n";
  if (!hasConnection) out += "Connection: Keep-Alive\r\n";
  if (!hasAgent) out += "User-Agent: Mozilla/5.0\r\n";
  out += "\r\n";
  if (!reply->m_device && upload) out += reply->m_body;
  // A body in memory counts as handed over at once; headDone would otherwise take the exchange for
  // a cut upload and give up the connection.
  if (!reply->m_device) m_bodySent = reply->m_uploadSize;
  m_socket->write(out);
  if (reply->m_device) {
    // A source that has nothing at the moment stops the pump, and its readyRead starts it again.
    // answerDone, lost and replyGone undo the connection, so the device does not drive a channel
    // that has moved on.
    connect(reply->m_device, &QIODevice::readyRead, this, &HttpChannel::pumpUpload, Qt::UniqueConnection);
    pumpUpload();
  } else {
    m_socket->flush();
  }
}

void HttpChannel::written() {
  InSignal in(this);
  pumpUpload();
}

// Tops up the socket's queue from the device and reports progress. It runs after the head is
// written, when the socket has sent bytes, when the source has more, and from its own queued call,
// so it must cope with having nothing to do.
void HttpChannel::pumpUpload() {
  HttpReply* reply = m_reply;
  if (!reply || m_state != State::Busy) return;
  QIODevice* device = reply->m_device;
  const qint64 total = reply->m_uploadSize;
  if (device && m_bodySent < total && m_rx == Rx::Head) {
    // A flush that the kernel takes whole, inside the socket's own bytesWritten, brings no
    // further signal: top up again while the socket drains at once, a few windows at most per
    // turn, then go on in the next turn of the event loop.
    bool starved = false;
    for (int round = 0; !starved; ++round) {
      qint64 queued = m_socket->bytesToWrite();
      if (queued >= kUploadWindow || m_bodySent >= total) break;
      if (round == 4) {
        if (!m_pumpQueued) {
          m_pumpQueued = true;
          QMetaObject::invokeMethod(
              this,
              [this] {
                m_pumpQueued = false;
                pumpUpload();
              },
              Qt::QueuedConnection);
        }
        break;
      }
      while (queued < kUploadWindow && m_bodySent < total) {
        // The smallest of three limits applies. With 450 KiB queued and 1 MiB left, 62 KiB are
        // read; with an empty queue, a whole piece of 128 KiB.
        const qint64 want = std::min({kUploadWindow - queued, kUploadPiece, total - m_bodySent});
        if (m_piece.size() < want) m_piece.resize(int(want));
        m_deviceTouched = true;
        const qint64 n = device->read(m_piece.data(), want);
        // Nothing now but not at its end (a rate limit holding it back, say): the source says
        // readyRead when it has more.
        if (n < 0 || (n == 0 && device->atEnd())) {
          // The source ended (or failed) before the length the request announced.
          const QString why = device->errorString().isEmpty() || n == 0
                                  ? QStringLiteral("The upload source ended early")
                                  : device->errorString();
          // The announced length can no longer be met, and the server would take the next request
          // for the missing bytes, so the connection is given up. The reply is detached first and
          // failed last.
          HttpReply* r = m_reply;
          m_reply = nullptr;
          r->m_channel = nullptr;
          retireSelf();
          r->fail(QNetworkReply::UnknownNetworkError, why);
          return;
        }
        if (n == 0) {
          starved = true;
          break;
        }
        m_socket->write(m_piece.constData(), n);
        m_bodySent += n;
        queued += n;
      }
      m_socket->flush();
      // The flush took nothing, so the kernel's buffer is full. The socket's bytesWritten calls
      // the pump again once there is room.
      if (m_socket->bytesToWrite() >= queued) break;  // no progress
    }
  }
  if (!reply->m_device && reply->m_body.isEmpty()) return;
  const qint64 queued = m_socket->bytesToWrite();
  // What was handed over less what still waits. The queue may also hold the request head: with 300
  // bytes of head queued and no body yet the difference is -300, which is reported as 0.
  const qint64 sent = std::max<qint64>(0, m_bodySent - queued);
  // A repeated value is not reported again, and a body held in memory is reported once, when all
  // of it has left.
  if (sent == m_lastProgress || (!reply->m_device && sent < total)) return;
  m_lastProgress = sent;
  emit reply->uploadProgress(sent, total);
}

void HttpChannel::readyRead() {
  InSignal in(this);
  QPointer<HttpChannel> self(this);
  if (m_state != State::Busy || !m_reply) {
    // Bytes nobody asked for: the connection is out of step and serves no one again.
    if (m_state == State::Idle) retireSelf();
    return;
  }
  if (m_socket->bytesAvailable() > 0) m_answerByte = true;
  HttpReply* reply = m_reply;
  QPointer<HttpReply> guard(reply);

  // Parsing comes before reading because m_head may already hold the next head: after a skipped
  // 100 answer, the real one can be complete without another byte from the socket.
  while (m_rx == Rx::Head) {
    bool bad = false;
    if (parseHead(&bad)) {
      // parseHead may have run handlers or finished the whole exchange; in both cases the reply is
      // no longer this channel's to serve.
      if (!self || !guard || m_reply != reply) return;
      continue;  // an interim answer was skipped, or the body follows
    }
    if (bad || m_head.size() >= kMaxHeadBytes) {
      lost(QNetworkReply::ProtocolFailure, QStringLiteral("Invalid answer head"));
      return;
    }
    const qint64 avail = m_socket->bytesAvailable();
    if (avail <= 0) return;
    const int old = m_head.size();
    // Takes no more than the head limit still allows. Body bytes caught by this read are passed on
    // by parseHead.
    const int take = int(std::min<qint64>(avail, kMaxHeadBytes - old));
    m_head.resize(old + take);
    const qint64 n = m_socket->read(m_head.data() + old, take);
    m_head.resize(old + int(std::max<qint64>(n, 0)));
  }

  if (m_rx == Rx::Length) {
    const qint64 avail = std::min(m_socket->bytesAvailable(), m_remaining);
    // Counts bytes that arrived, read or not. Of 1000 with 700 not yet taken and 200 waiting in
    // the socket, 1000 - 700 + 200 = 500 are in. A read by the caller moves both terms alike, so
    // it does not change the sum.
    const qint64 received = reply->m_total - m_remaining + avail;
    if (received > reply->m_received) {
      reply->m_received = received;
      emit reply->readyRead();
      if (!self || !guard || m_reply != reply) return;
      emit reply->downloadProgress(reply->m_received, reply->m_total);
      if (!self || !guard || m_reply != reply) return;
    }
    // This is checked after the signals, whose handlers may have read some of the body and so
    // lowered m_remaining.
    if (m_socket->bytesAvailable() >= m_remaining) {
      // All of it is in: what the reader left moves to the reply, and the connection is free.
      if (m_remaining > 0) {
        const qint64 at = qint64(reply->m_buf.size());
        reply->m_buf.resize(size_t(at + m_remaining));
        m_socket->read(reply->m_buf.data() + at, m_remaining);
        m_remaining = 0;
      }
      answerDone();
    }
    return;
  }
  if (m_rx == Rx::Chunked) {
    readChunked(reply);
    return;
  }
  // The end of such a body is the closing of the connection, so completion comes from lost and not
  // from here.
  if (m_rx == Rx::UntilClose) {
    if (reply->holdsEnough()) return;  // as in readChunked
    const qint64 avail = m_socket->bytesAvailable();
    if (avail <= 0) return;
    const qint64 at = qint64(reply->m_buf.size());
    reply->m_buf.resize(size_t(at + avail));
    const qint64 n = m_socket->read(reply->m_buf.data() + at, avail);
    reply->m_buf.resize(size_t(at + std::max<qint64>(n, 0)));
    reply->m_received += std::max<qint64>(n, 0);
    emit reply->readyRead();
    if (!self || !guard || m_reply != reply) return;
    emit reply->downloadProgress(reply->m_received, -1);
  }
}

// Parses one complete head, stores its fields in the reply and decides how the end of the body
// will be found. True also means that an interim answer was dropped, in which case m_rx is still
// Head and the caller loops.
bool HttpChannel::parseHead(bool* bad) {
  const int end = m_head.indexOf("\r\n\r\n");
  if (end < 0) return false;
  HttpReply* reply = m_reply;
  const char* p = m_head.constData();
  const char* headEnd = p + end + 2;  // past the last header line's CRLF
  const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(headEnd - p)));
  // "HTTP/1.x NNN reason"
  if (!lineEnd || lineEnd - p < 12 || std::memcmp(p, "HTTP/1.", 7) != 0 || p[8] != ' ') {
    *bad = true;
    return false;
  }
  const bool http10 = p[7] == '0';
  int status = 0;
  for (int i = 9; i < 12; ++i) {
    if (p[i] < '0' || p[i] > '9') {
      *bad = true;
      return false;
    }
    status = status * 10 + (p[i] - '0');
  }
  // The reason starts after the space at index 12. "HTTP/1.1 200\r\n" has its "\n" at index 13, so
  // a line without a reason gives an empty one.
  const QByteArray reason = lineEnd - p > 13 ? trimmed(p + 13, lineEnd) : QByteArray();
  const int rest = m_head.size() - (end + 4);
  if (status >= 100 && status < 200) {
    // An interim answer (100 Continue): the real one follows.
    m_head.remove(0, end + 4);
    return true;
  }

  struct Field {
    QByteArray name;
    QByteArray value;
  };
  QVarLengthArray<Field, 16> fields;
  // HTTP/1.1 connections stay open unless told otherwise, HTTP/1.0 ones close unless they offer
  // keep-alive. A "close" wins over both when headDone is called.
  bool chunked = false, keepAlive = !http10, closes = false;
  qint64 length = -1;
  for (const char* line = lineEnd + 1; line < headEnd;) {
    const char* nl = static_cast<const char*>(std::memchr(line, '\n', size_t(headEnd - line)));
    if (!nl) nl = headEnd;
    const char* colon = static_cast<const char*>(std::memchr(line, ':', size_t(nl - line)));
    // A line without a colon, or with nothing before it, is skipped and does not fail the answer.
    if (colon && colon > line) {
      const int nameLen = int(colon - line);
      QByteArray value = trimmed(colon + 1, nl);
      if (equalsNoCase(line, nameLen, "content-length")) {
        // Without a usable length the end of the body, and with it the start of the next answer,
        // could not be found.
        bool ok = false;
        length = value.toLongLong(&ok);
        if (!ok || length < 0) {
          *bad = true;
          return false;
        }
      } else if (equalsNoCase(line, nameLen, "transfer-encoding")) {
        chunked = value.toLower().contains("chunked");
      } else if (equalsNoCase(line, nameLen, "connection")) {
        const QByteArray v = value.toLower();
        if (v.contains("close")) closes = true;
        if (v.contains("keep-alive")) keepAlive = true;
      }
      bool joined = false;
      for (Field& f : fields) {
        if (f.name.size() == nameLen && qstrnicmp(f.name.constData(), line, uint(nameLen)) == 0) {
          // Repeated fields are joined into one value. Cookies are separated by a line break
          // because their dates contain commas, which is also how Qt's replies present them.
          f.value += equalsNoCase(line, nameLen, "set-cookie") ? QByteArray("\n") : QByteArray(", ");
          f.value += value;
          joined = true;
          break;
        }
      }
      if (!joined) fields.append(Field{QByteArray(line, nameLen), std::move(value)});
    }
    line = nl + 1;
  }
  for (const Field& f : fields) reply->setRawHeader(f.name, f.value);
  // An answer to HEAD may state the length of a body that is not sent; waiting for it would hang
  // the exchange.
  const bool noBody = m_headRequest || status == 204 || status == 304;
  if (noBody) {
    m_rx = Rx::Done;
  } else if (chunked) {
    // Chunked framing takes precedence over a Content-Length. The total is then unknown and stays
    // -1 for progress reports.
    m_rx = Rx::Chunked;
    m_chunk = Chunk::Size;
    length = -1;
  } else if (length >= 0) {
    m_rx = Rx::Length;
    m_remaining = length;
  } else {
    m_rx = Rx::UntilClose;
    keepAlive = false;
  }
  reply->m_total = noBody ? 0 : length;
  // Bytes that came after the head belong to the body (or, for no body, to nothing).
  if (rest > 0 && !noBody) {
    const char* body = m_head.constData() + end + 4;
    if (m_rx == Rx::Length) {
      // These bytes have already left the socket, so they go to the reply's buffer. With a length
      // of 1000 and 200 that came with the head, m_remaining becomes 800, all to be read from the
      // socket.
      const qint64 take = std::min<qint64>(rest, m_remaining);
      reply->appendBody(body, take);
      m_remaining -= take;
    } else {
      m_line.append(body, rest);  // the chunk reader starts from these
      if (m_rx == Rx::UntilClose) {
        reply->appendBody(m_line.constData(), m_line.size());
        m_line.clear();
      }
    }
  }
  m_head.clear();
  headDone(reply, status, reason, keepAlive && !closes);
  return true;
}

// Publishes the answer's status and headers, then announces them. It also finishes the exchange
// when no body is to come, so the reply may be complete on return.
void HttpChannel::headDone(HttpReply* reply, int status, const QByteArray& reason, bool keepAlive) {
  m_keepAlive = keepAlive;
  reply->setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
  reply->setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(reason));
  if (isRedirect(status)) {
    const QByteArray location = reply->rawHeader("Location");
    if (!location.isEmpty()) reply->setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(location));
  }
  // An answer that comes before the whole body has left ends the exchange: the rest of the
  // body is not sent, and the connection cannot be used again.
  if (m_bodySent < reply->m_uploadSize) m_keepAlive = false;
  QPointer<HttpChannel> self(this);
  QPointer<HttpReply> guard(reply);
  // The answer can arrive before the socket has told of the last bytes sent. The full count is
  // then reported here, ahead of metaDataChanged, and m_lastProgress keeps it from being reported
  // twice.
  if (reply->m_uploadSize > 0 && m_bodySent >= reply->m_uploadSize && m_lastProgress < reply->m_uploadSize) {
    m_lastProgress = reply->m_uploadSize;
    emit reply->uploadProgress(reply->m_uploadSize, reply->m_uploadSize);
    if (!self || !guard || m_reply != reply) return;
  }
  emit reply->metaDataChanged();
  if (!self || !guard || m_reply != reply) return;
  if (reply->buffered() > 0) {
    reply->m_received = reply->buffered();
    emit reply->readyRead();
    if (!self || !guard || m_reply != reply) return;
  }
  // With no body bytes outstanding the socket may not signal again, so the exchange has to end
  // here.
  if (m_rx == Rx::Done || (m_rx == Rx::Length && m_remaining == 0)) {
    m_rx = Rx::Done;
    answerDone();
  }
}

// Moves what the socket holds into m_line, unwraps as much as is complete into the reply's buffer
// and keeps the rest for the next call.
void HttpChannel::readChunked(HttpReply* reply) {
  QPointer<HttpChannel> self(this);
  QPointer<HttpReply> guard(reply);
  // A reader that keeps its reply to a read buffer (a stream it takes in at its own pace) gets
  // no more than that held for it: the rest waits in the socket, whose buffer is as small, and
  // the peer waits too. The reply's next read brings the channel back here.
  if (reply->holdsEnough()) return;
  const qint64 avail = m_socket->bytesAvailable();
  if (avail > 0) {
    const int old = m_line.size();
    m_line.resize(old + int(avail));
    const qint64 n = m_socket->read(m_line.data() + old, avail);
    m_line.resize(old + int(std::max<qint64>(n, 0)));
  }
  const qint64 before = reply->m_received;
  int pos = 0;
  bool done = false;
  while (!done) {
    if (m_chunk == Chunk::Data) {
      // A chunk may be spread over several reads: with 100 bytes due and 60 at hand, 60 are passed
      // on and m_remaining becomes 40.
      const qint64 take = std::min<qint64>(m_remaining, m_line.size() - pos);
      if (take <= 0) break;
      reply->appendBody(m_line.constData() + pos, take);
      reply->m_received += take;
      pos += int(take);
      m_remaining -= take;
      if (m_remaining == 0) m_chunk = Chunk::DataEnd;
      continue;
    }
    const int nl = m_line.indexOf('\n', pos);
    if (nl < 0) {
      // A size or trailer line still without its end after 4096 bytes is refused, which keeps
      // m_line from growing without bound.
      if (m_line.size() - pos > 4096) {
        lost(QNetworkReply::ProtocolFailure, QStringLiteral("Invalid chunked body"));
        return;
      }
      break;
    }
    const QByteArray line = trimmed(m_line.constData() + pos, m_line.constData() + nl);
    pos = nl + 1;
    if (m_chunk == Chunk::DataEnd) {
      if (!line.isEmpty()) {
        lost(QNetworkReply::ProtocolFailure, QStringLiteral("Invalid chunked body"));
        return;
      }
      m_chunk = Chunk::Size;
    } else if (m_chunk == Chunk::Size) {
      // Sizes are hexadecimal, and anything after a semicolon is an extension that is ignored:
      // "1A;x=y" means 26 bytes.
      const int semi = line.indexOf(';');
      bool ok = false;
      const qint64 size = (semi < 0 ? line : line.left(semi)).trimmed().toLongLong(&ok, 16);
      if (!ok || size < 0) {
        lost(QNetworkReply::ProtocolFailure, QStringLiteral("Invalid chunked body"));
        return;
      }
      if (size == 0) {
        m_chunk = Chunk::Trailer;
      } else {
        m_remaining = size;
        m_chunk = Chunk::Data;
      }
    } else {  // trailers, up to the empty line
      if (line.isEmpty()) done = true;
    }
  }
  // The parsed part is cut off before any signal goes out, so m_line is in order if a handler
  // leads back into this channel.
  m_line.remove(0, pos);
  if (reply->m_received > before) {
    emit reply->readyRead();
    if (!self || !guard || m_reply != reply) return;
    emit reply->downloadProgress(reply->m_received, -1);
    if (!self || !guard || m_reply != reply) return;
  }
  if (done) {
    m_line.clear();
    m_rx = Rx::Done;
    answerDone();
  }
}

// Separates reply and connection, returns the connection to the pool or retires it, and finishes
// the reply last. The local `reply` is needed because m_reply is cleared, and may be set anew,
// before complete runs.
void HttpChannel::answerDone() {
  HttpReply* reply = m_reply;
  m_rx = Rx::Done;
  m_reply = nullptr;
  if (reply) {
    reply->m_channel = nullptr;
    if (reply->m_device) disconnect(reply->m_device, &QIODevice::readyRead, this, &HttpChannel::pumpUpload);
  }
  if (m_keepAlive && m_socket->state() == QAbstractSocket::ConnectedState) {
    ++m_served;
    m_state = State::Idle;
    // The limit belonged to the reply just served; start applies that of the next one.
    m_socket->setReadBufferSize(0);
    // This may start a queued request on this very channel, so its members can already describe
    // another exchange when the call returns.
    m_transport->idle(this);
  } else {
    retireSelf();
  }
  // The reply's handlers may start the next request at once; it finds this connection free.
  if (reply) reply->complete();
}

void HttpChannel::socketError(QAbstractSocket::SocketError error) {
  InSignal in(this);
  QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
  QString text = m_socket->errorString();
  // Errors not listed stay UnknownNetworkError with the socket's own text, and a timeout keeps
  // that text too.
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      code = QNetworkReply::ConnectionRefusedError;
      text = QCoreApplication::translate("QHttp", "Connection refused");
      break;
    case QAbstractSocket::HostNotFoundError:
      code = QNetworkReply::HostNotFoundError;
      text = QCoreApplication::translate("QHttp", "Host %1 not found").arg(m_host->host);
      break;
    case QAbstractSocket::RemoteHostClosedError:
      code = QNetworkReply::RemoteHostClosedError;
      text = QCoreApplication::translate("QHttp", "Connection closed");
      break;
    case QAbstractSocket::SocketTimeoutError:
      code = QNetworkReply::TimeoutError;
      break;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
      code = QNetworkReply::SslHandshakeFailedError;
      text = QCoreApplication::translate("QHttp", "SSL handshake failed");
      break;
    default: break;
  }
  lost(code, text);
}

// The common end of a connection, from an error or a close. It completes a body that is in fact
// whole, sends an unanswered request once more, or fails the reply.
void HttpChannel::lost(QNetworkReply::NetworkError code, const QString& text) {
  if (m_state == State::Dead) return;
  // Bytes of an answer that came with the close count, even if no readyRead told of them.
  if ((m_socket && m_socket->bytesAvailable() > 0) || !m_head.isEmpty()) m_answerByte = true;
  HttpReply* reply = m_reply;
  if (!reply) {
    retireSelf();
    return;
  }
  // A body that runs until the connection closes has ended; so has one that is all in.
  if (m_rx == Rx::UntilClose || (m_rx == Rx::Length && m_socket->bytesAvailable() >= m_remaining)) {
    const qint64 avail = m_socket->bytesAvailable();
    if (m_rx == Rx::Length) {
      readyRead();
      return;
    }
    if (avail > 0) readyRead();
    // The last bytes were announced to handlers, which may have aborted the reply; there is then
    // nothing left to complete.
    if (m_reply != reply) return;
    // The socket may not yet report that it is closed, and answerDone would return it to the pool.
    m_keepAlive = false;
    answerDone();
    return;
  }
  m_reply = nullptr;
  reply->m_channel = nullptr;
  if (reply->m_device) disconnect(reply->m_device, &QIODevice::readyRead, this, &HttpChannel::pumpUpload);
  // A kept connection the server closed while it idled: the request, unanswered, goes once more
  // on a fresh connection. Never after any byte of an answer.
  const bool retry = m_served > 0 && !m_answerByte && !reply->m_retried &&
                     (!reply->m_device || !m_deviceTouched || reply->m_device->seek(reply->m_deviceStart));
  if (!retry && m_rx == Rx::Length) {
    // What came of a cut body stays readable; the reply still ends with the error.
    const qint64 avail = std::min(m_socket->bytesAvailable(), m_remaining);
    // The socket goes away with the channel, so its unread bytes have to move to the reply first.
    if (avail > 0) {
      const qint64 at = qint64(reply->m_buf.size());
      reply->m_buf.resize(size_t(at + avail));
      m_socket->read(reply->m_buf.data() + at, avail);
    }
  }
  retireSelf();
  if (retry) {
    m_transport->retry(reply);
    return;
  }
  reply->fail(code, text);
}

void HttpChannel::replyGone(HttpReply* reply) {
  // The channel may have dropped this reply already or be serving another one, which must not be
  // disturbed.
  if (m_reply != reply) return;
  m_reply = nullptr;
  if (reply->m_device) disconnect(reply->m_device, &QIODevice::readyRead, this, &HttpChannel::pumpUpload);
  // A connection still opening may serve the next request; one inside an exchange cannot.
  if (m_state == State::Connecting) return;
  // The rest of the abandoned answer would be read as the beginning of the next one.
  retireSelf();
}

// Cuts the channel off from its reply and its socket without telling the reply; callers that owe
// it an ending must take it from current() beforehand.
void HttpChannel::shut() {
  m_state = State::Dead;
  if (m_reply) {
    m_reply->m_channel = nullptr;
    m_reply = nullptr;
  }
  if (m_socket) {
    disconnect(m_socket, nullptr, this, nullptr);
    // Inside one of its own signals the socket is left to the channel's deletion.
    if (depth == 0) m_socket->abort();
  }
}

// The transport deletes the channel with deleteLater, so the method that called this can still
// finish. No member should be relied on to keep the exchange going, though.
void HttpChannel::retireSelf() {
  if (m_state == State::Dead) return;
  m_state = State::Dead;
  if (m_socket) disconnect(m_socket, nullptr, this, nullptr);
  m_transport->retire(this);
}

// ---- the reply

HttpReply::HttpReply(HttpTransport* transport, QNetworkAccessManager::Operation operation, QByteArray verb,
                     const QNetworkRequest& request, QByteArray body, QIODevice* device)
    : m_transport(transport), m_verb(std::move(verb)), m_body(std::move(body)), m_device(device) {
  setRequest(request);
  setUrl(request.url());
  setOperation(operation);
  // Unbuffered, so that QIODevice keeps no copy of its own and reads go straight to readData.
  QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  // Remembered so that a retry can send the same bytes again, even if the device did not start at
  // 0.
  if (device) m_deviceStart = device->pos();
}

// The queue and the channel hold plain pointers to the reply, so both must forget it before it is
// gone.
HttpReply::~HttpReply() {
  if (m_queued && m_transport) m_transport->unqueue(this);
  if (m_channel) {
    HttpChannel* c = m_channel;
    m_channel = nullptr;
    c->replyGone(this);
  }
}

void HttpReply::appendBody(const char* data, qint64 size) {
  if (size <= 0) return;
  // Once everything held has been read, the buffer starts over, so a long body read as it comes
  // does not pile up in memory.
  if (m_bufPos > 0 && m_bufPos == qint64(m_buf.size())) {
    m_buf.clear();
    m_bufPos = 0;
  }
  m_buf.insert(m_buf.end(), data, data + size);
}

// Unread bytes may lie in two places: this reply's buffer and, for a body of known length, the
// socket.
qint64 HttpReply::bytesAvailable() const {
  return QIODevice::bytesAvailable() + buffered() + (m_channel ? m_channel->bodyAvailable() : 0);
}

// The buffer is emptied before the socket is read, because its bytes came earlier in the body.
qint64 HttpReply::readData(char* data, qint64 maxSize) {
  qint64 n = 0;
  const qint64 held = buffered();
  if (held > 0) {
    n = std::min(maxSize, held);
    std::memcpy(data, m_buf.data() + m_bufPos, size_t(n));
    m_bufPos += n;
    if (m_bufPos == qint64(m_buf.size())) {
      m_buf.clear();  // keeps its capacity for the next piece
      m_bufPos = 0;
    }
  }
  if (n < maxSize && m_channel) n += m_channel->readBody(data + n, maxSize - n);
  // What the channel held back for this reader comes on now that it has read.
  if (n > 0 && held >= m_readBufferSize && m_readBufferSize > 0 && m_channel) {
    // The call is queued because resumed reading emits readyRead, which should not happen inside
    // the caller's own read. The guard covers a channel deleted before then.
    QPointer<HttpChannel> channel(m_channel);
    QMetaObject::invokeMethod(
        this, [channel] { if (channel) channel->resumeReading(); }, Qt::QueuedConnection);
  }
  // 0 means that nothing is there yet; -1, the end of the stream, is given only once the reply has
  // ended.
  if (n == 0 && m_ended) return -1;
  return n;
}

void HttpReply::setReadBufferSize(qint64 size) {
  QNetworkReply::setReadBufferSize(size);
  m_readBufferSize = size;
  if (m_channel) m_channel->setReadBufferSize(size);
}

// The choice is stored as well as passed on, since a queued reply has no channel yet;
// HttpChannel::sslErrors applies it later.
void HttpReply::ignoreSslErrors() {
  m_ignoreSsl = true;
  m_ignoreOnly.clear();
  if (m_channel) m_channel->ignoreSslErrors({});
}

void HttpReply::ignoreSslErrorsImplementation(const QList<QSslError>& errors) {
  m_ignoreSsl = true;
  m_ignoreOnly = errors;
  if (m_channel) m_channel->ignoreSslErrors(errors);
}

void HttpReply::sslConfigurationImplementation(QSslConfiguration& configuration) const {
  if (m_tls) configuration = m_sslConfig;
}

void HttpReply::abort() {
  if (m_ended) return;
  if (m_queued && m_transport) m_transport->unqueue(this);
  if (m_channel) {
    HttpChannel* c = m_channel;
    m_channel = nullptr;
    c->replyGone(this);
  }
  // The base class is called directly, as close() of this class would lead back into abort.
  // Closing before fail means that handlers of the error find the reply closed.
  QIODevice::close();
  m_buf.clear();
  m_bufPos = 0;
  fail(QNetworkReply::OperationCanceledError, operationCanceled());
}

void HttpReply::close() {
  if (m_ended) return;
  abort();
}

// Emits the current and the older error signal. False means that a handler deleted the reply and
// the caller must return without touching it.
bool HttpReply::announceError(QNetworkReply::NetworkError code) {
  QPointer<HttpReply> self(this);
  emit errorOccurred(code);
  if (!self) return false;
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  emit error(code);
  QT_WARNING_POP
  return !self.isNull();
}

void HttpReply::fail(QNetworkReply::NetworkError code, const QString& text) {
  if (m_ended) return;
  // Set before any signal, so an abort from a handler, or a second failure, finds the reply ended
  // and does nothing.
  m_ended = true;
  setError(code, text);
  QPointer<HttpReply> self(this);
  if (!announceError(code)) return;
  setFinished(true);
  emit readChannelFinished();
  if (!self) return;
  emit finished();
}

// Ends a reply whose answer came in whole. An error status still counts as an error here, but the
// body that came with it remains readable.
void HttpReply::complete() {
  if (m_ended) return;
  m_ended = true;
  QPointer<HttpReply> self(this);
  const int status = attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError code = statusError(status);
  if (code != QNetworkReply::NoError) {
    setError(code, QCoreApplication::translate("QNetworkReply", "Error transferring %1 - server replied: %2")
                       .arg(url().toString(), attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    if (!announceError(code)) return;
  }
  // The final report always has a total: a chunked body of 5000 bytes, reported with -1 until now,
  // ends as 5000 of 5000.
  emit downloadProgress(m_received, m_total >= 0 ? m_total : m_received);
  if (!self) return;
  setFinished(true);
  emit readChannelFinished();
  if (!self) return;
  emit finished();
}

// ---- the transport

HttpTransport::HttpTransport(ChainCheck check) : m_check(std::move(check)) {
  // With a sweep every quarter of the limit, an idle connection is closed after about one to one
  // and a quarter times kIdleMs.
  m_sweep.setInterval(kIdleMs / 4);
  m_sweep.setTimerType(Qt::VeryCoarseTimer);
  connect(&m_sweep, &QTimer::timeout, this, &HttpTransport::sweepIdle);
}

HttpTransport::~HttpTransport() {
  std::vector<QPointer<HttpReply>> ended;
  for (auto& host : m_hosts) {
    for (HttpReply* r : host->queue) {
      r->m_queued = false;
      ended.emplace_back(r);
    }
    host->queue.clear();
    for (HttpChannel* c : host->channels) {
      // The reply has to be noted before shut, which clears the channel's link to it.
      if (HttpReply* r = c->current()) ended.emplace_back(r);
      c->shut();
      // A channel whose signal is being handled is still on the call stack, so deleting it here
      // would pull it from under its own method.
      if (c->depth > 0) c->deleteLater();
      else delete c;
    }
    host->channels.clear();
  }
  // Replies whose connection went with the transport end on their thread's next turn, as if
  // aborted; their holders still own them.
  for (const QPointer<HttpReply>& r : ended) {
    if (!r || r->m_ended) continue;
    HttpReply* reply = r.data();
    // The reply is the context of the call, so Qt drops the call if the reply is deleted first.
    // The lambda must not use the transport, which is gone by then.
    QMetaObject::invokeMethod(
        reply, [reply] { reply->fail(QNetworkReply::OperationCanceledError, operationCanceled()); },
        Qt::QueuedConnection);
  }
}

int HttpTransport::connections() const {
  int n = 0;
  for (const auto& host : m_hosts) n += int(host->channels.size());
  return n;
}

// Hands out a reply even for a request it refuses. The refusal is told from the event loop, which
// gives the caller time to connect to the signals.
HttpReply* HttpTransport::send(QNetworkAccessManager::Operation operation, const QByteArray& verb,
                               const QNetworkRequest& request, const QByteArray& body, QIODevice* device) {
  auto* reply = new HttpReply(this, operation, verb, request, body, device);
  const bool upload =
      operation == QNetworkAccessManager::PostOperation || operation == QNetworkAccessManager::PutOperation;
  QString refusal;
  if (upload) {
    const QByteArray declared = request.rawHeader("Content-Length");
    if (!declared.isEmpty()) {
      bool ok = false;
      reply->m_uploadSize = declared.trimmed().toLongLong(&ok);
      if (!ok || reply->m_uploadSize < 0) refusal = QStringLiteral("Invalid Content-Length");
    } else if (device) {
      // Only the part from the current position on is sent: a file of 1000 bytes positioned at 200
      // makes an upload of 800. A sequential device cannot tell its size, so its caller must
      // declare it.
      if (device->isSequential()) refusal = QStringLiteral("An upload from a sequential source needs its length");
      else reply->m_uploadSize = device->size() - device->pos();
    } else {
      reply->m_uploadSize = body.size();
    }
    if (device && !(device->openMode() & QIODevice::ReadOnly)) refusal = QStringLiteral("The upload source is not open");
    if (!device && reply->m_uploadSize != body.size()) reply->m_uploadSize = body.size();
  }
  if (!refusal.isEmpty()) {
    QMetaObject::invokeMethod(
        reply, [reply, refusal] { reply->fail(QNetworkReply::ProtocolFailure, refusal); }, Qt::QueuedConnection);
    return reply;
  }
  Host* host = hostFor(reply);
  reply->m_queued = true;
  host->queue.push_back(reply);
  dispatch(host);
  return reply;
}

// Finds or makes the entry whose connections may serve this reply: same scheme, port and name. For
// TLS the configuration must match too, as a connection made under other settings must not be
// shared.
HttpTransport::Host* HttpTransport::hostFor(const HttpReply* reply) {
  const QUrl& url = reply->url();
  const bool tls = url.scheme() == QLatin1String("https");
  const int port = url.port(tls ? 443 : 80);
  const QString name = url.host();
  QSslConfiguration config;
  if (tls) config = reply->request().sslConfiguration();
  for (auto& h : m_hosts) {
    if (h->tls == tls && h->port == port && h->host.compare(name, Qt::CaseInsensitive) == 0 &&
        (!tls || h->config == config))
      return h.get();
  }
  auto h = std::make_unique<Host>();
  h->tls = tls;
  h->port = port;
  h->host = name;
  h->config = config;
  QHostAddress address;
  if (address.setAddress(name)) {
    // An IPv6 address is bracketed, "::1" as "[::1]", because its colons would run into that of
    // the port.
    h->hostHeader = address.protocol() == QAbstractSocket::IPv6Protocol ? "[" + name.toLatin1() + "]" : name.toLatin1();
  } else {
    h->hostHeader = QUrl::toAce(name);
  }
  m_hosts.push_back(std::move(h));
  return m_hosts.back().get();
}

void HttpTransport::dispatch(Host* host) {
  // Starting a request can run handlers that delete the transport; the loop must then not look at
  // the queue again.
  QPointer<HttpTransport> alive(this);
  while (alive && !host->queue.empty()) {
    HttpReply* reply = host->queue.front();
    HttpChannel* channel = nullptr;
    // A retried request just lost a kept connection to a close, and another idle one may be just
    // as stale, so it gets a new one.
    if (!reply->m_retried) {
      // The most recently used idle connection is the likeliest still to be open.
      for (auto it = host->channels.rbegin(); it != host->channels.rend(); ++it) {
        if ((*it)->reusable()) {
          channel = *it;
          break;
        }
      }
    }
    // The reply leaves the queue before it is started, since handlers can bring control back here
    // and it would be started twice.
    host->queue.pop_front();
    reply->m_queued = false;
    if (channel) {
      channel->start(reply);
      continue;
    }
    int busy = 0;
    // Connections still opening count as busy, so a burst of requests cannot open more than the
    // limit while the first handshakes run.
    for (HttpChannel* c : host->channels) busy += c->isIdle() ? 0 : 1;
    // A retried request passes the limit and does not wait again. Others return to the front,
    // which keeps their order, until idle or retire calls dispatch.
    if (!reply->m_retried && busy >= kMaxPerHost) {
      reply->m_queued = true;
      host->queue.push_front(reply);
      return;
    }
    // An idle connection that is no longer usable makes room for the fresh one.
    for (size_t i = 0; i < host->channels.size(); ++i) {
      HttpChannel* c = host->channels[i];
      if (c->isIdle() && !c->reusable()) {
        c->shut();
        host->channels.erase(host->channels.begin() + long(i));
        c->deleteLater();
        break;
      }
    }
    channel = new HttpChannel(this, host);
    // Listed before it is opened, so that a failure during open finds it in the list and retire
    // can remove it.
    host->channels.push_back(channel);
    ++m_opened;
    channel->open(reply);
  }
}

void HttpTransport::unqueue(HttpReply* reply) {
  reply->m_queued = false;
  for (auto& host : m_hosts) {
    auto it = std::find(host->queue.begin(), host->queue.end(), reply);
    if (it != host->queue.end()) {
      host->queue.erase(it);
      return;
    }
  }
}

// Called by a channel that has become free. The time is set before dispatch, which may put the
// channel back to work at once.
void HttpTransport::idle(HttpChannel* channel) {
  channel->idleSince = QDateTime::currentMSecsSinceEpoch();
  if (!m_sweep.isActive()) m_sweep.start();
  Host* host = channel->host();
  if (!host->queue.empty()) dispatch(host);
}

// Takes the channel out of the list first, so that dispatch can no longer pick it, and deletes it
// later because this usually runs inside one of its own methods.
void HttpTransport::retire(HttpChannel* channel) {
  Host* host = channel->host();
  auto it = std::find(host->channels.begin(), host->channels.end(), channel);
  if (it != host->channels.end()) host->channels.erase(it);
  channel->shut();
  channel->deleteLater();
  // A connection that went makes room for a waiting request.
  if (!host->queue.empty()) {
    QPointer<HttpTransport> self(this);
    // Queued because the caller still has to finish or retry its own reply; starting others now
    // would run in the middle of that.
    QMetaObject::invokeMethod(
        this,
        [self, host] {
          if (self) self->dispatch(host);
        },
        Qt::QueuedConnection);
  }
}

// The mark limits a request to one repeat. It goes to the front of the queue, since it had its
// turn before those still waiting.
void HttpTransport::retry(HttpReply* reply) {
  reply->m_retried = true;
  Host* host = hostFor(reply);
  reply->m_queued = true;
  host->queue.push_front(reply);
  dispatch(host);
}

void HttpTransport::closeIdle() {
  for (auto& host : m_hosts) {
    for (size_t i = 0; i < host->channels.size();) {
      HttpChannel* c = host->channels[i];
      if (!c->isIdle()) {
        ++i;
        continue;
      }
      // Erasing moves the next channel to position i, so the index is not advanced here.
      host->channels.erase(host->channels.begin() + long(i));
      c->shut();
      c->deleteLater();
    }
  }
}

// Closes connections that idled too long or were found unusable, such as those the server has
// closed.
void HttpTransport::sweepIdle() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  bool anyIdle = false;
  for (auto& host : m_hosts) {
    for (size_t i = 0; i < host->channels.size();) {
      HttpChannel* c = host->channels[i];
      if (c->isIdle() && (now - c->idleSince >= kIdleMs || !c->reusable())) {
        host->channels.erase(host->channels.begin() + long(i));
        c->shut();
        c->deleteLater();
        continue;
      }
      anyIdle |= c->isIdle();
      ++i;
    }
  }
  // With no idle connection left the timer rests; idle starts it again.
  if (!anyIdle) m_sweep.stop();
}
