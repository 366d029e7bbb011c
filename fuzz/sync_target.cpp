// One libFuzzer target; MOLVO_FUZZ_HARNESS names the function of sync_harness.h it runs.
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include "sync_harness.h"

namespace {
void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler(&discardMessages);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), int(size));
  if (!MolvoFuzz::MOLVO_FUZZ_HARNESS(input)) abort();
  return 0;
}
