/*
 * Handles the first step of an upload and holds the UploadService helpers that the data route uses
 * as well. An allocation passes the token, forced error, body, place, held file and quota checks
 * in that order, then gets a numbered token that the upload address ends in. The data route finds
 * the allocation by that token, while partial uploads are kept by path, so a later allocation of
 * the same content can resume what an earlier one left.
 */
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"
#include "emulator/storedcontent.h"
#include "emulator/uploadservice.h"
#include "emulator/userrecord.h"

namespace emu {

UploadService& UploadService::of(Emulator& e) {
  UploadService& st = e.state<UploadService>();
  // Bound on each call, because held() and acceptable() reach the account through this pointer and
  // find nothing without it.
  st.m_owner.emulator = &e;
  return st;
}

// Resets switches, partials and allocations, but the owner survives because Owner's assignment
// copies nothing. Tokens start again at 1, so an address from before may come to name a new
// allocation.
void UploadService::clear() { *this = UploadService(); }

int UploadService::release(int status) {
  // Copied and cleared before sending, so an answer held back while these go out waits for the
  // next release instead of disturbing the loop.
  const auto answers = heldAnswers;
  heldAnswers.clear();
  for (const auto& a : answers) a(status);
  return answers.size();
}

qint64 UploadService::Held::have() const { return stored ? stored->size() : bytes.size(); }

QString UploadService::accountPath(const QString& path) {
  // Drops "/mfs" but keeps the slash after it: "/mfs/pc1/C/a.txt" becomes "/pc1/C/a.txt".
  return path.startsWith(QLatin1String("/mfs/")) ? path.mid(4) : path;
}

std::optional<QByteArray> UploadService::held(const QString& path) const {
  if (!m_owner.emulator) return std::nullopt;
  const File* f = m_owner.emulator->account().file(accountPath(path));
  if (!f || f->deleted || !f->current()) return std::nullopt;
  return f->current()->bytes();
}

bool UploadService::acceptable(const QString& path) const {
  if (accepts) return accepts(path);
  return m_owner.emulator && m_owner.emulator->account().canHoldFile(accountPath(path));
}

void UploadService::keep(Held& partial, const char* data, qint64 n) {
  // A partial of up to this much stays in memory, where tests read it; more goes to the store.
  constexpr qint64 kInMemory = 16 * 1024 * 1024;
  // Exactly 16777216 bytes still stay in memory; 16777210 held plus 10 more go to the store. Once
  // there, a partial does not move back, even when it is truncated.
  if (!partial.stored && partial.bytes.size() + n > kInMemory)
    partial.stored = StoredContent::create(keepBytes ? StoredContent::InFile : StoredContent::CountOnly);
  if (partial.stored) {
    // What memory held goes in ahead of the new data to keep the file's order, and is then
    // cleared, since have() looks only at the store from here on.
    if (!partial.bytes.isEmpty()) {
      partial.stored->append(partial.bytes);
      partial.bytes.clear();
    }
    partial.stored->append(data, n);
    return;
  }
  partial.bytes.append(data, int(n));
}

namespace {

void answerError(Response& res, int status, const QString& cause, const QByteArray& xid) {
  QJsonObject o;
  o.insert(QStringLiteral("message"), QStringLiteral("refused with %1").arg(status));
  o.insert(QStringLiteral("x-id"), QString::fromLatin1(xid));
  o.insert(QStringLiteral("cause"), cause);
  o.insert(QStringLiteral("code"), status);
  res.setJson(QJsonDocument(o), status);
}

bool bearerAccepted(Emulator& e, const Request& req) {
  const QByteArray auth = req.header("Authorization");
  if (!auth.startsWith("Bearer ") || auth.size() <= 7) return false;
  const auto& accepted = e.state<mfs::BearerTokens>().accepted;
  // With no accepted tokens listed, any non-empty bearer token passes.
  return accepted.isEmpty() || accepted.contains(auth.mid(7));
}

// The allocation's times, local time with the zone's offset ("2020-01-01T13:00:00+01:00").
qint64 secondsOf(const QJsonValue& v) {
  const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
  // Unreadable times and times before 1970 both become 0; "2020-01-01T13:00:00+01:00" gives
  // 1577880000.
  return t.isValid() ? qMax<qint64>(0, t.toSecsSinceEpoch()) : 0;
}

}  // namespace

}  // namespace emu

