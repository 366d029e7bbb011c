#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "emulator/emulator.h"
#include "emulator/module.h"
#include "emulator/transferlog.h"
#include "emulator/uploadservice.h"

// What the account holds, for a developer trying the client (and for tests of the program):
// GET /devservice/account on any role answers the account as JSON (the seed format, every
// revision with its number, MD5, size and times, no bytes; deleted items marked), the partial
// uploads with what they hold so far, the bytes each allocated path received in upload bodies
// ("received", cut bodies included) and what downloads of each file sent ("served").
MOLVO_EMULATOR_MODULE(inspect, [](emu::Emulator& e) {
  e.route(std::nullopt, "GET", QStringLiteral("/devservice/account"), [&e](const emu::Request&, emu::Response& r) {
    QJsonObject o = e.account().toSeed(false);
    QJsonObject user = o.value(QStringLiteral("user")).toObject();
    user.remove(QStringLiteral("password"));
    o.insert(QStringLiteral("user"), user);
    const emu::UploadService& uploads = emu::UploadService::of(e);
    QJsonObject partial;
    for (auto it = uploads.partial.cbegin(); it != uploads.partial.cend(); ++it)
      partial.insert(it.key(), QJsonObject{{QStringLiteral("size"), double(it->size)},
                                           {QStringLiteral("have"), double(it->have())},
                                           {QStringLiteral("md5"), QString::fromLatin1(it->md5)}});
    o.insert(QStringLiteral("partialUploads"), partial);
    QJsonObject received;
    const QHash<QString, qint64> sent = emu::transferlog::uploadedBytes(e);
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) received.insert(it.key(), double(it.value()));
    o.insert(QStringLiteral("received"), received);
    QJsonObject served;
    const QHash<QString, qint64> fetched = emu::transferlog::downloadedBytes(e);
    for (auto it = fetched.cbegin(); it != fetched.cend(); ++it) served.insert(it.key(), double(it.value()));
    o.insert(QStringLiteral("served"), served);
    r.setJson(QJsonDocument(o));
  });
});
