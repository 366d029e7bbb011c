#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the account's browser reads of the file service beyond the sync and backup engines:
//
//   GET /mfs/u/dev/mp/a                   a folder with its sub-folders and files (every
//                                         revision of each), one level
//   GET /mfs/u/Molvo/Trash                the account's Trash: what was deleted, where it was
//   GET /mfs/u/dev/mp/a/f?mode=enableShare   shares the file -> the file with its public link
//   GET /mfs/u/dev/mp/a/f?mode=disableShare  ends the share -> the file without one
//   GET /mfs/u?search=t&first=0&max=100&asc=true   files whose name holds t -> <search><file>...
//   GET /mfs/u/dev/mp/a/f?mode=thumb&ts=WS|WL     a thumbnail of the file (its own bytes)
//   GET /mfs/u/dev/mp/a/f?mode=bin                the file's bytes
//
// A folder or file GET answers FileService::plainGetStatus when it is set (423: locked).
namespace emu {

class Emulator;

class Browse {
 public:
  static Browse& of(Emulator& e);

  // Which elements a share answer names the link in.
  enum ShareAnswer { SharePath, ShareUri, Both, Neither };
  ShareAnswer shareAnswer = SharePath;

  // The thumbnail and file answers: the file's bytes, unless one of these is set.
  enum ThumbFault { None, NotAnImage, Short, HugeDimensions, NotFound };
  ThumbFault thumbFault = None;

  // A search answers this status when set, else its page.
  int searchStatus = 0;

  // What came in: the search texts as they arrived, and the thumbnail and file requests.
  QStringList searches;
  int thumbRequests = 0;
  int binRequests = 0;

  // The mountpoint the client opens as the account's Trash.
  static QStringList trashFolder() { return {QStringLiteral("Molvo"), QStringLiteral("Trash")}; }

  // A JPEG header that claims 60000 x 60000 pixels, for the huge-dimension fault.
  static QByteArray hugeJpegHeader();
};

// Fills the folder (below an existing mountpoint) with `count` small files named
// "file-000001.txt" and on; for listings of the size of a large account.
void seedLargeFolder(Emulator& e, const QString& folder, int count);

}  // namespace emu
