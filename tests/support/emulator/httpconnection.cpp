#include "emulator/httpconnection.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>

#include "emulator/emulator.h"
#include "emulator/storedcontent.h"
#include "platform/socketack.h"

namespace emu {

HttpConnection::HttpConnection(QTcpSocket* socket, const ListenerInfo& info, Emulator* emulator)
    : QObject(emulator), m_socket(socket), m_info(info), m_emulator(emulator) {
  m_socket->setParent(this);
  connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
  connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
  connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::pump);
  // A TLS socket reports the plain bytes it took when it encrypts them; room in the window
  // comes when the encrypted bytes leave.
  if (auto* ssl = qobject_cast<QSslSocket*>(m_socket))
    connect(ssl, &QSslSocket::encryptedBytesWritten, this, &HttpConnection::pump);
  m_pumpTimer.setSingleShot(false);
  connect(&m_pumpTimer, &QTimer::timeout, this, &HttpConnection::pump);
  m_delayTimer.setSingleShot(true);
  connect(&m_delayTimer, &QTimer::timeout, this, [this] {
    m_started = true;
    pump();
  });
}

HttpConnection::~HttpConnection() = default;

bool HttpConnection::isOpen() const {
  return m_socket && m_state != State::Closed && m_socket->state() == QAbstractSocket::ConnectedState;
}

void HttpConnection::interruptBody() {
  if ((m_state == State::Body || m_state == State::ChunkedBody) && m_request.sink) m_request.sink->interrupted();
  m_request.sink.reset();
}

void HttpConnection::takeBody(const char* data, qint64 n) {
  m_request.bodyBytes += n;
  if (m_request.sink)
    m_request.sink->write(data, n);
  else
    m_request.body.append(data, int(n));  // within kMaxBodyBytes, as the head or chunk size said
}

void HttpConnection::closeNow() {
  interruptBody();
  m_state = State::Closed;
  m_pumpTimer.stop();
  m_delayTimer.stop();
  if (m_socket) m_socket->abort();
}

void HttpConnection::onDisconnected() {
  // What arrived of a body stays read: a client that died in the middle of an upload left it.
  if (m_socket && m_state == State::Body) {
    m_in += m_socket->readAll();
    processInput();
  }
  interruptBody();
  m_state = State::Closed;
  m_pumpTimer.stop();
  m_delayTimer.stop();
  deleteLater();
}

void HttpConnection::onReadyRead() {
  if (m_state == State::Closed || m_state == State::Closing) {
    m_socket->readAll();
    return;
  }
  m_in += m_socket->readAll();
  // Clients that write a request head and its body separately wait for our acknowledgement of
  // the head before the body leaves; answering only once the body is in would stall each such
  // request for the delayed-acknowledgement timeout.
  Platform::acknowledgeNow(m_socket->socketDescriptor());
  processInput();
}

void HttpConnection::processInput() {
  for (;;) {
    if (m_state == State::Head) {
      int end = m_in.indexOf("\r\n\r\n");
      int sepLen = 4;
      const int lf = m_in.indexOf("\n\n");
      if (lf >= 0 && (end < 0 || lf < end)) {
        end = lf;
        sepLen = 2;
      }
      if (end < 0) {
        if (m_in.size() > kMaxHeadBytes) failAndClose(431);
        return;
      }
      if (end > kMaxHeadBytes) {
        failAndClose(431);
        return;
      }
      const QByteArray head = m_in.left(end);
      if (!parseHead(head)) {
        failAndClose(400);
        return;
      }
      if (m_request.isWebSocketUpgrade()) {
        // The WebSocket server reads the handshake itself: give it back what we consumed.
        const QByteArray rest = m_in;
        m_in = rest.mid(end + sepLen);
        m_state = State::Waiting;
        resetOutput();
        const std::optional<Fault> fault = m_emulator->admit(m_request);
        if (!fault) {
          disconnect(m_socket, nullptr, this, nullptr);
          if (m_emulator->upgrade(m_request, m_socket, rest)) {
            m_socket = nullptr;  // now owned by the WebSocket side
            m_state = State::Closed;
            deleteLater();
            return;
          }
          connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
          connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
          connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::pump);
          if (auto* ssl = qobject_cast<QSslSocket*>(m_socket))
            connect(ssl, &QSslSocket::encryptedBytesWritten, this, &HttpConnection::pump);
        }
        // A fault, or no WebSocket route: answered like any other request.
        respond(fault);
        return;
      }
      m_in.remove(0, end + sepLen);
      const QByteArray te = m_request.header("Transfer-Encoding").toLower();
      m_request.sink = m_emulator->sinkFor(m_request);
      if (te.contains("chunked")) {
        m_state = State::ChunkedBody;
      } else {
        bool ok = true;
        const QByteArray cl = m_request.header("Content-Length").trimmed();
        m_bodyRemaining = cl.isEmpty() ? 0 : cl.toLongLong(&ok);
        if (!ok || m_bodyRemaining < 0) {
          failAndClose(400);
          return;
        }
        if (m_bodyRemaining > kMaxBodyBytes && !m_request.sink) {
          failAndClose(413);
          return;
        }
        m_state = State::Body;
      }
      if (m_request.header("Expect").toLower() == "100-continue" &&
          (m_state == State::ChunkedBody || m_bodyRemaining > 0)) {
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
      }
    }
    if (m_state == State::Body) {
      const qint64 take = qMin<qint64>(m_bodyRemaining, m_in.size());
      takeBody(m_in.constData(), take);
      m_in.remove(0, int(take));
      m_bodyRemaining -= take;
      if (m_bodyRemaining > 0) return;
      requestComplete();
      continue;
    }
    if (m_state == State::ChunkedBody) {
      if (!readChunkedBody()) return;
      requestComplete();
      continue;
    }
    // Waiting for an answer, stalled or closing: later requests stay in the buffer.
    return;
  }
}

