/*
 * Moves file bodies into and out of the in-memory account: uploads that can resume, copies made
 * from content already held, and downloads with ranges. The handlers registered at the end share
 * one TransferState, which holds partial uploads by remote path, content by MD5 and the armed
 * misbehaviours. An upload grows its partial until MSize is reached; if the MD5 then fits, it
 * becomes a revision, enters the store and is announced. A copy searches that store first and the
 * account's revisions second. The upload and download handlers check request and user themselves,
 * while cphash relies on its caller for that.
 */
#include "emulator/filetransfers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRegularExpression>

#include "emulator/emulator.h"
#include "emulator/fileservice.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"
#include "emulator/push.h"

namespace emu {
namespace transfers {

namespace {

// An upload that has not reached its size yet. The MD5 and size identify it: a request that
// resumes must repeat both, or the bytes held are thrown away. The times are overwritten by each
// upload request that gets as far as the partial.
struct Partial {
  QByteArray md5;
  qint64 size = 0;
  qint64 created = 0;
  qint64 modified = 0;
  QByteArray bytes;
};

// One armed fault. What `bytes` means depends on the kind: a number of bytes for the drop, stall
// and short kinds, an offset in the body for CorruptDownload, and nothing for ReportMd5 and
// IgnoreRange.
struct Misbehaviour {
  enum Kind {
    DropUpload,
    ReportMd5,
    DropDownload,
    StallDownload,
    ShortDownload,
    CorruptDownload,
    IgnoreRange
  };
  Kind kind;
  qint64 bytes = 0;
  QByteArray md5;
  int times = 1;
};

// No handler here takes content out of the store, so a copy by MD5 still works after the file that
// brought the content has changed or gone.
struct TransferState {
  QHash<QString, Partial> partials;     // by remote path
  QHash<QByteArray, QByteArray> store;  // content by MD5
  QList<Misbehaviour> misbehaviours;
};

// Every kind not named here counts as a download kind, so a new upload kind must be added or a
// download would use it up.
bool isUploadKind(Misbehaviour::Kind k) {
  return k == Misbehaviour::DropUpload || k == Misbehaviour::ReportMd5;
}

// The first armed misbehaviour of the direction, used up once.
std::optional<Misbehaviour> take(Emulator& e, bool upload, std::optional<Misbehaviour::Kind> only = {}) {
  auto& list = e.state<TransferState>().misbehaviours;
  for (int i = 0; i < list.size(); ++i) {
    Misbehaviour& m = list[i];
    // Entries of the other direction are skipped and stay armed, so the arming order holds within
    // each direction. Uploads also pass `only`, because their two kinds act at different points of
    // the request.
    if (isUploadKind(m.kind) != upload || (only && m.kind != *only)) continue;
    // The copy comes first because removeAt() ends the life of what `m` refers to. With times = 2
    // the first call leaves 1 and the second removes the entry.
    const Misbehaviour copy = m;
    if (--m.times <= 0) list.removeAt(i);
    return copy;
  }
  return std::nullopt;
}

void arm(Emulator& e, Misbehaviour::Kind kind, qint64 bytes, int times, const QByteArray& md5 = {}) {
  // Without this check an entry armed with 0 times would still act once, since take() counts down
  // before it compares.
  if (times <= 0) return;
  Misbehaviour m{kind, bytes, md5, times};
  e.state<TransferState>().misbehaviours.append(m);
}

// Seconds 0 give "1970-01-01-T00:00:00Z". The hyphen before the T makes this a different form from
// the one headerTime() reads.
QString serviceTime(qint64 secs) {
  return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'"));
}

// "1970-01-01T00:00:00Z+00:00" as the client writes it; -1 when unreadable.
qint64 headerTime(const QByteArray& value) {
  QString text = QString::fromLatin1(value);
  // The text carries its zone twice, as "Z" and as "+00:00". With the second cut off, the example
  // above parses as UTC and gives 0.
  if (text.endsWith(QLatin1String("+00:00"))) text.chop(6);
  const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
  return t.isValid() ? t.toSecsSinceEpoch() : -1;
}

// State and MD5 go in as they are, without escaping, so an armed MD5 shows up in the answer
// exactly as given, even when empty.
QByteArray revisionXml(const char* element, int number, const QString& state, qint64 created, qint64 modified,
                       qint64 updated, qint64 size, const QByteArray& md5) {
  const QByteArray tag(element);
  return "<" + tag + "><number>" + QByteArray::number(number) + "</number><state>" + state.toUtf8() +
         "</state><created>" + serviceTime(created).toUtf8() + "</created><modified>" +
         serviceTime(modified).toUtf8() + "</modified><updated>" + serviceTime(updated).toUtf8() +
         "</updated><size>" + QByteArray::number(size) + "</size><md5>" + md5 + "</md5></" + tag + ">";
}

// The file record of an answer: the current revision when the file has one, and the partial
// upload (if any) as latest revision.
QByteArray fileXml(const QString& user, const QString& remote, const File* file, const Partial* partial,
                   std::optional<QByteArray> reportedMd5 = {}) {
  // For user "u" and remote "/dev/mp/a.txt" the cut is at 7, which gives the name "a.txt", the
  // path "/u/dev/mp" and the abspath "/u/dev/mp/a.txt".
  const int cut = remote.lastIndexOf(QLatin1Char('/'));
  const QString name = remote.mid(cut + 1);
  const QString folder = QLatin1Char('/') + user + remote.left(cut);
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<file name=\"" +
                   name.toHtmlEscaped().toUtf8() + "\" uuid=\"" + QByteArray::number(file ? file->id : 0) +
                   "\"><path>" + folder.toHtmlEscaped().toUtf8() + "</path><abspath>" +
                   (folder + QLatin1Char('/') + name).toHtmlEscaped().toUtf8() + "</abspath>";
  // Stays 0 when there is no current revision or the file is deleted, so the partial of a new file
  // is numbered 1, and one on top of revision 3 is numbered 4.
  int number = 0;
  if (file && !file->deleted && file->current()) {
    const Revision& r = *file->current();
    number = r.number;
    xml += revisionXml("currentRevision", r.number, QStringLiteral("COMPLETED"), r.created, r.modified,
                       r.uploaded, r.size(), reportedMd5 ? *reportedMd5 : r.md5);
  }
  // A partial takes the place of the latest revision and keeps its own MD5, as a reported one
  // applies to complete revisions only. Its size is the number of bytes held, which is where a
  // client can resume. Without a partial the current revision is repeated as the latest.
  if (partial) {
    xml += revisionXml("latestRevision", number + 1, QStringLiteral("INCOMPLETE"), partial->created,
                       partial->modified, QDateTime::currentSecsSinceEpoch(), partial->bytes.size(),
                       partial->md5);
  } else if (file && !file->deleted && file->current()) {
    const Revision& r = *file->current();
    xml += revisionXml("latestRevision", r.number, QStringLiteral("COMPLETED"), r.created, r.modified,
                       r.uploaded, r.size(), reportedMd5 ? *reportedMd5 : r.md5);
  }
  return xml + "</file>\n";
}

void badRequest(Response& res, const QString& message) {
  res.setXml(mfs::errorBody(400, message, QStringLiteral("bad-request")), 400);
}

// The path below the user, when the request names the signed-in user.
bool remotePath(Emulator& e, const Request& req, Response& res, QString* remote) {
  // On false the 404 is already in the response and the caller just returns. On true the path
  // starts with "/" and leaves out the user, the form used as key for the partials.
  if (req.param(QStringLiteral("user")) != e.account().user.username ||
      req.param(QStringLiteral("rest")).isEmpty()) {
    mfs::answerStatus(res, 404);
    return false;
  }
  *remote = QLatin1Char('/') + req.param(QStringLiteral("rest"));
  return true;
}

struct UploadHeaders {
  QByteArray md5;
  qint64 size = -1;
  qint64 created = -1;
  qint64 modified = -1;
};

bool uploadHeaders(const Request& req, Response& res, UploadHeaders* h) {
  // Lower case, because the MD5 texts are compared byte by byte with what md5Hex() writes.
  h->md5 = req.header("MMd5").toLower();
  bool ok = false;
  h->size = req.header("MSize").toLongLong(&ok);
  h->created = headerTime(req.header("MCreated"));
  h->modified = headerTime(req.header("MModified"));
  // A missing MSize converts to 0, which is also the valid size of an empty file, so only `ok`
  // tells the two apart. Times before 1970 are negative and are refused like unreadable ones.
  if (h->md5.size() != 32 || !ok || h->size < 0 || h->created < 0 || h->modified < 0) {
    badRequest(res, QStringLiteral("Missing or invalid MCreated, MModified, MMd5 or MSize"));
    return false;
  }
  return true;
}

// Searches depth first through every revision, older ones and those of deleted files included. The
// pointer leads into the account's own data, so it must not be kept across a change to the
// account.
const Revision* findContent(const Folder& folder, const QByteArray& md5) {
  for (const auto& f : folder.files) {
    for (const Revision& r : f.second.revisions) {
      if (r.md5 == md5) return &r;
    }
  }
  for (const auto& sub : folder.folders) {
    if (const Revision* r = findContent(*sub.second, md5)) return r;
  }
  return nullptr;
}

// A revision holding the content (its bytes or its stored content, and the MD5), or nothing.
std::optional<Revision> contentFor(Emulator& e, const QByteArray& md5) {
  auto& st = e.state<TransferState>();
  const auto it = st.store.constFind(md5);
  Revision out;
  out.md5 = md5;
  if (it != st.store.constEnd()) {
    out.content = *it;
    return out;
  }
  // Content that never came through an upload, such as seeded files, is found only here. Large
  // content is passed on through `stored`, which is why both fields are copied.
  const Revision* r = findContent(e.account().root(), md5);
  if (!r) return std::nullopt;
  out.content = r->content;
  out.stored = r->stored;
  return out;
}

void upload(Emulator& e, const Request& req, Response& res) {
  if (!mfs::admit(e, req, res)) return;
  QString remote;
  if (!remotePath(e, req, res, &remote)) return;
  if (req.queryItem(QStringLiteral("umode")) != QLatin1String("nomultipart")) {
    badRequest(res, QStringLiteral("Only umode=nomultipart uploads are served"));
    return;
  }
  UploadHeaders h;
  if (!uploadHeaders(req, res, &h)) return;

  auto& st = e.state<TransferState>();
  qint64 from = 0;
  const QByteArray range = req.header("Content-Range");
  if (!range.isEmpty()) {
    static const QRegularExpression form(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+)$"));
    const auto m = form.match(QString::fromLatin1(range));
    // A resumed upload must run to the last byte: with MSize 10, "bytes 4-9/10" is accepted and
    // starts at 4, while "bytes 4-7/10" is refused.
    if (!m.hasMatch() || m.captured(3).toLongLong() != h.size || m.captured(2).toLongLong() != h.size - 1 ||
        m.captured(1).toLongLong() >= h.size) {
      badRequest(res, QStringLiteral("Content-Range does not fit MSize: ") + QString::fromLatin1(range));
      return;
    }
    from = m.captured(1).toLongLong();
  }

  Partial& p = st.partials[remote];
  // Starting at 0 or naming other content begins afresh. If 6 bytes are held and a request resumes
  // at 6 with another MD5, the partial is emptied and the check below answers 416.
  if (from == 0 || p.md5 != h.md5 || p.size != h.size) p = Partial{h.md5, h.size, 0, 0, {}};
  p.created = h.created;
  p.modified = h.modified;
  if (from > p.bytes.size()) {
    res.setXml(
        mfs::errorBody(
            416, QStringLiteral("Resume position %1 beyond the %2 bytes held").arg(from).arg(p.bytes.size()),
            QStringLiteral("bad-range")),
        416);
    return;
  }
  // A client may resume before the end of what is held: with 6 bytes held and a start at 4, the
  // last 2 are dropped and sent again.
  p.bytes.truncate(int(from));

  // Comes before the body is added, so that only the armed number of bytes is kept. They stay in
  // the partial, and a later request can resume after them. An armed ReportMd5 is not used up by
  // an upload that is dropped here.
  if (const auto m = take(e, true, Misbehaviour::DropUpload)) {
    p.bytes += req.body.left(int(qMin<qint64>(m->bytes, req.body.size())));
    res.defer()->cut();
    return;
  }
  p.bytes += req.body;
  if (p.bytes.size() > h.size) {
    // This destroys the entry `p` refers to, so `p` must not be used after it.
    st.partials.remove(remote);
    badRequest(res, QStringLiteral("More bytes than MSize"));
    return;
  }
  std::optional<QByteArray> reported;
  // Taken before it is known whether the upload is complete, so an upload that ends short, or
  // fails its checksum, uses it up as well.
  if (const auto m = take(e, true, Misbehaviour::ReportMd5)) reported = m->md5;
  if (p.bytes.size() < h.size) {
    res.setXml(fileXml(e.account().user.username, remote, e.account().file(remote), &p, reported));
    return;
  }
  // The bytes are taken out first because removing the entry ends `p`. From here on the partial is
  // gone whatever happens, so after a checksum mismatch the client has to start again at 0.
  const QByteArray content = p.bytes;
  st.partials.remove(remote);
  if (md5Hex(content) != h.md5) {
    badRequest(res, QStringLiteral("Upload checksum mismatch: got %1, MMd5 %2")
                        .arg(QString::fromLatin1(md5Hex(content)), QString::fromLatin1(h.md5)));
    return;
  }
  File* f = e.account().putFile(remote, content, h.modified, h.created);
  if (!f) {
    mfs::answerStatus(res, 404);
    return;
  }
  // Store and announcement follow only once the account has taken the file, so a refused path
  // leaves neither content nor a change event behind.
  st.store.insert(h.md5, content);
  announceChange(e, QStringLiteral("NEW_UPLOAD"), remote, mfs::deviceName(req), QString(), f);
  res.setXml(fileXml(e.account().user.username, remote, f, nullptr, reported));
}

// Called by the file-system module for a POST with "cphash"; it has admitted the request and
// checked the user.
void cphash(Emulator& e, const Request& req, const QString& remote, Response& res) {
  const QByteArray md5 = req.queryItem(QStringLiteral("cphash")).toLatin1().toLower();
  UploadHeaders h;
  if (!uploadHeaders(req, res, &h)) return;
  if (md5 != h.md5) {
    badRequest(res, QStringLiteral("cphash and MMd5 differ"));
    return;
  }
  auto& st = e.state<TransferState>();
  const QString user = e.account().user.username;
  File* f = e.account().file(remote);
  // The file already has this content: its record is answered as it stands, with no new revision,
  // no announcement and the times in the headers ignored.
  if (f && !f->deleted && f->current() && f->current()->md5 == md5) {
    res.setXml(fileXml(user, remote, f, nullptr));
    return;
  }
  const auto content = contentFor(e, md5);
  // The size must agree too. Content with the right MD5 but another size is not copied, and the
  // request goes on as if there were none.
  if (content && content->size() == h.size) {
    Revision copy = *content;
    copy.modified = h.modified;
    copy.created = h.created;
    f = e.account().putRevision(remote, std::move(copy));
    if (!f) {
      mfs::answerStatus(res, 404);
      return;
    }
    st.partials.remove(remote);
    announceChange(e, QStringLiteral("NEW_UPLOAD"), remote, mfs::deviceName(req), QString(), f);
    res.setXml(fileXml(user, remote, f, nullptr));
    return;
  }
  const auto partial = st.partials.constFind(remote);
  // A partial counts only when it is for the same MD5; its record then tells the client how many
  // bytes it can skip. Otherwise an existing file answers with its current revision, and a deleted
  // or unknown one with 404.
  const Partial* p = partial != st.partials.constEnd() && partial->md5 == md5 ? &*partial : nullptr;
  if (p || (f && !f->deleted)) {
    res.setXml(fileXml(user, remote, f, p));
    return;
  }
  mfs::answerStatus(res, 404);
}

void download(Emulator& e, const Request& req, Response& res) {
  if (!mfs::admit(e, req, res)) return;
  QString remote;
  if (!remotePath(e, req, res, &remote)) return;
  if (req.queryItem(QStringLiteral("mode")) != QLatin1String("bin")) {
    badRequest(res, QStringLiteral("The download host serves mode=bin"));
    return;
  }
  const File* f = e.account().file(remote);
  const Revision* rev = nullptr;
  // A missing or unreadable number becomes 0 and so means the current revision. A number the file
  // does not have leaves `rev` null and ends in 404.
  const int wanted = req.queryItem(QStringLiteral("revision")).toInt();
  // A deleted file's revisions stay downloadable by number (restores and download jobs).
  if (f && (!f->deleted || wanted > 0)) {
    if (wanted <= 0) {
      rev = f->current();
    } else {
      for (const Revision& r : f->revisions) {
        if (r.number == wanted) rev = &r;
      }
    }
  }
  if (!rev) {
    mfs::answerStatus(res, 404);
    return;
  }
  if (rev->stored) {
    // Large contents are served from the store as they are; the misbehaviours are for small ones.
    res.serveContent(req, rev->stored);
    res.setHeader("MMd5", rev->md5);
    return;
  }
  QByteArray content = rev->content;
  // One misbehaviour is taken per download and applied at its own stage: shortening before the
  // range is worked out, IgnoreRange in place of it, and the others on the finished answer.
  const auto m = take(e, false);
  // The range is then worked out on the shortened content: 10 bytes cut to 4 answer "bytes=0-"
  // with "bytes 0-3/4".
  if (m && m->kind == Misbehaviour::ShortDownload) content.truncate(int(qMax<qint64>(0, m->bytes)));
  if (m && m->kind == Misbehaviour::IgnoreRange) {
    res.setBody(content, "application/octet-stream");
  } else {
    res.serveContent(req, content);
  }
  // This is the MD5 of the whole revision even when a range, shortened or changed bytes are sent,
  // so a client can detect the difference.
  res.setHeader("MMd5", rev->md5);
  if (!m) return;
  switch (m->kind) {
    case Misbehaviour::CorruptDownload: {
      QByteArray body = res.body();
      // The offset counts from the start of the body sent: in a range from 4, offset 1 changes
      // byte 5 of the file. The XOR with a non-zero value guarantees a different byte. An offset
      // outside the body changes nothing.
      if (m->bytes >= 0 && m->bytes < body.size()) body[int(m->bytes)] = char(body.at(int(m->bytes)) ^ 0x5a);
      const QByteArray type = res.header("Content-Type");
      res.setBody(body, type);
      break;
    }
    case Misbehaviour::DropDownload:
    case Misbehaviour::StallDownload: {
      // The finished answer, headers included, is copied before defer() gives `res` a stream, and
      // the stream sends its first bytes. The last argument tells a cut from a stall.
      const Response whole = res;
      res.defer()->sendPrefix(whole, m->bytes, m->kind == Misbehaviour::DropDownload);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void dropUploadAfter(Emulator& e, qint64 bytes, int times) { arm(e, Misbehaviour::DropUpload, bytes, times); }
void reportUploadMd5(Emulator& e, const QByteArray& md5, int times) {
  arm(e, Misbehaviour::ReportMd5, 0, times, md5);
}
void dropDownloadAfter(Emulator& e, qint64 bytes, int times) {
  arm(e, Misbehaviour::DropDownload, bytes, times);
}
void stallDownloadAfter(Emulator& e, qint64 bytes, int times) {
  arm(e, Misbehaviour::StallDownload, bytes, times);
}
void shortDownload(Emulator& e, qint64 bytes, int times) {
  arm(e, Misbehaviour::ShortDownload, bytes, times);
}
void corruptDownload(Emulator& e, qint64 at, int times) { arm(e, Misbehaviour::CorruptDownload, at, times); }
void ignoreRange(Emulator& e, int times) { arm(e, Misbehaviour::IgnoreRange, 0, times); }
// Disarms both directions; partial uploads and stored content stay.
void clearMisbehaviour(Emulator& e) { e.state<TransferState>().misbehaviours.clear(); }

QByteArray partialUpload(Emulator& e, const QString& remotePath) {
  // Reads with value(), so asking about an unknown path adds no empty partial. The path has no
  // user in it, as in "/dev/mp/a.txt".
  return e.state<TransferState>().partials.value(remotePath).bytes;
}

QByteArray storedContent(Emulator& e, const QByteArray& md5) {
  const auto r = contentFor(e, md5);
  return r ? r->bytes() : QByteArray();
}

QByteArray md5Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

}  // namespace transfers
}  // namespace emu

// Uploads and downloads have hosts of their own and get routes. The copy is a POST on the
// file-system host, whose paths FileService already serves, so it is added there as an action. The
// handlers hold `e` by reference and must not outlive it.
MOLVO_EMULATOR_MODULE(filetransfers, [](emu::Emulator& e) {
  using namespace emu;
  e.route(Role::Upload, "POST", QStringLiteral("/mfs/{user}/{rest*}"),
          [&e](const Request& req, Response& res) { transfers::upload(e, req, res); });
  e.route(Role::Download, "GET", QStringLiteral("/mfs/{user}/{rest*}"),
          [&e](const Request& req, Response& res) { transfers::download(e, req, res); });
  FileService::of(e).addPost(
      QStringLiteral("cphash"),
      [&e](const Request& req, const QString& path, Response& res) { transfers::cphash(e, req, path, res); });
});
