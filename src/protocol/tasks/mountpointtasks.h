#pragma once

#include "protocol/core/networkrequest.h"
#include "protocol/types/device.h"
#include "protocol/types/mountpoint.h"

namespace Mftp {

// The request path of the tree operations: "/" + user + the rest, every name percent-encoded as
// one segment so that no "/" or ".." in a name can address another item.
QString treePath(const QString& user, const QString& encodedRest);

// Remembers that a task's request went out, so that a second start() sends nothing. The refusal
// is only returned: recording it would turn the first request's outcome into a failure.
class SentMark {
 protected:
  bool alreadySent() const { return m_sent; }
  bool m_sent = false;
};

// Registers this computer as a device of the signed-in user and reads the device back.
class CreateDeviceTask : public NetworkRequest, protected SentMark {
  Q_OBJECT

 public:
  CreateDeviceTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override;
  Error start() override;
  Device device() const { return m_device; }
  // "cid=..&type=..&display_name=..", each value form-encoded.
  QByteArray formBody() const;

 protected:
  void parseData(QByteArray body) override;

 private:
  Device m_device;
};

class DeleteDeviceTask : public NetworkRequest, protected SentMark {
  Q_OBJECT

 public:
  DeleteDeviceTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override;
  Error start() override;

 protected:
  void parseData(QByteArray) override {}
};

// The base of the four mountpoint requests: "/user/device/mountpoint" with one query item.
class MountpointRequest : public NetworkRequest, protected SentMark {
  Q_OBJECT

 public:
  Mountpoint mountpoint() const { return m_mountpoint; }

 protected:
  MountpointRequest(ServerPath root, MNetworkAccessManager* manager, QObject* parent, QString item);
  Error sendRequest();
  QString label(const char* text) const;
  void readMountpoint(const QByteArray& body);

  Mountpoint m_mountpoint;

 private:
  QString m_item;
};

// Creates a mountpoint; Incomplete "...Needs restore" when the service holds it as deleted.
class CreateMountpointTask : public MountpointRequest {
  Q_OBJECT

 public:
  CreateMountpointTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return label("Creating mountpoint /%1/%2/%3"); }
  Error start() override { return sendRequest(); }

 protected:
  void parseData(QByteArray body) override;
};

class RestoreMountpointTask : public MountpointRequest {
  Q_OBJECT

 public:
  RestoreMountpointTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return label("Restoring mountpoint /%1/%2/%3"); }
  Error start() override { return sendRequest(); }

 protected:
  void parseData(QByteArray body) override;
};

// Deletes a mountpoint (the service keeps it marked deleted). A mountpoint the service does not
// know counts as deleted.
class DeleteMountpointTask : public MountpointRequest {
  Q_OBJECT

 public:
  DeleteMountpointTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return label("Deleting mountpoint /%1/%2/%3"); }
  Error start() override { return sendRequest(); }

 protected:
  void parseData(QByteArray body) override;
  void processError() override;
};

// Removes a mountpoint for good; the answer is the device, which must no longer list it.
class RemoveMountpointTask : public MountpointRequest {
  Q_OBJECT

 public:
  RemoveMountpointTask(ServerPath root, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return label("Removing mountpoint /%1/%2/%3"); }
  Error start() override { return sendRequest(); }

 protected:
  void parseData(QByteArray body) override;
};

}  // namespace Mftp
