/*
 * Converts a Device from the service's XML, and to and from a small JSON form. The XML loop takes
 * the child elements in any order, passes over unknown tags and stops on the "device" end tag; a
 * field whose text cannot be read keeps its earlier value.
 */
#include "protocol/types/device.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

Device::Device(QXmlStreamReader& reader) {
  QString text;
  while (!reader.atEnd() && !reader.hasError()) {
    if (isEnd(reader, QLatin1String("device"))) {
      break;
    }
    if (reader.isStartElement()) {
      const QStringRef tag = reader.name();
      if (tag == QLatin1String("name")) {
        if (elementText(reader, &text)) name = text;
        continue;
      }
      if (tag == QLatin1String("type")) {
        if (elementText(reader, &text)) type = text;
        continue;
      }
      if (tag == QLatin1String("size")) {
        if (elementText(reader, &text)) size = text.toLongLong();
        continue;
      }
      if (tag == QLatin1String("sid")) {
        if (elementText(reader, &text)) sid = text;
        continue;
      }
      if (tag == QLatin1String("modified")) {
        if (elementText(reader, &text)) modified = serviceTime(text);
        continue;
      }
      if (tag == QLatin1String("user")) {
        if (elementText(reader, &text)) user = text;
        continue;
      }
      if (tag == QLatin1String("mountPoint")) {
        // No continue here: Mountpoint reads from the same reader, and the shared readNext() then
        // moves on from where it stopped.
        mountpoints.append(Mountpoint(reader));
      }
    }
    reader.readNext();
  }
  if (reader.hasError()) {
    reportError("Mftp::Device::Device(QXmlStreamReader &)", reader);
  }
}

// Size, modification time, user and mount points are not in the JSON, so they keep their defaults;
// a missing key gives an empty string.
Device::Device(const QJsonObject& json)
    : name(json.value(QLatin1String("name")).toString()),
      type(json.value(QLatin1String("type")).toString()),
      sid(json.value(QLatin1String("sid")).toString()) {}

QJsonObject Device::toJSON() const {
  QJsonObject json;
  json.insert(QLatin1String("name"), name);
  json.insert(QLatin1String("type"), type);
  json.insert(QLatin1String("sid"), sid);
  return json;
}

bool Device::isDesktopDevice() const {
  if (type.isEmpty()) {
    return false;
  }
  // Other types count as desktops, so a new mobile type must be added here to be left out.
  return type != QLatin1String("ANDROID") && type != QLatin1String("IPHONE") && type != QLatin1String("IPAD");
}

}  // namespace Mftp
