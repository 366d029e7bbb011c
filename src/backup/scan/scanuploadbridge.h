#pragma once

#include <QHash>
#include <QSet>
#include <memory>

#include "backup/scan/scanuploader.h"

namespace mupl {
class uploadstub;
class uploadrequest;
}  // namespace mupl

// The scanner's uploads through the process's upload engine. The engine's handle is made on the
// first start, so its answers arrive in the thread that scans (the worker's), whatever thread
// made this object.
class ScanUploadBridge : public ScanUploader {
  Q_OBJECT
 public:
  using ScanUploader::ScanUploader;
  ~ScanUploadBridge() override;

  int start(std::shared_ptr<ScanUpload::Data> data) override;
  void abort(int uploadId) override;
  void aborttag(int tag) override;

 private:
  void ended(const std::shared_ptr<mupl::uploadrequest>& request, const Error& error);

  std::shared_ptr<mupl::uploadstub> m_stub;
  // What the scanner handed in, by upload id: its answer carries the scanner's own description.
  QHash<int, std::shared_ptr<ScanUpload::Data>> m_pending;
  // Answers that came before start() returned.
  QSet<int> m_answered;
};
