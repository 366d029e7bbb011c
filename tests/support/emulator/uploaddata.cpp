/*
 * Takes the body of an upload and turns a whole one into a revision of the account. The route
 * first builds a DataSink from the request head, which settles refusals and the cut or stall mode;
 * write() then feeds the path's partial, and the final handler reads the sink's verdict and
 * compares length and MD5 with the allocation. State passes between these stages through the sink
 * and through UploadService's partials.
 */
#include <QCryptographicHash>
#include <QRegularExpression>

#include "emulator/emulator.h"
#include "emulator/module.h"
#include "emulator/push.h"
#include "emulator/storedcontent.h"
#include "emulator/uploadservice.h"

namespace emu {

namespace {

// A data post's body as it arrives: into the file's partial upload, checked against its
// allocation when the head came. A post the head already refuses takes nothing; one that is to
// be cut or stalled keeps only its first bytes.
class DataSink : public BodySink {
 public:
  DataSink(Emulator& e, const Request& head) : m_e(e) {
    auto& st = UploadService::of(e);
    m_token = head.param(QStringLiteral("token"));
    auto a = st.allocations.find(m_token);
    if (a == st.allocations.end()) {
      m_refusal = 404;
      return;
    }
    m_alloc = *a;
    // Recorded before the range and length checks, so posts refused by those are listed too; only
    // a post with an unknown token is not.
    st.dataPosts << UploadService::DataPost{m_alloc.path, head.header("Range"), head.header("Content-Length"),
                                             head.header("x-clientbwlimit"), head.header("x-clientuploadsmax"),
                                             head.header("Authorization"), 0};
    m_post = st.dataPosts.size() - 1;
    const QByteArray range = head.header("Range");
    if (!range.isEmpty()) {
      static const QRegularExpression re(QStringLiteral("^bytes=(\\d+)-(\\d+)$"));
      const auto m = re.match(QString::fromLatin1(range));
      // The range must run to the file's last byte. For size 100 resumed at 40 that is
      // "bytes=40-99" with a Content-Length of 60.
      if (!m.hasMatch() || m.captured(2).toLongLong() != m_alloc.size - 1) {
        m_refusal = 416;
        return;
      }
      m_from = m.captured(1).toLongLong();
    }
    if (head.header("Content-Length").toLongLong() != m_alloc.size - m_from) {
      m_refusal = 400;
      return;
    }
    UploadService::Held& part = st.partial[m_alloc.path];
    if (part.md5 != m_alloc.md5 || part.size != m_alloc.size) part = UploadService::Held(m_alloc.md5, m_alloc.size);
    if (m_from > part.have()) {
      // A gap would leave the file with bytes nobody sent.
      m_refusal = 416;
      return;
    }
    // Bytes past the start of the range are sent again, so they are dropped first: 60 held and a
    // start at 40 leaves 40. Without a Range header the start is 0 and the whole partial goes.
    if (part.stored)
      part.stored->truncate(m_from);
    else
      part.bytes.truncate(int(m_from));
    if (!st.stallPath.isEmpty() && st.stallPath == m_alloc.path) {
      m_keep = st.stallKeep;
      m_mode = Stall;
    } else if (st.cutAfter >= 0 && (st.cutToken.isEmpty() || st.cutToken == m_token)) {
      // The first post to be cut claims the switch for its token, so repeats to the same address
      // are cut as well and other uploads run through.
      st.cutToken = m_token;
      m_keep = st.cutAfter;
      m_mode = Cut;
    }
  }

  void write(const char* data, qint64 n) override {
    auto& st = UploadService::of(m_e);
    // Counted before anything is dropped, so refused and cut posts show what really arrived. The
    // bounds check covers a list that was emptied meanwhile.
    if (m_post >= 0 && m_post < st.dataPosts.size()) st.dataPosts[m_post].bodyBytes += n;
    if (m_refusal) return;
    // With 10 to keep and 8 taken, a block of 5 gives only 2 more bytes.
    if (m_keep >= 0) n = qMin(n, m_keep - m_taken);
    if (n <= 0) return;
    auto part = st.partial.find(m_alloc.path);
    if (part == st.partial.end() || part->md5 != m_alloc.md5) return;  // another upload took its place
    st.keep(*part, data, n);
    m_taken += n;
  }

