/*
 * Takes uploads on a single route, checks their headers against the body, records each one as a
 * Document, and answers at once or parks the response until release(). The status is settled when
 * the upload arrives: a failed check comes first, then an entry in `statusFor`, then 200. Tests
 * therefore have to set `apiKey`, `statusFor` and `hold` before the client sends; changing them
 * later does not alter a held answer.
 */
#include "emulator/diagnostics.h"

#include <QCryptographicHash>
#include <QUrl>

#include "emulator/emulator.h"
#include "emulator/module.h"

namespace emu {

namespace {

const QSet<QString> kKinds = {QStringLiteral("info"), QStringLiteral("crash"), QStringLiteral("logfile"),
                              QStringLiteral("database")};

// The decoded segments of the request target's path, query and fragment left out.
QStringList rawSegments(const QByteArray& target) {
  QByteArray path = target;
  const int cut = path.indexOf('?');
  if (cut >= 0) path.truncate(cut);
  const int hash = path.indexOf('#');
  if (hash >= 0) path.truncate(hash);
  QStringList out;
  const QList<QByteArray> parts = path.split('/');
  // Part 0 is the empty text before the leading slash and is skipped.
  // "/diagnostics/upload/a%2Fb/info/x" gives "diagnostics", "upload", "a/b", "info", "x", so the
  // user is at index 2.
  for (int i = 1; i < parts.size(); ++i) out.append(QUrl::fromPercentEncoding(parts.at(i)));
  return out;
}

}  // namespace

QByteArray Diagnostics::Document::header(const QByteArray& name) const { return headerValue(headers, name); }

Diagnostics& Diagnostics::of(Emulator& e) { return e.state<Diagnostics>(); }

int Diagnostics::release(const QString& name) {
  int answered = 0;
  // The index moves on only past entries that stay, because takeAt() shifts the next entry into
  // the current place.
  for (int i = 0; i < waiting.size();) {
    if (name != QLatin1String("*") && waiting.at(i).name != name) {
      ++i;
      continue;
    }
    const Held held = waiting.takeAt(i);
    // A client that has gone is dropped from the list without being counted.
    if (!held.stream->isOpen()) continue;
    Response response;
    response.setStatus(held.status);
    response.setBody(held.status == 200 ? QByteArray("ok\n") : QByteArray("refused\n"), "text/plain");
    held.stream->send(response);
    ++answered;
  }
  return answered;
}

// Can be less than waiting.size(): entries of disconnected clients stay in the list until
// release() removes them.
int Diagnostics::heldCount() const {
  int n = 0;
  for (const Held& held : waiting) n += held.stream->isOpen() ? 1 : 0;
  return n;
}

QList<Diagnostics::Document> Diagnostics::documents(const QString& kind) const {
  QList<Document> out;
  for (const Document& d : received) {
    if (d.kind == kind) out.append(d);
  }
  return out;
}

void Diagnostics::install(Emulator& e) {
  e.route(std::nullopt, "POST", QStringLiteral("/diagnostics/upload/{rest*}"),
          [&e](const Request& req, Response& res) {
            Diagnostics& st = of(e);
            const QStringList segments = rawSegments(req.target);
            // Five segments are the two fixed words plus user, kind and name. Any other count is
            // answered here and does not get into `received`.
            if (segments.size() != 5) {
              res.setStatus(404);
              res.setBody("no such upload path\n", "text/plain");
              return;
            }
            Document doc;
            doc.user = segments.at(2);
            doc.kind = segments.at(3);
            doc.name = segments.at(4);
            doc.headers = req.headers;
            doc.body = req.body;

            const QByteArray md5 = QCryptographicHash::hash(req.body, QCryptographicHash::Md5).toHex();
            int status = 200;
            QByteArray why;
            // The first failed check decides status and text, so a request with both a wrong key
            // and a wrong size gets 403.
            if (req.header("x-molvo-crashlogger-apikey") != st.apiKey.toLatin1()) {
              status = 403;
              why = "wrong api key\n";
            } else if (req.header("x-molvo-crashlogger-size") != QByteArray::number(req.body.size())) {
              status = 400;
              why = "size does not match the body\n";
            } else if (req.header("x-molvo-crashlogger-checksum") != md5) {
              status = 400;
              why = "checksum does not match the body\n";
            } else if (!kKinds.contains(doc.kind) || doc.user.isEmpty() || doc.name.isEmpty()) {
              status = 400;
              why = "unknown kind or empty segment\n";
            }
            // Set before `statusFor` is applied, so an upload that is made to fail with 500 still
            // counts as verified.
            doc.verified = status == 200;
            if (doc.verified && st.statusFor.contains(doc.name)) status = st.statusFor.value(doc.name);
            doc.status = status;
            // Recorded before the hold check, so a test can see an upload while its answer is
            // still held back.
            st.received.append(doc);

            if (doc.verified && (st.hold.contains(doc.name) || st.hold.contains(QStringLiteral("*")))) {
              st.waiting.append({doc.name, res.defer(), status});
              return;
            }
            res.setStatus(status);
            res.setBody(why.isEmpty() ? QByteArray(status == 200 ? "ok\n" : "refused\n") : why, "text/plain");
          });
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(diagnostics, [](emu::Emulator& e) { emu::Diagnostics::install(e); });
