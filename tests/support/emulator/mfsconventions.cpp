/*
 * Checks requests against the header and token rules of the file-system interface and builds its
 * XML error answers. A route handler calls admit(), which turns the list from conventionProblems()
 * into a 400 or 401 answer. Accepted tokens are kept in the emulator's own state. Every error body
 * goes through errorBody(), whether sent by a handler or wrapped as a fault.
 */
#include "emulator/mfsconventions.h"

#include <QRegularExpression>
#include <QTextCodec>

#include "emulator/emulator.h"

namespace emu {
namespace mfs {

namespace {

// The text is escaped, so "a<b" is sent as "a&lt;b"; the name is not, and must be a valid tag
// name.
QByteArray element(const char* name, const QString& text) {
  if (text.isEmpty()) return QByteArray();
  return "<" + QByteArray(name) + ">" + text.toHtmlEscaped().toUtf8() + "</" + QByteArray(name) + ">";
}

// The codec replaces malformed bytes instead of failing, so the verdict is read from its state. A
// sequence cut off at the end, such as a lone 0xC3, counts as remaining and not as invalid, hence
// both tests.
bool validUtf8(const QByteArray& bytes) {
  QTextCodec::ConverterState state;
  QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
  return state.invalidChars == 0 && state.remainingChars == 0;
}

}  // namespace

// The first token registered ends the acceptance of arbitrary tokens: from then on only the set
// counts.
void acceptBearer(Emulator& e, const QByteArray& token) { e.state<BearerTokens>().accepted.insert(token); }

// Goes through all checks without stopping at the first problem, so one answer can name everything
// that is wrong.
QStringList conventionProblems(Emulator& e, const Request& request, bool bearer) {
  QStringList problems;
  if (request.header("User-Agent").isEmpty()) problems << QStringLiteral("no User-Agent");
  if (request.header("x-mftp-version") != "2.4") problems << QStringLiteral("x-mftp-version is not 2.4");
  const QByteArray device = request.header("X-Mfs-DeviceName-Base64");
  const auto decoded = QByteArray::fromBase64Encoding(
      device, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  // The decoded bytes are encoded again and compared, so only the padded standard form passes:
  // "TQ==" is taken, "TQ" is not.
  if (!request.hasHeader("X-Mfs-DeviceName-Base64") || !decoded || !validUtf8(decoded.decoded) ||
      decoded.decoded.toBase64() != device) {
    problems << QStringLiteral("X-Mfs-DeviceName-Base64 is not Base64 of UTF-8");
  }
  static const QRegularExpression xid(QStringLiteral("^[1-9][0-9]{11}$"));
  if (!xid.match(QString::fromLatin1(request.header("X-ID"))).hasMatch()) {
    problems << QStringLiteral("X-ID is not 12 digits");
  }
  if (bearer) {
    const QByteArray auth = request.header("Authorization");
    // "Bearer " is 7 characters long, so a longer value has a token, which starts at index 7.
    if (!auth.startsWith("Bearer ") || auth.size() <= 7) {
      problems << QStringLiteral("no bearer token");
    } else {
      const auto& accepted = e.state<BearerTokens>().accepted;
      if (!accepted.isEmpty() && !accepted.contains(auth.mid(7)))
        problems << QStringLiteral("unknown bearer token");
    }
  }
  return problems;
}

// Decodes leniently and reports no error; a handler that needs a valid name calls admit() first.
QString deviceName(const Request& request) {
  return QString::fromUtf8(QByteArray::fromBase64(request.header("X-Mfs-DeviceName-Base64")));
}

bool admit(Emulator& e, const Request& request, Response& response, bool bearer) {
  const QStringList problems = conventionProblems(e, request, bearer);
  if (problems.isEmpty()) return true;
  // The status is chosen from the wording: both token problems contain "bearer" and no header
  // problem does. New texts must keep to that. When headers and token are both wrong, 401 wins.
  const bool token = problems.join(QLatin1Char(' ')).contains(QLatin1String("bearer"));
  const int status = token ? 401 : 400;
  response.setXml(errorBody(status, problems.join(QStringLiteral("; ")), QStringLiteral("conventions")),
                  status);
  return false;
}

QByteArray errorBody(int code, const QString& message, const QString& reason, const QString& hostname,
                     const QString& xid, const QString& cause) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<error><code>" + QByteArray::number(code) + "</code>" +
         element("message", message) + element("reason", reason) + element("hostname", hostname) +
         element("x-id", xid) + element("cause", cause) + "</error>\n";
}

void answerStatus(Response& response, int status, const QString& cause, const QString& xid) {
  QString message;
  QString reason;
  switch (status) {
    case 401:
      message = QStringLiteral("Authentication required");
      reason = QStringLiteral("unauthorized");
      break;
    case 404:
      message = QStringLiteral("No such file or folder");
      reason = QStringLiteral("not-found");
      break;
    case 409:
      message = QStringLiteral("Constraint violation");
      reason = QStringLiteral("conflict");
      break;
    case 460:
      message = QStringLiteral("Quota exceeded");
      reason = QStringLiteral("over-quota");
      break;
    case 480:
      message = QStringLiteral("Account is locked for writing");
      reason = QStringLiteral("write-lock");
      break;
    case 481:
      message = QStringLiteral("Account is locked for reading");
      reason = QStringLiteral("read-lock");
      break;
    case 482:
      message = QStringLiteral("This client is disabled");
      reason = QStringLiteral("client-disabled");
      break;
    case 507:
      message = QStringLiteral("Insufficient storage");
      reason = QStringLiteral("storage-full");
      break;
    default:
      message = QStringLiteral("Service error");
      reason = QStringLiteral("service-error");
      break;
  }
  response.setXml(errorBody(status, message, reason, QStringLiteral("emulator"), xid, cause), status);
}

// Fills a scratch response and takes its body, so the fault sends the same XML as a handler
// calling answerStatus().
Fault statusFault(int status, const QString& cause) {
  Response r;
  answerStatus(r, status, cause);
  return Fault::withStatus(status, r.body(), "application/xml");
}

}  // namespace mfs
}  // namespace emu
