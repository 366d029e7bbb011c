/*
 * Gives the emulator its HTTP vocabulary and builds the answers that handlers fill in. A Response
 * holds its body in one of three forms, bytes in memory, a part of a stored content or a list of
 * chunks, and setting one form clears the others. serveContent() first settles status and range
 * headers from the request, then sets the matching part as body. A handler that answers later, in
 * pieces or not at all calls defer() and works through the ResponseStream, which passes calls to
 * the connection only while it is open and the answer is not finished.
 */
#include "emulator/http.h"

#include "emulator/httpconnection.h"
#include "emulator/storedcontent.h"

namespace emu {

// roleFromName() searches this list, so a role left out of it cannot be found by its name.
QList<Role> allRoles() {
  return {Role::FileSystem, Role::Upload, Role::Download, Role::Tasks, Role::Api, Role::SignIn, Role::Push};
}

QString roleName(Role role) {
  switch (role) {
    case Role::FileSystem:
      return QStringLiteral("filesystem");
    case Role::Upload:
      return QStringLiteral("upload");
    case Role::Download:
      return QStringLiteral("download");
    case Role::Tasks:
      return QStringLiteral("tasks");
    case Role::Api:
      return QStringLiteral("api");
    case Role::SignIn:
      return QStringLiteral("signin");
    case Role::Push:
      return QStringLiteral("push");
  }
  return QString();
}

std::optional<Role> roleFromName(const QString& name) {
  for (Role r : allRoles()) {
    // Only the given name is lowered, so the names in roleName() have to be lower case to match.
    if (roleName(r) == name.toLower()) return r;
  }
  return std::nullopt;
}

QString securityName(Security security) {
  switch (security) {
    case Security::Plain:
      return QStringLiteral("plain");
    case Security::Tls:
      return QStringLiteral("tls");
    case Security::UntrustedTls:
      return QStringLiteral("untrusted");
    case Security::ExpiredTls:
      return QStringLiteral("expired");
  }
  return QString();
}

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 100:
      return "Continue";
    case 101:
      return "Switching Protocols";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 206:
      return "Partial Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 416:
      return "Range Not Satisfiable";
    case 423:
      return "Locked";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 507:
      return "Insufficient Storage";
    default:
      return "Status";
  }
}

// The first match wins. A missing header and an empty one both give an empty value; hasHeader()
// tells them apart.
QByteArray headerValue(const Headers& headers, const QByteArray& name) {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  return QByteArray();
}

QByteArray Request::header(const QByteArray& name) const { return headerValue(headers, name); }

