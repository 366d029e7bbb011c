#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "emulator/fault.h"
#include "emulator/http.h"

class QTcpSocket;

namespace emu {

class Emulator;

// What a listener tells its connections about itself.
struct ListenerInfo {
  Role role = Role::Api;
  Security security = Security::Plain;
  quint16 port = 0;
};

// One client connection: reads HTTP/1.1 requests one after the other (keep-alive, pipelining),
// asks the emulator for the answer and writes it, shaped by the request's fault if it has one.
class HttpConnection : public QObject {
  Q_OBJECT

 public:
  HttpConnection(QTcpSocket* socket, const ListenerInfo& info, Emulator* emulator);
  ~HttpConnection() override;

  bool isOpen() const;
  const ListenerInfo& info() const { return m_info; }
  // Bytes of answers held in this connection's buffers, not yet taken by the kernel.
  qint64 bufferedOutput() const;

  void sendResponse(const Response& response);
  void beginChunked(const Response& head);
  void writeChunk(const QByteArray& data);
  void endChunked();
  // The head and the first bodyBytes of the body, then a cut (or nothing more ever).
  void sendPrefix(const Response& response, qint64 bodyBytes, bool cut);
  // Cuts the connection once what is queued has left.
  void cutAfterFlush();
  // Aborts the connection at once.
  void closeNow();

  static constexpr int kCutDelayMs = 100;
  static constexpr int kMaxHeadBytes = 64 * 1024;  // also the trailers of a chunked body
  static constexpr int kMaxChunkLineBytes = 4096;
  // A body held in memory; one taken by a route's sink has no limit.
  static constexpr qint64 kMaxBodyBytes = qint64(1536) * 1024 * 1024;

 private slots:
  void onReadyRead();
  void onDisconnected();
  void pump();

 private:
  void pumpOnce();
  enum class State { Head, Body, ChunkedBody, Waiting, Stalled, Closing, Closed };

  void processInput();
  bool parseHead(const QByteArray& head);
  bool readChunkedBody();
  void requestComplete();
  void respond(const std::optional<Fault>& fault);
  void resetOutput();
  void failAndClose(int status);
  QByteArray headBytes(const Response& response, bool chunked, qint64 length) const;
  void queueOut(const QByteArray& data);
  // Sends a body after what is queued, read from `body` as the socket takes it.
  void queueBody(const QByteArray& body, const QByteArray& owner);
  // ... or read from a stored content.
  void queueBody(const std::shared_ptr<const StoredContent>& source, qint64 from, qint64 length);
  qint64 pendingOut() const { return m_out.size() + (m_bodyLength - m_bodyPos); }
  // Takes body bytes into the request, or into its sink.
  void takeBody(const char* data, qint64 n);
  // A sink that will get no more: the connection ended in the middle of its body.
  void interruptBody();
  void writeOut(qint64 n);
  void discardOut();
  qint64 queuedInSocket() const;
  void responseQueued();
  void finishResponse();
  bool flushed() const;

  QTcpSocket* m_socket = nullptr;
  ListenerInfo m_info;
  Emulator* m_emulator = nullptr;
  State m_state = State::Head;
  QByteArray m_in;
  Request m_request;
  qint64 m_bodyRemaining = 0;
  bool m_closeAfter = false;
  bool m_headOnly = false;  // HEAD: no body bytes go out

  // Output of the current response, and how the current fault shapes it.
  QByteArray m_out;
  // A large body goes out from the bytes it shares with the account, never copied whole into
  // a buffer: the socket is topped up to kStreamWindow as it drains.
  QByteArray m_body;
  QByteArray m_bodyOwner;
  // ... or from a content of the store.
  std::shared_ptr<const StoredContent> m_source;
  qint64 m_sourceFrom = 0;
  qint64 m_bodyPos = 0;
  qint64 m_bodyLength = 0;
  static constexpr int kStreamAbove = 256 * 1024;
  // The kernel's socket buffer holds the rest: a window of a megabyte left the TLS socket's own
  // buffers growing and shrinking by that much whenever the reader lagged, and the emulator,
  // which shares the cores of the client it serves, spent more on that than on the cipher.
  static constexpr qint64 kStreamWindow = 256 * 1024;
  // What a streamed body hands the socket at a time: small enough to stay in the processor's
  // cache on its way through encryption and the socket buffers, and to keep every buffer on
  // that way below 64 KiB, the size whose release makes the allocator give pages back (which
  // the next piece then faults in again).
  static constexpr qint64 kWritePiece = 32 * 1024;
  bool m_pumping = false;
  bool m_pumpAgain = false;
  bool m_responseComplete = false;
  qint64 m_dropRemaining = -1;
  bool m_dropping = false;
  int m_chunkBytes = 0;
  int m_intervalMs = 0;
  bool m_started = true;
  // The piece an endless answer repeats; empty for any other answer.
  QByteArray m_endlessChunk;
  // An endless answer tops the socket's buffer up to this much at a time.
  static constexpr qint64 kEndlessWindow = 256 * 1024;
  QTimer m_pumpTimer;
  QTimer m_delayTimer;
};

}  // namespace emu
