#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "emulator/http.h"

// The file-system interface over the in-memory account (filesystem role, bearer, the file
// protocol's headers). Paths are "/mfs/{user}/{device}/{mountpoint}/{folders...}", each segment
// percent-decoded on its own, so an encoded "/" stays part of its name.
//
//   POST /mfs/u/dev                    (form cid, type, display_name)  registers the device   -> <device>
//   POST /mfs/u/dev?rm=true            removes the device                                    -> empty
//   POST /mfs/u/dev/mp                 creates the mountpoint (a deleted one is answered as it is)
//   POST /mfs/u/dev/mp?dl=true         marks it deleted        ?rs=true  restores it         -> <mountPoint>
//   POST /mfs/u/dev/mp?rm=true         removes it for good                                   -> <device>
//   POST /mfs/u/dev/mp/a/f?dl=true     marks the file deleted  -> <file>;  ?rm=true removes it -> <ok/>
//   POST /mfs/u/dev/mp/a?dlDir=true    marks the folder deleted; ?mkDir=true creates it       -> <folder>
//   POST /mfs/u/dev/mp/a?mv=/u/..      moves a file; ?mvDir=/u/.. a folder  -> the item at its new place
//   GET  /mfs/u/dev/mp/a?mode=list        the folder tree, totals in "path_list_total_files/folders"
//   GET  /mfs/u/dev/mp/a?mode=liststream  the stream listing, chunked, totals in its <stats>
//   GET  /mfs/u/dev/mp?mode=ic            the files whose upload is incomplete
// Missing items answer 404, a user other than the account's 404, an unknown action 400.
// Other layers add actions and modes of their own with `FileService::of(e).addPost(...)`.
// A file is incomplete while its attribute "incomplete" is true.
namespace emu {

class Emulator;

class FileService {
 public:
  // The request, the account path it names ("/dev/mp/a", decoded per segment) and the user.
  using Handler = std::function<void(const Request&, const QString& path, Response&)>;

  static FileService& of(Emulator& e);
  static void install(Emulator& e);

  // A POST whose query holds `item`, or a GET whose "mode" is `mode`.
  void addPost(const QString& item, Handler handler) { m_post.insert(item, std::move(handler)); }
  void removePost(const QString& item) { m_post.remove(item); }
  void addGetMode(const QString& mode, Handler handler) { m_get.insert(mode, std::move(handler)); }

  // Shapes the streamed listings (accountchanges.h): raw entries sent after the account's,
  // counted in the totals, and offsets that make the totals lie.
  struct ListingSwitches {
    QList<QByteArray> files;
    QList<QByteArray> folders;
    int fileOffset = 0;
    int folderOffset = 0;
  };
  ListingSwitches listingSwitches;
  // A GET without "mode" names what it reads by its depth below the user: the user record (0),
  // a device (1); a file at any depth answers its element with the revisions. Each module
  // serves its own depth, so modules don't take each other's answers.
  void addPlainGet(int depth, Handler handler) { m_plainGet.insert(depth, std::move(handler)); }
  // A GET on the user's own path with a "search" item; the user record does not take it.
  void setSearch(Handler handler) { m_search = std::move(handler); }
  // Non-zero: every plain GET of an item below the user (a folder, a file) answers this status,
  // as the service does for a locked account (423).
  int plainGetStatus = 0;

  // The segments of a request target after "/mfs", each percent-decoded.
  static QStringList segments(const Request& request);

  // The XML the service answers with for an item at an account path.
  static QByteArray fileXml(Emulator& e, const QString& path);
  static QByteArray folderXml(Emulator& e, const QString& path);
  static QByteArray mountpointXml(Emulator& e, const QString& path);
  static QByteArray deviceXml(Emulator& e, const QString& device);

 private:
  QHash<QString, Handler> m_post;
  QHash<QString, Handler> m_get;
  QHash<int, Handler> m_plainGet;
  Handler m_search;
};

}  // namespace emu
