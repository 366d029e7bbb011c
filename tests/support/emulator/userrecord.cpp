/*
 * Answers the plain GET of the user record with XML built afresh from the account and the
 * UserRecord switches, so a change to either shows in the next answer. The usage figure comes from
 * usedBytes(), which the upload allocation also tests against the quota, so overriding it moves
 * both together.
 */
#include "emulator/userrecord.h"

#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/fileservice.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

UserRecord& UserRecord::of(Emulator& e) { return e.state<UserRecord>(); }

qint64 UserRecord::usedBytes(Emulator& e) {
  const UserRecord& r = of(e);
  // Any value from 0 up overrides the real figure, so a test can claim an empty account with 0 or
  // a full one without storing anything.
  return r.usage >= 0 ? r.usage : e.account().storedBytes();
}

namespace {

QByteArray recordXml(Emulator& e, const QString& user) {
  const UserRecord& r = UserRecord::of(e);
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("user"));
  w.writeTextElement(QStringLiteral("username"), user);
  w.writeTextElement(QStringLiteral("account-type"), QStringLiteral("private"));
  w.writeTextElement(QStringLiteral("capacity"), QString::number(e.account().user.quota));
  w.writeTextElement(QStringLiteral("usage"), QString::number(UserRecord::usedBytes(e)));
  w.writeTextElement(QStringLiteral("max-devices"), QString::number(r.maxDevices));
  w.writeTextElement(QStringLiteral("read-locked"), r.readLocked ? QStringLiteral("true") : QStringLiteral("false"));
  w.writeTextElement(QStringLiteral("write-locked"), r.writeLocked ? QStringLiteral("true") : QStringLiteral("false"));
  w.writeTextElement(QStringLiteral("quota-write-locked"),
                     r.quotaWriteLocked ? QStringLiteral("true") : QStringLiteral("false"));
  if (!r.lockedCause.isEmpty()) w.writeTextElement(QStringLiteral("locked-cause"), r.lockedCause);
  w.writeStartElement(QStringLiteral("devices"));
  // The devices are the folders directly below the account's root, so adding one there is enough
  // to list it.
  for (const auto& [name, dev] : e.account().root().folders) {
    w.writeStartElement(QStringLiteral("device"));
    w.writeTextElement(QStringLiteral("name"), name);
    w.writeTextElement(QStringLiteral("type"), dev->attributes.value(QStringLiteral("type")).toString());
    w.writeEndElement();
  }
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

}  // namespace

}  // namespace emu

MOLVO_EMULATOR_MODULE(userrecord, [](emu::Emulator& e) {
  emu::FileService::of(e).addPlainGet(0, [&e](const emu::Request&, const QString&, emu::Response& res) {
    emu::UserRecord& r = emu::UserRecord::of(e);
    // Counted whatever answer is chosen, broken and empty ones included.
    ++r.requests;
    switch (r.answer) {
      case emu::UserRecord::Unparsable:
        // Ends inside an opening tag, so a parser meets the error only after it has read the
        // correct user name.
        return res.setBody("<user><username>" + e.account().user.username.toUtf8() + "</username><capa", "application/xml");
      case emu::UserRecord::Empty:
        return res.setBody(QByteArray(), "application/xml");
      case emu::UserRecord::OtherUser:
        // Just the name differs; capacity, usage, locks and devices are still this account's.
        return res.setXml(emu::recordXml(e, QStringLiteral("otheruser")));
      case emu::UserRecord::Normal:
        return res.setXml(emu::recordXml(e, e.account().user.username));
    }
  });
});