bool Request::hasHeader(const QByteArray& name) const {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Percent escapes are decoded, so "%2F" arrives as "/", but a "+" stays a plus sign. A missing key
// gives an empty string.
QString Request::queryItem(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }

bool Request::isWebSocketUpgrade() const {
  // "Connection" may list several options, such as "keep-alive, Upgrade", so it is searched, while
  // "Upgrade" must be the one word.
  return method == "GET" && header("Upgrade").trimmed().toLower() == "websocket" &&
         header("Connection").toLower().contains("upgrade");
}

void Response::setStatus(int status, const QByteArray& reason) {
  m_status = status;
  m_reason = reason;
}

QByteArray Response::reason() const { return m_reason.isEmpty() ? reasonPhrase(m_status) : m_reason; }

void Response::setHeader(const QByteArray& name, const QByteArray& value) {
  // Runs backwards so that a removal does not shift the entries still to be looked at. All earlier
  // values of the name go, including repeated ones from addHeader().
  for (int i = m_headers.size() - 1; i >= 0; --i) {
    if (m_headers.at(i).first.compare(name, Qt::CaseInsensitive) == 0) m_headers.removeAt(i);
  }
  m_headers.append({name, value});
}

void Response::addHeader(const QByteArray& name, const QByteArray& value) { m_headers.append({name, value}); }

QByteArray Response::header(const QByteArray& name) const { return headerValue(m_headers, name); }

void Response::setBody(const QByteArray& body, const QByteArray& contentType) {
  m_body = body;
  m_bodyOwner.clear();
  m_source.reset();
  m_chunked = false;
  m_chunks.clear();
  // An empty type leaves the "Content-Type" already set in place.
  if (!contentType.isEmpty()) setHeader("Content-Type", contentType);
}

void Response::setJson(const QJsonDocument& json, int status) {
  setStatus(status);
  setBody(json.toJson(QJsonDocument::Compact), "application/json");
}

void Response::setXml(const QByteArray& xml, int status) {
  setStatus(status);
  setBody(xml, "application/xml; charset=utf-8");
}

void Response::setChunks(const QList<QByteArray>& chunks) {
  m_body.clear();
  m_bodyOwner.clear();
  m_source.reset();
  m_chunked = true;
  m_chunks = chunks;
}

namespace {

// What a "Range" header asks of a content of `size` bytes: the whole content (200), one range
// (206, first..last) or nothing it holds (416).
struct RangeAnswer {
  int status = 200;
  qint64 first = 0;
  qint64 last = -1;
};

// For 10 bytes, "bytes=2-5" gives 2..5, "bytes=7-" and "bytes=-3" both give 7..9, "bytes=0-99" is
// clipped to 0..9, and "bytes=10-" gives 416.
RangeAnswer rangeOf(const Request& request, qint64 size) {
  RangeAnswer whole{200, 0, size - 1};
  const QByteArray range = request.header("Range").trimmed();
  // No range, a unit we don't know, or several ranges: the whole content is a valid answer.
  if (range.isEmpty() || !range.startsWith("bytes=") || range.contains(',')) return whole;
  const QByteArray spec = range.mid(6).trimmed();
  const int dash = spec.indexOf('-');
  bool okFirst = true, okLast = true;
  qint64 first = -1, last = size - 1;
  if (dash < 0) {
    okFirst = false;
  } else if (dash == 0) {
    const qint64 suffix = spec.mid(1).toLongLong(&okLast);
    // A suffix longer than the content starts at 0, so "bytes=-99" on 10 bytes covers all of them,
    // still as a 206.
    if (okLast && suffix > 0) first = qMax<qint64>(0, size - suffix);
    if (okLast && suffix <= 0) okLast = false;
  } else {
    first = spec.left(dash).toLongLong(&okFirst);
    if (dash + 1 < spec.size()) last = qMin(size - 1, spec.mid(dash + 1).toLongLong(&okLast));
  }
  if (!okFirst || !okLast || first < 0) return whole;  // a malformed range header is ignored
  if (first >= size || last < first) return {416, 0, -1};
  return {206, first, last};
}

}  // namespace

// With a stored content `m_body` is empty, so the length has to come from the part chosen. For
// chunks this is 0.
qint64 Response::bodyLength() const { return m_source ? m_sourceLength : m_body.size(); }

template <class Serve>
static void answerRange(Response& r, const Request& request, qint64 size, Serve serve) {
  r.setHeader("Accept-Ranges", "bytes");
  const RangeAnswer a = rangeOf(request, size);
  r.setStatus(a.status);
  if (a.status == 416) {
    r.setHeader("Content-Range", "bytes */" + QByteArray::number(size));
    r.setBody(QByteArray());
    return;
  }
  if (a.status == 206)
    r.setHeader("Content-Range", "bytes " + QByteArray::number(a.first) + "-" + QByteArray::number(a.last) + "/" +
                                     QByteArray::number(size));
  // Both ends are inclusive, hence the 1: the range 2..5 has 4 bytes. An empty content has last =
  // -1 and so length 0.
  serve(a.first, a.last - a.first + 1);
}

void Response::serveContent(const Request& request, const QByteArray& content,
                            const QByteArray& contentType) {
  answerRange(*this, request, content.size(), [&](qint64 from, qint64 length) {
    if (from == 0 && length == content.size()) return setBody(content, contentType);
    // fromRawData() does not copy, so the part points into the buffer of `content`.
    setBody(QByteArray::fromRawData(content.constData() + from, int(length)), contentType);
    // Keeps that buffer alive as long as the response needs it. It must follow setBody(), which
    // clears the owner.
    m_bodyOwner = content;
  });
}

void Response::serveContent(const Request& request, const std::shared_ptr<const StoredContent>& content,
                            const QByteArray& contentType) {
  answerRange(*this, request, content->size(), [&](qint64 from, qint64 length) {
    // Goes first, because it resets the source that the next lines set.
    setBody(QByteArray(), contentType);
    m_source = content;
    m_sourceFrom = from;
    m_sourceLength = length;
  });
}

std::shared_ptr<ResponseStream> Response::defer() {
  // Later calls return the same stream, so its begun and done marks hold for the whole answer.
  if (!m_stream) m_stream = std::make_shared<ResponseStream>(m_connection.data());
  return m_stream;
}

ResponseStream::ResponseStream(HttpConnection* connection) : m_connection(connection) {}

bool ResponseStream::isOpen() const { return m_connection && !m_done && m_connection->isOpen(); }

void ResponseStream::send(const Response& response) {
  // Once begin() has sent a head, a second whole answer would corrupt the chunked body, so it is
  // dropped silently.
  if (!isOpen() || m_begun) return;
  m_done = true;
  m_connection->sendResponse(response);
}

void ResponseStream::begin(const Response& head) {
  if (!isOpen() || m_begun) return;
  m_begun = true;
  m_connection->beginChunked(head);
}

void ResponseStream::writeChunk(const QByteArray& data) {
  // An empty piece is skipped because a chunk of length zero marks the end of a chunked body.
  if (!isOpen() || !m_begun || data.isEmpty()) return;
  m_connection->writeChunk(data);
}

void ResponseStream::end() {
  if (!isOpen() || !m_begun) return;
  m_done = true;
  m_connection->endChunked();
}

void ResponseStream::sendPrefix(const Response& response, qint64 bodyBytes, bool cut) {
  if (!isOpen() || m_begun) return;
  // The stream is finished even when `cut` is false: the connection stays open, but later calls,
  // cut() included, do nothing.
  m_done = true;
  m_connection->sendPrefix(response, bodyBytes, cut);
}

// Allowed after begin() too, which breaks off a chunked answer without its closing chunk.
void ResponseStream::cut() {
  if (!isOpen()) return;
  m_done = true;
  m_connection->cutAfterFlush();
}

}  // namespace emu
