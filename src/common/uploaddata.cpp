/*
 * Names upload stages for debug output: toString() uses the enum value as an index into a table
 * that must keep the enum's order, and the stream operator prints its result.
 */
#include "common/uploaddata.h"

QString toString(UploadData::UploadAction action) {
  static const char* const names[] = {"Added",       "Checksumming", "Checksummed", "ChecksumRetry",
                                      "Posting",     "Posted",       "Uploading",   "Uploaded",
                                      "UploadError", "DataChanged"};
  const int v = int(action);
  const char* name = (v >= 0 && v < int(sizeof(names) / sizeof(names[0]))) ? names[v] : "Invalid";
  return QStringLiteral("UploadData::") + QLatin1String(name);
}

QDebug operator<<(QDebug dbg, UploadData::UploadAction action) {
  dbg << toString(action);
  return dbg;
}
