#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>

#include "gui/models/mwfile.h"

class QXmlStreamReader;

// One listing of the remote tree as the file service answers a plain GET: the user record
// with its devices, a device with its backup folders, a folder with its sub-folders and
// files, or a file with its revisions. Copyable by value.
class MWFolder {
 public:
  enum Kind { Unknown, User, Device, Folder, File };

  struct Entry {
    QString name;
    QString path;     // the folder holding it, as the service gave it
    QString abspath;  // the entry itself
    QString type;     // a device's type
    bool deleted = false;
  };

  MWFolder() = default;
  // Reads the listing; broken XML or a listing nested too deeply leaves error set, keeping what
  // was read before. Entries with names the tree cannot hold are dropped and logged.
  explicit MWFolder(QXmlStreamReader* reader);
  // The same, handing each usable file record of a folder listing to `fileSink` as it is read
  // instead of keeping it in `files`, so that a large listing is never held twice. The sink
  // runs on the reading thread, in document order.
  using FileSink = std::function<void(MWFile&&)>;
  MWFolder(QXmlStreamReader* reader, const FileSink& fileSink);

  Kind kind = Unknown;
  QString name;  // of the listed item; the user name for the user record
  QString path;  // the requested path (the caller may set it)
  QString abspath;
  bool deleted = false;
  QList<Entry> devices;
  QList<Entry> mountpoints;
  QList<Entry> folders;
  QList<MWFile> files;
  MWFile file;  // for a file listing: the file with its revisions
  int dropped = 0;  // entries left out for their names

  bool error = false;
  int errorCode = 0;  // 423: the account is locked
  QString errorText;

  // A listing holds at most this many entries; more ends it with an error.
  static constexpr int kMaxEntries = 2'000'000;

 private:
  void read(QXmlStreamReader* reader, const FileSink* fileSink);
  void readChildren(QXmlStreamReader* reader, const FileSink* fileSink);
  void addEntry(QList<Entry>& to, Entry e);
};

Q_DECLARE_METATYPE(MWFolder)
