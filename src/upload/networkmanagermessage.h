#pragma once

#include "managers/message.h"

// The payload of a Message of type NetworkManager. For NetworkError the error of the base
// carries the failure of the server action.
//
// Kept inline: the exception manager, a lower layer, reads it without linking this library.
class NetworkManagerMessage : public MessageContent {
 public:
  enum Type {
    NetworkMountpointCreated = 0,
    NetworkMountpointDeleted = 1,
    Removed = 2,
    Renamed = 3,
    Created = 4,
    NetworkError = 5,
    ModeList = 6,
    GotShares = 7,
    Cphash = 8,
    IncompleteCheck = 9,
    ClearShare = 10,
    CreateShare = 11,
    NetworkMountpointAvailable = 12,
    NetworkMountpointUnavailable = 13,
    GotMaintanenceTasks = 14,
    GotReuploadList = 15,
    GotBackupConfirmList = 16,
  };

  explicit NetworkManagerMessage(Type type, const Error& error = Error())
      : MessageContent(error), m_type(type) {}
  // A result about one backup folder (created, deleted, started, stopped).
  NetworkManagerMessage(Type type, int mountpointId, const Error& error = Error())
      : MessageContent(error), mountpointId(mountpointId), m_type(type) {}

  Type type() const { return m_type; }
  bool isValid() const override {
    return m_type >= NetworkMountpointCreated && m_type <= GotBackupConfirmList;
  }

  // The backup folder the result is about; -1 for none.
  int mountpointId = -1;

 private:
  Type m_type;
};