MOLVO_EMULATOR_MODULE(uploadallocation, [](emu::Emulator& e) {
  using namespace emu;
  UploadService::of(e);
  e.route(Role::Api, "POST", QStringLiteral("/files/v1/allocate"), [&e](const Request& req, Response& res) {
    auto& st = UploadService::of(e);
    ++st.allocationCount;
    const QByteArray xid = req.header("X-ID");
    if (!bearerAccepted(e, req)) {
      answerError(res, 401, QString(), xid);
      return;
    }
    if (st.allocateErrorStatus != 0) {
      answerError(res, st.allocateErrorStatus, st.allocateErrorCause, xid);
      return;
    }
    const QJsonObject body = QJsonDocument::fromJson(req.body).object();
    const QString path = body.value(QLatin1String("path")).toString();
    // A missing or non-numeric "bytes" becomes -1 and is refused below, while 0 is a valid size
    // for an empty file.
    const qint64 size = qint64(body.value(QLatin1String("bytes")).toDouble(-1));
    const QByteArray md5 = body.value(QLatin1String("md5")).toString().toLatin1();
    if (path.isEmpty() || size < 0 || md5.size() != 32 || !body.contains(QLatin1String("created")) ||
        !body.contains(QLatin1String("modified"))) {
      answerError(res, 400, QStringLiteral("BAD_REQUEST"), xid);
      return;
    }
    if (!st.acceptable(path)) {
      answerError(res, 409, QStringLiteral("CONSTRAINT_VIOLATION"), xid);
      return;
    }
    // Runs before the account is looked at, so a change the hook makes there already counts for
    // this answer.
    if (st.onAllocate) st.onAllocate(path);
    const File* done = e.account().file(UploadService::accountPath(path));
    if (done && !done->deleted && done->current() && done->current()->md5 == md5 && done->current()->size() == size) {
      QJsonObject o{{QStringLiteral("path"), path}, {QStringLiteral("state"), QStringLiteral("COMPLETED")}};
      res.setJson(QJsonDocument(o), st.completeStatus);
      return;
    }
    // Comes after the held-file answer, so a file already there is confirmed even in a full
    // account. With 90 of 100 used, 10 more bytes fit and 11 do not.
    if (UserRecord::usedBytes(e) + size > e.account().user.quota) {
      answerError(res, 507, QStringLiteral("QUOTA_EXCEEDED"), xid);
      return;
    }
    auto part = st.partial.find(path);
    // A partial of other content must go, or the resumed upload would join bytes of two different
    // files.
    if (part != st.partial.end() && (part->md5 != md5 || part->size != size)) {
      st.partial.erase(part);
      part = st.partial.end();
    }
    const qint64 have = part != st.partial.end() ? part->have() : 0;
    const QString token = QString::number(st.nextToken++);
    st.allocations.insert(token, UploadService::Allocation{path, size, md5, secondsOf(body.value(QLatin1String("created"))),
                                                           secondsOf(body.value(QLatin1String("modified"))),
                                                           mfs::deviceName(req)});
    st.allocationModified.insert(token, body.value(QLatin1String("modified")).toString());
    QString url = e.url(Role::Upload).toString() + QStringLiteral("upload/v1/") + token;
    if (st.address == UploadService::Address::Foreign) {
      url = QStringLiteral("https://localhost:%1/upload/v1/%2").arg(e.port(Role::Upload)).arg(token);
    } else if (st.address == UploadService::Address::PlainHttp) {
      url = e.url(Role::Upload, Security::Plain).toString() + QStringLiteral("upload/v1/") + token;
    }
    // The allocation is already registered here, so its token works although the client cannot
    // read it from this answer.
    if (st.nonJson) {
      res.setBody("this is not json", "text/plain");
      res.setStatus(st.allocatedStatus);
      return;
    }
    QJsonObject o;
    o.insert(QStringLiteral("name"), path.section(QLatin1Char('/'), -1));
    o.insert(QStringLiteral("path"), path);
    o.insert(QStringLiteral("state"), have > 0 ? QStringLiteral("INCOMPLETE") : QStringLiteral("ADDED"));
    o.insert(QStringLiteral("upload_url"), url);
    o.insert(QStringLiteral("bytes"), double(size));
    // Only the number is overridden: with nothing held and resumePos 100 the state still says
    // "ADDED".
    o.insert(QStringLiteral("resume_pos"), double(st.resumePos ? *st.resumePos : have));
    res.setJson(QJsonDocument(o), st.allocatedStatus);
  });
});
