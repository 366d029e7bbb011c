#include <QCryptographicHash>
#include <QRegularExpression>

#include "emulator/emulator.h"
#include "emulator/module.h"
#include "emulator/uploadservice.h"

MOLVO_EMULATOR_MODULE(uploaddata, [](emu::Emulator& e) {
  using namespace emu;
  e.route(Role::Upload, "POST", QStringLiteral("/upload/v1/{token}"), [&e](const Request& req, Response& res) {
    auto& st = e.state<UploadService>();
    auto a = st.allocations.find(req.param(QStringLiteral("token")));
    if (a == st.allocations.end()) {
      res.setStatus(404);
      return;
    }
    const UploadService::Allocation alloc = *a;
    UploadService::DataPost post{alloc.path,          req.header("Range"),
                                 req.header("Content-Length"), req.header("x-clientbwlimit"),
                                 req.header("x-clientuploadsmax"), req.header("Authorization"),
                                 req.body.size()};
    st.dataPosts << post;

    qint64 from = 0;
    const QByteArray range = req.header("Range");
    if (!range.isEmpty()) {
      static const QRegularExpression re(QStringLiteral("^bytes=(\\d+)-(\\d+)$"));
      const auto m = re.match(QString::fromLatin1(range));
      if (!m.hasMatch() || m.captured(2).toLongLong() != alloc.size - 1) {
        res.setStatus(416);
        return;
      }
      from = m.captured(1).toLongLong();
    }
    if (req.header("Content-Length").toLongLong() != alloc.size - from || req.body.size() != alloc.size - from) {
      res.setStatus(400);
      return;
    }
    UploadService::Held& part = st.partial[alloc.path];
    if (part.md5 != alloc.md5 || part.size != alloc.size) part = UploadService::Held{alloc.md5, alloc.size, {}};
    if (from > part.bytes.size()) {
      // A gap would leave the file with bytes nobody sent.
      res.setStatus(416);
      return;
    }
    part.bytes.truncate(int(from));
    if (!st.stallPath.isEmpty() && st.stallPath == alloc.path) {
      part.bytes += req.body.left(int(qMin<qint64>(st.stallKeep, req.body.size())));
      ++st.stalled;
      res.defer();  // never answered
      return;
    }
    const QString token = req.param(QStringLiteral("token"));
    if (st.cutAfter >= 0 && (st.cutToken.isEmpty() || st.cutToken == token)) {
      st.cutToken = token;
      part.bytes += req.body.left(int(qMin<qint64>(st.cutAfter, req.body.size())));
      res.defer()->cut();
      return;
    }
    part.bytes += req.body;
    const UploadService::Held whole = part;
    const bool right = whole.bytes.size() == alloc.size &&
                       QCryptographicHash::hash(whole.bytes, QCryptographicHash::Md5).toHex() == alloc.md5;
    if (right && st.accepts && !st.accepts(alloc.path)) {
      st.partial.remove(alloc.path);
      res.setStatus(409);
      return;
    }
    if (right) {
      st.complete.insert(alloc.path, st.keepBytes ? whole : UploadService::Held{whole.md5, whole.size, {}});
      st.partial.remove(alloc.path);
      if (st.onComplete) st.onComplete(alloc.path, whole.bytes);
    } else if (whole.bytes.size() >= alloc.size) {
      st.partial.remove(alloc.path);
    }
    if (st.stallAfterBody) {
      st.stallAfterBody = false;
      ++st.stalled;
      res.defer();  // never answered
      return;
    }
    const int status = right ? st.dataOkStatus : 420;
    if (st.holdData) {
      auto stream = res.defer();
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
