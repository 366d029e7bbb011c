#pragma once

#include "managers/message.h"

// The payload of a Message of type Downloader. For Failure the error of the base carries the
// failure of the download.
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
  // The start or stop of a backup folder acknowledged.
  DownloadManagerMessage(Type type, int mountpoint) : m_type(type), m_mountpoint(mountpoint) {}

  Type type() const { return m_type; }
  // The backup folder the message refers to; -1 for none.
  int mountpoint() const { return m_mountpoint; }
  bool isValid() const override { return m_type != Invalid; }

 private:
  Type m_type;
  int m_mountpoint = -1;
};