bool HttpConnection::parseHead(const QByteArray& head) {
  QList<QByteArray> lines = head.split('\n');
  for (auto& l : lines) {
    if (l.endsWith('\r')) l.chop(1);
  }
  const QList<QByteArray> parts = lines.value(0).split(' ');
  if (parts.size() != 3 || !parts.at(2).startsWith("HTTP/1.") || parts.at(0).isEmpty() ||
      parts.at(1).isEmpty())
    return false;
  m_request = Request();
  m_request.role = m_info.role;
  m_request.security = m_info.security;
  m_request.port = m_info.port;
  m_request.method = parts.at(0);
  m_request.target = parts.at(1);
  for (int i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines.at(i);
    const int colon = line.indexOf(':');
    if (colon <= 0) return false;
    m_request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }
  QByteArray target = m_request.target;
  QUrl url;
  if (target.startsWith("http://") || target.startsWith("https://")) {
    url = QUrl::fromEncoded(target);
  } else {
    // A target without its leading slash ("index.html") is taken as relative to the root.
    if (!target.startsWith('/')) target.prepend('/');
    url = QUrl::fromEncoded("http://emulator" + target);
  }
  if (!url.isValid()) return false;
  m_request.path = url.path(QUrl::FullyDecoded);
  if (m_request.path.isEmpty()) m_request.path = QStringLiteral("/");
  m_request.query = QUrlQuery(url);
  const QByteArray connection = m_request.header("Connection").toLower();
  if (parts.at(2) == "HTTP/1.0") {
    m_closeAfter = !connection.contains("keep-alive");
  } else {
    m_closeAfter = connection.contains("close");
  }
  m_headOnly = m_request.method == "HEAD";
  return true;
}

bool HttpConnection::readChunkedBody() {
  for (;;) {
    const int lineEnd = m_in.indexOf("\r\n");
    if (lineEnd < 0) {
      // A size line is a few bytes; one that never ends must not grow the buffer for ever.
      if (m_in.size() > kMaxChunkLineBytes) failAndClose(400);
      return false;
    }
    QByteArray sizeLine = m_in.left(lineEnd);
    const int ext = sizeLine.indexOf(';');
    if (ext >= 0) sizeLine.truncate(ext);
    bool ok = false;
    const qint64 size = sizeLine.trimmed().toLongLong(&ok, 16);
    if (!ok || size < 0 || (!m_request.sink && m_request.body.size() + size > kMaxBodyBytes)) {
      failAndClose(ok ? 413 : 400);
      return false;
    }
    if (size == 0) {
      // Trailers end with an empty line.
      const int end = m_in.indexOf("\r\n\r\n", lineEnd);
      if (end < 0) {
        if (m_in.size() > kMaxHeadBytes) failAndClose(431);
        return false;
      }
      m_in.remove(0, end + 4);
      return true;
    }
    if (m_in.size() < lineEnd + 2 + size + 2) return false;
    takeBody(m_in.constData() + lineEnd + 2, size);
    m_in.remove(0, int(lineEnd + 2 + size + 2));
  }
}

