/*
 * Keeps the emulator's account on disk as account.json with its larger contents as files beside
 * it, and reads both back. While saving, the account's seed is built through a callback that links
 * or copies each content into the contents folder and returns the file name; loading turns such a
 * name back into a stored content. The order in save() matters: contents first, then account.json
 * replaced in one step, and last the removal of files no longer named, so a run that ends between
 * steps leaves an account.json whose files are still there. The push channel's last uuid is saved
 * with the account, so the change history goes on from where it was.
 */
#include "emulator/accountstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QUuid>
#include <unistd.h>

#include "emulator/emulator.h"
#include "emulator/push.h"
#include "emulator/storedcontent.h"

namespace emu {

namespace {

// A stored content as a file of the contents folder: a hard link where the store lies on the
// same disk (it does when the store is beside it, storeFolder()), else a copy that keeps the
// holes of a sparse file.
bool keepFile(const StoredContent& content, const QString& target, QString* error) {
  const QString temp = target + QStringLiteral(".part");
  // link() fails when its new name exists, so a part left by an earlier run has to go first.
  QFile::remove(temp);
  // A hard link costs no copying, and the bytes stay reachable under the new name after the
  // store's own file is deleted. It fails across disks, and then the copy below takes over.
  if (::link(QFile::encodeName(content.fileName()).constData(), QFile::encodeName(temp).constData()) != 0) {
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly)) {
      *error = out.errorString();
      return false;
    }
    constexpr qint64 kPiece = 1024 * 1024;
    for (qint64 pos = 0; pos < content.size(); pos += kPiece) {
      const QByteArray piece = content.read(pos, kPiece);
      // A piece of zeros is not written; the next seek passes over it and leaves a hole.
      if (piece.count('\0') == piece.size()) continue;
      if (!out.seek(pos) || out.write(piece) != piece.size()) {
        *error = out.errorString();
        return false;
      }
    }
    // Zeros at the end were skipped too: a content of 3 MiB whose last MiB is zero has been
    // written up to 2 MiB here, and the resize restores its length.
    if (!out.resize(content.size())) {
      *error = out.errorString();
      return false;
    }
  }
  // The final name appears in one step, with the whole content behind it. save() relies on that
  // when it takes an existing target as complete.
  if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
    *error = QStringLiteral("cannot rename %1").arg(temp);
    return false;
  }
  return true;
}

}  // namespace

AccountState::AccountState(QString folder) : m_folder(std::move(folder)) {}

QString AccountState::contentsFolder() const { return m_folder + QStringLiteral("/contents"); }

QString AccountState::storeFolder() const { return m_folder + QStringLiteral("/store"); }

bool AccountState::exists() const { return QFile::exists(m_folder + QStringLiteral("/account.json")); }

bool AccountState::load(Emulator& e, QString* error) const {
  QFile f(m_folder + QStringLiteral("/account.json"));
  if (!f.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString());
    return false;
  }
  const QJsonObject saved = QJsonDocument::fromJson(f.readAll()).object();
  const QString contents = contentsFolder();
  const bool loaded = e.account().load(saved.value(QStringLiteral("account")).toObject(), error,
                                       [&contents](const QString& name) -> std::shared_ptr<const StoredContent> {
                                         // Names are plain file names of the contents folder; one
                                         // with a slash could lead out of it.
                                         if (name.contains(QLatin1Char('/'))) return nullptr;
                                         return StoredContent::open(contents + QLatin1Char('/') + name);
                                       });
  if (!loaded) return false;
  // A missing or unreadable uuid parses as null, and the push channel then keeps the one it has.
  const QUuid last(saved.value(QStringLiteral("lastChange")).toString());
  if (!last.isNull()) Push::of(e).lastUuid = last;
  return true;
}

bool AccountState::save(Emulator& e, QString* error) const {
  const QString contents = contentsFolder();
  if (!QDir().mkpath(contents)) {
    *error = QStringLiteral("cannot make %1").arg(contents);
    return false;
  }
  QSet<QString> kept;
  bool ok = true;
  const QJsonObject account = e.account().toSeed(true, [&](const StoredContent& c) -> QString {
    if (!c.keepsBytes()) return QString();
    // A new name is the md5 and the size, as in "<md5>-1048576", so equal contents share one file.
    const QFileInfo at(c.fileName());
    // Contents loaded from here keep their names; new ones are named for what they hold.
    const QString name = at.absolutePath() == QFileInfo(contents).absoluteFilePath()
                             ? at.fileName()
                             : QStringLiteral("%1-%2").arg(QString::fromLatin1(c.md5())).arg(c.size());
    const QString target = contents + QLatin1Char('/') + name;
    // A failure does not stop the walk, but save() then returns before account.json is touched,
    // and the previous save stays in force.
    if (!QFile::exists(target) && !keepFile(c, target, error)) ok = false;
    kept.insert(name);
    return name;
  });
  if (!ok) return false;
  QSaveFile out(m_folder + QStringLiteral("/account.json"));
  const QJsonObject saved{{QStringLiteral("account"), account},
                          {QStringLiteral("lastChange"), Push::of(e).lastUuid.toString(QUuid::WithoutBraces)}};
  if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(saved).toJson(QJsonDocument::Compact)) < 0 ||
      !out.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString());
    return false;
  }
  // Contents no revision holds any more, and parts a program that ended left.
  for (const QString& name : QDir(contents).entryList(QDir::Files))
    if (!kept.contains(name)) QFile::remove(contents + QLatin1Char('/') + name);
  return true;
}

}  // namespace emu
