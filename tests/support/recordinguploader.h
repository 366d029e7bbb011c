#pragma once

#include <QList>
#include <QMap>
#include <memory>

#include "backup/scan/scanuploader.h"

// Stands in for the upload pipeline: keeps every request, answers none until told to.
class RecordingUploader : public ScanUploader {
  Q_OBJECT
 public:
  using ScanUploader::ScanUploader;

  int start(std::shared_ptr<ScanUpload::Data> data) override;
  void abort(int uploadId) override;
  void aborttag(int tag) override;

  // Answers every open request (in order), the checksum filled in as the engine would.
  void finishAll(const Error& error = Error());
  QStringList startedPaths() const;
  QStringList openPaths() const;
  void clear() { started.clear(); }

  QList<std::shared_ptr<ScanUpload::Request>> started;  // every request ever made
  QMap<int, std::shared_ptr<ScanUpload::Request>> open;
  QList<int> aborted;
  QList<int> abortedTags;

 private:
  int m_next = 1;
};