void HttpConnection::requestComplete() {
  m_state = State::Waiting;
  resetOutput();

  respond(m_emulator->admit(m_request));
}

void HttpConnection::respond(const std::optional<Fault>& fault) {
  Response response;
  response.m_connection = this;
  if (fault && (fault->kind == Fault::Status || fault->kind == Fault::Endless)) {
    response.setStatus(fault->status);
    for (const auto& h : fault->headers) response.addHeader(h.first, h.second);
    response.setBody(fault->body);
  } else if (!fault || fault->kind != Fault::Stall) {
    m_emulator->dispatch(m_request, response);
  }
  if (fault) {
    switch (fault->kind) {
      case Fault::Stall:
        m_state = State::Stalled;
        return;
      case Fault::DropAfter:
        m_dropRemaining = qMax<qint64>(0, fault->bytes);
        break;
      case Fault::Slow:
        m_chunkBytes = fault->chunkBytes;
        m_intervalMs = fault->intervalMs;
        if (fault->delayMs > 0) {
          m_started = false;
          m_delayTimer.start(fault->delayMs);
        }
        break;
      case Fault::Endless:
        beginChunked(response);
        if (!fault->body.isEmpty()) writeChunk(fault->body);
        if (m_headOnly) {
          endChunked();
        } else {
          m_endlessChunk = QByteArray::number(fault->filler.size(), 16) + "\r\n" + fault->filler + "\r\n";
          // bytesWritten keeps it going; the timer covers a TLS socket that drains in silence.
          m_pumpTimer.start(5);
          pump();
        }
        return;
      case Fault::Status:
        break;
    }
  }
  if (m_dropRemaining == 0) {
    m_dropping = true;
    pump();
    return;
  }
  if (!response.isDeferred()) sendResponse(response);
}

void HttpConnection::resetOutput() {
  discardOut();
  m_responseComplete = false;
  m_dropRemaining = -1;
  m_dropping = false;
  m_chunkBytes = 0;
  m_intervalMs = 0;
  m_started = true;
  m_endlessChunk.clear();
}

void HttpConnection::failAndClose(int status) {
  m_closeAfter = true;
  m_in.clear();
  m_state = State::Waiting;
  discardOut();
  m_dropRemaining = -1;
  m_started = true;
  Response r;
  r.setStatus(status);
  r.setBody(reasonPhrase(status) + "\n", "text/plain");
  sendResponse(r);
}

QByteArray HttpConnection::headBytes(const Response& response, bool chunked, qint64 length) const {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status()) + " " + response.reason() + "\r\n";
  bool hasType = false;
  for (const auto& h : response.headers()) {
    const QByteArray n = h.first.toLower();
    if (n == "content-length" || n == "transfer-encoding" || n == "connection") continue;
    if (n == "content-type") hasType = true;
    out += h.first + ": " + h.second + "\r\n";
  }
  if (!hasType && (chunked || length > 0)) out += "Content-Type: application/octet-stream\r\n";
  if (chunked) {
    out += "Transfer-Encoding: chunked\r\n";
  } else if (response.status() >= 200 && response.status() != 204 && response.status() != 304) {
    out += "Content-Length: " + QByteArray::number(length) + "\r\n";
  }
  out += m_closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
  out += "Server: molvo-devservice\r\n\r\n";
  return out;
}

void HttpConnection::sendResponse(const Response& response) {
  if (m_state != State::Waiting) return;
  if (response.isChunked()) {
    queueOut(headBytes(response, true, 0));
    for (const QByteArray& c : response.chunks()) {
      if (!c.isEmpty() && !m_headOnly) queueOut(QByteArray::number(c.size(), 16) + "\r\n" + c + "\r\n");
    }
    if (!m_headOnly) queueOut("0\r\n\r\n");
  } else {
    queueOut(headBytes(response, false, response.bodyLength()));
    if (!m_headOnly && response.m_source)
      queueBody(response.m_source, response.m_sourceFrom, response.m_sourceLength);
    else if (!m_headOnly)
      queueBody(response.m_body, response.m_bodyOwner);
  }
  responseQueued();
}

void HttpConnection::beginChunked(const Response& head) {
  if (m_state != State::Waiting) return;
  queueOut(headBytes(head, true, 0));
}

