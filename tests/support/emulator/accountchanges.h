#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

// The account's change log: every change a test makes through it is applied to the account and
// kept as the push record the service would send for it ({"EVENT":{"T":"PATH","ST":..,"uuid"..,
// "D":{"FROM","TO","md5","size","created","modified","revision"}}}), with a time-based uuid
// later than every earlier one. Tests hand the records to the sync engine as push
// notifications (MNote::MNotification(frame)), or let the push host send them. Other modules
// (push, shares) append their own records with append().
//
// The streamed listing's switches (plantListingFile, plantListingFolder, offsetListingTotals)
// shape the next listings of the file service: hostile or broken entries, totals that do not
// match what was sent.
namespace emu {

class Emulator;

struct ChangeRecord {
  QUuid uuid;
  QString subType;  // "NEW_UPLOAD", "DELETE", "DELETE_DIR", "MOVE_FILE", "MOVE_DIR", "CREATE_DIR", ...
  QString path;
  QString path2;
  QString md5;
  qint64 size = 0;
  qint64 created = 0;
  qint64 modified = 0;
  int revision = 0;
  QString user;
  QString actor = QStringLiteral("other");
  // The record as a push frame.
  QByteArray frame() const;
};

class AccountChanges {
 public:
  static AccountChanges& of(Emulator& e);

  // Keeps a record; the uuid is drawn here. Returns the record as kept.
  ChangeRecord append(ChangeRecord record);

  // Changes the account and records the change; false (nothing recorded) when the account
  // refused it. Paths are remote paths below the user ("/device/mountpoint/a/b.txt"); the
  // records carry them with the user in front, as the service sends them.
  bool putFile(const QString& path, const QByteArray& content, qint64 modified = 0);
  bool remove(const QString& path);
  bool move(const QString& from, const QString& to);
  bool makeFolder(const QString& path);

  QList<ChangeRecord> records;
  Emulator* emulator = nullptr;
};

// A raw <file> element of a listing naming `fileName` in the folder `folderPath` (as the
// listing gives folders: "/<user>/<device>/<mountpoint>/..."), counted in the file total. A
// folder the account does not have is counted only when planted with plantListingFolder.
void plantListingFile(Emulator& e, const QString& folderPath, const QString& fileName, const QByteArray& md5 = "0",
                      qint64 size = 1);
void plantListingFolder(Emulator& e, const QString& folderPath);
// The announced totals differ from what is sent by these amounts.
void offsetListingTotals(Emulator& e, int files, int folders);
void clearListingSwitches(Emulator& e);

}  // namespace emu
