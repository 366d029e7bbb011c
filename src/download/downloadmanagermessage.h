#pragma once

#include <QDebug>
#include <QList>

#include "managers/message.h"
#include "protocol/core/filemetadata.h"

// The payload of a Message of type Downloader. For Failure the error of the base carries the
// failure; for Downloaded it is the outcome of every file in files().
//
// Kept inline: the exception manager, a lower layer, reads it without linking this library.
class DownloadManagerMessage : public MessageContent {
 public:
  enum Type {
    Invalid = 0,
    Failure = 1,
    Downloaded = 2,
    MountpointAvailiable = 3,
    MountpointUnavailiable = 4,
  };

  explicit DownloadManagerMessage(Type type = Invalid, const Error& error = Error())
      : MessageContent(error), m_type(type) {}
  explicit DownloadManagerMessage(const Error& error) : MessageContent(error), m_type(Failure) {}
  DownloadManagerMessage(Type type, int mountpoint) : m_type(type), m_mountpoint(mountpoint) {}
  DownloadManagerMessage(const Mftp::FileMetaData& file, const Error& error)
      : MessageContent(error), m_type(Downloaded), m_files{file} {}

  Type type() const { return m_type; }
  int mountpoint() const { return m_mountpoint; }
  QList<Mftp::FileMetaData> files() const { return m_files; }
  // More files of a Downloaded answer, that ended as the first.
  void addFiles(const QList<Mftp::FileMetaData>& more) { m_files += more; }
  bool isValid() const override { return m_type != Invalid; }

  static QString toString(Type type) {
    switch (type) {
      case Failure: return QStringLiteral("Failure");
      case Downloaded: return QStringLiteral("DownloadManagerMessage::Downloaded");
      case MountpointAvailiable: return QStringLiteral("MountpointAvailiable");
      case MountpointUnavailiable: return QStringLiteral("MountpointUnavailiable");
      default: return QStringLiteral("DownloadManagerMessage::Invalid");
    }
  }

 private:
  Type m_type;
  int m_mountpoint = -1;
  QList<Mftp::FileMetaData> m_files;
};

inline QDebug operator<<(QDebug dbg, DownloadManagerMessage::Type type) {
  dbg << DownloadManagerMessage::toString(type);
  return dbg;
}