void HttpConnection::writeChunk(const QByteArray& data) {
  if (m_state != State::Waiting || m_headOnly) return;
  queueOut(QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
}

void HttpConnection::endChunked() {
  if (m_state != State::Waiting) return;
  if (!m_headOnly) queueOut("0\r\n\r\n");
  responseQueued();
}

void HttpConnection::sendPrefix(const Response& response, qint64 bodyBytes, bool cut) {
  if (m_state != State::Waiting) return;
  queueOut(headBytes(response, false, response.bodyLength()));
  if (!m_headOnly && response.m_source) {
    queueBody(response.m_source, response.m_sourceFrom, qBound<qint64>(0, bodyBytes, response.m_sourceLength));
  } else if (!m_headOnly) {
    const QByteArray& body = response.m_body;
    const int n = int(qBound<qint64>(0, bodyBytes, body.size()));
    queueBody(QByteArray::fromRawData(body.constData(), n),
              response.m_bodyOwner.isNull() ? body : response.m_bodyOwner);
  }
  // The cut waits a moment, so the client has taken the bytes in before its connection goes.
  if (cut) QTimer::singleShot(kCutDelayMs, this, [this] { cutAfterFlush(); });
  // Otherwise the response never completes: the connection stays in Waiting.
}

void HttpConnection::cutAfterFlush() {
  if (m_state != State::Waiting) return;
  m_dropping = true;
  pump();
}

void HttpConnection::queueOut(const QByteArray& data) {
  m_out += data;
  pump();
}

void HttpConnection::queueBody(const QByteArray& body, const QByteArray& owner) {
  if (body.size() <= kStreamAbove) {
    // One buffer with the head: a small answer leaves in as few writes as before.
    queueOut(QByteArray(body.constData(), body.size()));
    return;
  }
  m_body = body;
  m_bodyOwner = owner;
  m_bodyPos = 0;
  m_bodyLength = body.size();
  pump();
}

void HttpConnection::queueBody(const std::shared_ptr<const StoredContent>& source, qint64 from, qint64 length) {
  if (length <= kStreamAbove) {
    queueOut(source->read(from, length));
    return;
  }
  m_source = source;
  m_sourceFrom = from;
  m_bodyPos = 0;
  m_bodyLength = length;
  pump();
}

void HttpConnection::writeOut(qint64 n) {
  const qint64 fromOut = qMin<qint64>(n, m_out.size());
  if (fromOut > 0) {
    m_socket->write(m_out.constData(), fromOut);
    m_out.remove(0, int(fromOut));
    n -= fromOut;
  }
  // A streamed body goes down to the kernel a piece at a time, each encrypted and sent at once:
  // handed over in one go, a megabyte would pass through the TLS socket's buffer, the cipher's
  // output and the plain socket's buffer each as a fresh megabyte of cold memory, which costs
  // several times the cipher itself. The flush may report written bytes back into pump(), which
  // then leaves this loop to go on.
  while (n > 0 && m_out.isEmpty() && m_bodyPos < m_bodyLength && m_state != State::Closed) {
    const qint64 piece = qMin<qint64>(qMin<qint64>(n, kWritePiece), m_bodyLength - m_bodyPos);
    if (m_source)
      m_socket->write(m_source->read(m_sourceFrom + m_bodyPos, piece));
    else
      m_socket->write(m_body.constData() + m_bodyPos, piece);
    m_bodyPos += piece;
    n -= piece;
    m_socket->flush();
  }
  if (m_bodyLength > 0 && m_bodyPos >= m_bodyLength) discardOut();
}

void HttpConnection::discardOut() {
  m_out.clear();
  m_body.clear();
  m_bodyOwner.clear();
  m_source.reset();
  m_bodyPos = 0;
  m_bodyLength = 0;
}

qint64 HttpConnection::bufferedOutput() const { return m_out.size() + (m_socket ? queuedInSocket() : 0); }

qint64 HttpConnection::queuedInSocket() const {
  qint64 queued = m_socket->bytesToWrite();
  if (auto* ssl = qobject_cast<QSslSocket*>(m_socket)) queued += ssl->encryptedBytesToWrite();
  return queued;
}

void HttpConnection::responseQueued() {
  m_responseComplete = true;
  pump();
}

bool HttpConnection::flushed() const {
  if (!m_socket) return true;
  if (m_socket->bytesToWrite() > 0) return false;
  if (auto* ssl = qobject_cast<QSslSocket*>(m_socket)) return ssl->encryptedBytesToWrite() == 0;
  return true;
}

void HttpConnection::pump() {
  if (!m_socket || m_state == State::Closed) return;
  // A flush inside writeOut() may report what it wrote at once; the pump that flushed looks at
  // the room again when it is done, so the nested call only asks for that.
  if (m_pumping) {
    m_pumpAgain = true;
    return;
  }
  m_pumping = true;
  for (;;) {
    m_pumpAgain = false;
    const qint64 before = m_bodyPos;
    pumpOnce();
    if (!m_socket || m_state == State::Closed || (m_chunkBytes > 0 && m_intervalMs > 0)) break;
    // Bytes the kernel took inside a flush that a bytesWritten signal was already being
    // delivered for are never reported: a streamed body goes on while it has room, or it would
    // wait for a signal that does not come.
    const bool moreRoom = m_bodyPos > before && m_bodyPos < m_bodyLength && queuedInSocket() < kStreamWindow;
    if (!m_pumpAgain && !moreRoom) break;
  }
  m_pumping = false;
}

void HttpConnection::pumpOnce() {
  if (m_dropping) {
    // What was allowed out goes first (a cut after the prefix of a large body), then the
    // connection is cut once it has left our buffers.
    if (pendingOut() > 0 && m_dropRemaining != 0) {
      qint64 n = qMin(pendingOut(), kStreamWindow - queuedInSocket());
      if (m_dropRemaining > 0) n = qMin(n, m_dropRemaining);
      if (n > 0) {
        writeOut(n);
        if (m_dropRemaining > 0) m_dropRemaining -= n;
      }
    }
    if ((pendingOut() == 0 || m_dropRemaining == 0) && flushed()) {
      closeNow();
    } else if (!m_pumpTimer.isActive()) {
      m_pumpTimer.start(5);
    }
    return;
  }
  if (!m_started) return;
  if (m_state == State::Closing) {
    if (flushed()) {
      m_pumpTimer.stop();
      m_state = State::Closed;
      m_socket->disconnectFromHost();
    }
    return;
  }
  if (!m_endlessChunk.isEmpty() && m_out.isEmpty()) {
    qint64 queued = queuedInSocket();
    for (; queued < kEndlessWindow; queued += m_endlessChunk.size()) m_socket->write(m_endlessChunk);
    return;
  }
  if (pendingOut() > 0) {
    qint64 n = pendingOut();
    const bool paced = m_chunkBytes > 0 && m_intervalMs > 0;
    if (paced) {
      // One piece per interval; bytesWritten must not speed it up.
      if (sender() != &m_pumpTimer && m_pumpTimer.isActive()) return;
      n = qMin<qint64>(n, m_chunkBytes);
      if (!m_pumpTimer.isActive()) m_pumpTimer.start(m_intervalMs);
    } else if (m_bodyPos < m_bodyLength) {
      // A streamed body: only as much as keeps the window full.
      const qint64 room = kStreamWindow - queuedInSocket();
      if (room <= 0) return;
      n = qMin(n, qMax<qint64>(room, m_out.size()));
    }
    if (m_dropRemaining >= 0) n = qMin(n, m_dropRemaining);
    writeOut(n);
    if (m_dropRemaining >= 0) {
      m_dropRemaining -= n;
      if (m_dropRemaining == 0) {
        discardOut();
        m_dropping = true;
        m_pumpTimer.stop();
        pumpOnce();
        return;
      }
    }
    if (paced) return;
  }
  if (pendingOut() == 0 && m_responseComplete) {
    if (m_dropRemaining > 0) {
      // The answer was shorter than the cut: it still ends with the connection cut.
      m_dropping = true;
      pumpOnce();
      return;
    }
    m_pumpTimer.stop();
    finishResponse();
  } else if (pendingOut() == 0 && m_endlessChunk.isEmpty()) {
    m_pumpTimer.stop();
  }
}

void HttpConnection::finishResponse() {
  m_responseComplete = false;
  m_chunkBytes = 0;
  m_intervalMs = 0;
  if (m_closeAfter) {
    m_state = State::Closing;
    pumpOnce();
    if (m_state == State::Closing) m_pumpTimer.start(5);
    return;
  }
  m_state = State::Head;
  // Pipelined requests may already be waiting.
  QTimer::singleShot(0, this, [this] {
    if (m_state == State::Head) processInput();
  });
}

}  // namespace emu
