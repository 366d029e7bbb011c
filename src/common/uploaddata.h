#pragma once

#include <QDebug>
#include <QMetaType>
#include <QString>

// One upload as the upload list shows it.
struct UploadData {
  // The stages an upload passes through, as the upload engine reports them.
  enum UploadAction {
    Added = 0,
    Checksumming = 1,
    Checksummed = 2,
    ChecksumRetry = 3,
    Posting = 4,
    Posted = 5,
    Uploading = 6,
    Uploaded = 7,
    UploadError = 8,
    DataChanged = 9,
  };

  QString path;
  QString filename;
  qint64 size = 0;
  qint64 sent = 0;
  int id = 0;
};

// "UploadData::Added" .. "UploadData::DataChanged"; "UploadData::Invalid" for anything else.
QString toString(UploadData::UploadAction action);
QDebug operator<<(QDebug dbg, UploadData::UploadAction action);

Q_DECLARE_METATYPE(UploadData)
Q_DECLARE_METATYPE(UploadData::UploadAction)
