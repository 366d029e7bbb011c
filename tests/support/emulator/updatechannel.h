#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The software host's update channel and the files it offers, asked without a token, on every
// role:
//   GET /update/{brand}/{channel}   the channel's XML: <version>, and for "pc", "mac" and "linux"
//                                   a "bin" and a "script" entry with <url>, <size>, <md5>, <name>; the
//                                   header "x-forceupdate" carries `forceUpdate` when it is set
//   GET /update-files/{name}        the content of the listed entry of that name (404 otherwise)
// The size and MD5 in the answer are those of the served content unless a test announces others.
// Switches shape the answer of one file (by name): wrong bytes, a short body, a stall, 404, or a
// redirect to another host; an entry's url and name are written as given, so a test can list
// "@other.example/x" or "../x". The state is per emulator: `emu::UpdateChannel::of(emulator)`.
namespace emu {

class Emulator;
class ResponseStream;

class UpdateChannel {
 public:
  struct Entry {
    Entry() = default;
    Entry(const QString& name, const QByteArray& content) : name(name), content(content) {}

    QString name;
    QByteArray content;
    // What the answer says; empty url: "/update-files/<name>", no size and empty md5: the content's.
    QString url;
    std::optional<qint64> size;
    QString md5;
    bool listed = true;

    QString announcedUrl() const;
    qint64 announcedSize() const;
    QString announcedMd5() const;
  };

  enum class FileFault {
    None,
    WrongBytes,    // the same length, one byte changed
    ShortBody,     // a complete answer with only the first half of the content
    Stall,         // the head and a few bytes, then nothing more; the connection stays open
    NotFound,      // 404
    RedirectAway,  // 302 to `redirectTo` followed by the file's path
  };

  static UpdateChannel& of(Emulator& e);
  static void install(Emulator& e);

  // The client's own version: by default nothing newer is offered.
  QString version = QStringLiteral("3.2.104.1160");
  QString forceUpdate;  // the "x-forceupdate" value; empty: no such header
  bool silent = false;  // the channel request is read and never answered
  Entry pcBin{QStringLiteral("client.exe"), QByteArray("MZ windows client\n")};
  Entry pcScript{QStringLiteral("client.bat"), QByteArray("@echo off\r\n")};
  Entry macBin{QStringLiteral("client.pkg"), QByteArray("mac client package\n")};
  Entry macScript{QStringLiteral("update-mac.sh"), QByteArray("#!/bin/sh\n# the mac installer\nexit 0\n")};
  Entry linuxBin{QStringLiteral("client.tar.gz"), QByteArray("linux client package\n")};
  Entry linuxScript{QStringLiteral("update.sh"), QByteArray("#!/bin/sh\nexit 0\n")};

  QMap<QString, FileFault> faults;  // by file name
  QString redirectTo = QStringLiteral("https://other.example");

  // "{brand}/{channel}" of every channel request, in order.
  QStringList asked;
  // Answers kept open by a stall.
  QList<std::shared_ptr<ResponseStream>> held;

  // Every entry, pc first, then mac, then linux.
  QList<Entry*> entries();
  // The entry served at that name, or null.
  const Entry* served(const QString& name) const;
};

}  // namespace emu
