#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The compiled-in icon of a file's MIME type as the service reports it, at 32 (list icons) or
// 128 (the detail dialog's large icon); a type not in the table, or another size, gets the
// empty page of that size. Types are compared exactly. GUI thread.
class mwMimeTypes : public QObject {
  Q_OBJECT

 public:
  static QString iconForMimetype(QString mime, int size);
  static void initMimesMedium();

 private:
  mwMimeTypes() = default;
  static QMap<QString, QString>& table();
  static bool s_filled;
};
