/*
 * Packs one download's fields into a flat JSON object under keys equal to the member names.
 */
#include "protocol/types/downloadfilemetadata.h"

namespace Mftp {

QJsonObject DownloadFileMetadata::toJson() const {
  QJsonObject json;
  json.insert(QLatin1String("uri"), uri);
  json.insert(QLatin1String("localpath"), localpath);
  json.insert(QLatin1String("checksum"), checksum);
  // As a double the size is exact up to 2^53 bytes.
  json.insert(QLatin1String("size"), double(size));
  json.insert(QLatin1String("created"), created);
  json.insert(QLatin1String("modified"), modified);
  json.insert(QLatin1String("revision"), revision);
  return json;
}

}  // namespace Mftp