  enum Mode { Normal, Cut, Stall };
  Emulator& m_e;
  QString m_token;
  UploadService::Allocation m_alloc;
  int m_post = -1;
  // 0 while the post is acceptable, otherwise the HTTP status to answer with.
  int m_refusal = 0;
  qint64 m_from = 0;
  qint64 m_keep = -1;  // bytes of the body to keep; -1: all
  qint64 m_taken = 0;
  Mode m_mode = Normal;
};

QByteArray md5Of(const UploadService::Held& h) {
  return h.stored ? h.stored->md5() : QCryptographicHash::hash(h.bytes, QCryptographicHash::Md5).toHex();
}

}  // namespace

}  // namespace emu

MOLVO_EMULATOR_MODULE(uploaddata, [](emu::Emulator& e) {
  using namespace emu;
  e.route(
      Role::Upload, "POST", QStringLiteral("/upload/v1/{token}"),
      [&e](const Request& head) { return std::make_shared<DataSink>(e, head); },
      [&e](const Request& req, Response& res) {
        auto& st = UploadService::of(e);
        const auto sink = std::dynamic_pointer_cast<DataSink>(req.sink);
        if (!sink) return res.setStatus(500);
        if (sink->m_refusal) return res.setStatus(sink->m_refusal);
        const UploadService::Allocation alloc = sink->m_alloc;
        if (sink->m_mode == DataSink::Stall) {
          ++st.stalled;
          res.defer();  // never answered
          return;
        }
        if (sink->m_mode == DataSink::Cut) {
          res.defer()->cut();
          return;
        }
        // A copy, so the content outlives the removal of the partial below; a stored body is
        // shared, not duplicated.
        const UploadService::Held whole = st.partial.value(alloc.path);
        const bool right = whole.have() == alloc.size && md5Of(whole) == alloc.md5;
        // Asked again because the account may have changed since the allocation was answered.
        if (right && !st.acceptable(alloc.path)) {
          st.partial.remove(alloc.path);
          res.setStatus(409);
          return;
        }
        if (right) {
          Revision rev;
          rev.content = whole.bytes;
          rev.stored = whole.stored;
          rev.md5 = alloc.md5;
          rev.created = alloc.created;
          rev.modified = alloc.modified;
          const QString place = UploadService::accountPath(alloc.path);
          st.partial.remove(alloc.path);
          if (const File* f = e.account().putRevision(place, std::move(rev))) {
            // Holds MD5 and size only, and is set once the account has taken the revision.
            st.complete.insert(alloc.path, UploadService::Held(alloc.md5, alloc.size));
            announceChange(e, QStringLiteral("NEW_UPLOAD"), place, alloc.device, QString(), f);
            if (st.onStored) st.onStored(place);
          } else {
            res.setStatus(409);
            return;
          }
        } else if (whole.have() >= alloc.size) {
          st.partial.remove(alloc.path);
        }
        // Works once, and after the upload was stored, so the account may hold a file whose client
        // got no answer.
        if (st.stallAfterBody) {
          st.stallAfterBody = false;
          ++st.stalled;
          res.defer();  // never answered
          return;
        }
        const int status = right ? st.dataOkStatus : 420;
        if (st.holdData) {
          auto stream = res.defer();
          // The upload's effects are already in place; only the status waits, and 0 picks the one
          // computed above.
          st.heldAnswers << [stream, status](int chosen) {
            Response r;
            r.setStatus(chosen ? chosen : status);
            stream->send(r);
          };
          return;
        }
        res.setStatus(status);
      });
});
