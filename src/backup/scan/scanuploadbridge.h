#pragma once

#include <memory>

#include "backup/scan/scanuploader.h"

namespace mupl {
class uploadstub;
class uploadrequest;
}  // namespace mupl

// The scanner's uploads through the process's upload engine. The engine's handle is made on the
// first start, so its answers arrive in the thread that scans (the worker's), whatever thread
// made this object. Nothing of a description is kept here while its upload waits: the engine's
// queue holds the request (its body on disk) and every answer is described from it, so a first
// scan handing on a whole tree costs the engine's id per file, not a copy of each description.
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
};
