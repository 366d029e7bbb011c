#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "platform/confined.h"

namespace Platform {

// The new contents of a file, written whole beside it and then put in its place, so that a
// crash or a full volume leaves the old file as it was. The folder is opened first and held:
// the new file is made in it without following anything at its side name, and the final rename
// is made relative to it. Whatever the folder's path or the file's name come to lead to
// meanwhile, the bytes land in that folder and nowhere else.
//
// A link (to anywhere), pipe, socket, device or folder standing at the name is never followed,
// never replaced and never removed: the commit is refused with LinkAtName or NotRegular and the
// new file goes again. A regular file is replaced as a name (its other hard links, if any, keep
// their bytes); its permission bits carry over to the new file unless setPermissions says others.
//
// Not for several threads at once; every call returns at once (the commit forces the bytes to
// the disk first).
class SaveFile {
 public:
  // A file below `root` (or directly in it): its folders are walked as the root walks them, so
  // a link anywhere on the way refuses the save.
  SaveFile(const ConfinedRoot& root, const QString& path);
  // A file whose folder is trusted by its own path (the client's data directory, the user's
  // configuration folders). Only the name itself is guarded.
  explicit SaveFile(const QString& path);
  ~SaveFile();  // a new file that was not put in place goes again
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Makes the new file beside the old one, with `mode` for a file that did not exist before.
  bool open(quint32 mode = 0600);
  bool isOpen() const { return m_fd >= 0; }
  // Appends all of `bytes`, or fails and stays failed: the commit is then refused.
  bool write(const QByteArray& bytes);
  bool write(const char* data, qint64 size);
  // The permission bits the new file gets in place.
  bool setPermissions(quint32 mode);
  // Drops the new file; the old one stays and a later commit is refused.
  void cancelWriting();

  QString fileName() const { return m_path; }
  // Why the last step failed; empty while nothing did.
  QString errorString() const { return m_error; }
  ConfinedReason reason() const { return m_reason; }

 private:
  friend bool commitSaveFile(SaveFile& file, QString* errorText);
  bool fail(ConfinedReason reason, int error, const QString& text = QString());
  void dropSide();

  QString m_path;
  QString m_name;
  int m_dir = -1;
  int m_fd = -1;
  QString m_side;
  bool m_failed = false;
  bool m_modeSet = false;
  quint32 m_mode = 0600;
  ConfinedReason m_reason = ConfinedReason::None;
  QString m_error;
};

// Puts the file's new contents in place of the old file, or keeps the old file: the bytes are
// forced to the disk first, and on any failure before the rename (a write that fell short, a
// full volume, something at the name that is not a regular file) the new file goes and the
// answer is false, with the reason in `errorText` when given.
bool commitSaveFile(SaveFile& file, QString* errorText = nullptr);

}  // namespace Platform
