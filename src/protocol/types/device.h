#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QXmlStreamReader>

#include "protocol/types/mountpoint.h"

namespace Mftp {

// One device registered on the account, with its backup roots.
class Device {
 public:
  Device() = default;
  // Reads a "device" element (same calling rules as the file-tree records).
  explicit Device(QXmlStreamReader& reader);
  // Reads the JSON form written by toJSON(): name, type and sid.
  explicit Device(const QJsonObject& json);

  QJsonObject toJSON() const;
  // Phones and tablets ("ANDROID", "IPHONE", "IPAD") and devices without a type are not
  // counted as desktops.
  bool isDesktopDevice() const;

  QString name;
  QString type;
  QString sid;
  qint64 size = 0;
  QDateTime modified;
  QString user;
  QList<Mountpoint> mountpoints;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::Device)
