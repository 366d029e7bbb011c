#pragma once

#include <QMetaType>
#include <QString>

// A number of files with their total size: the payload of progress and completion signals.
class Count {
 public:
  Count() = default;
  Count(qint32 files, qint64 bytes) : files(files), bytes(bytes) {}

  // For the user: "1 file ( 2.00 KB )", translated.
  QString tr() const;
  // For logs: "3 files 2.00 KB".
  QString toString() const;

  // Files are subtracted as they are; a byte total never goes below zero.
  Count operator-(const Count& other) const;

  qint32 files = 0;
  qint64 bytes = 0;
};

Q_DECLARE_METATYPE(Count)
