// One libFuzzer target; MOLVO_FUZZ_HARNESS names the function of protocol_harness.h it runs.
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#ifdef MOLVO_FUZZ_BACKUP
#include "backup_harness.h"
#else
#include "protocol_harness.h"
#endif

namespace {

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The record readers write a debug line on every reader error; the fuzzer makes millions.
  qInstallMessageHandler(&discardMessages);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), int(size));
  if (!MolvoFuzz::MOLVO_FUZZ_HARNESS(input)) {
    abort();
  }
  return 0;
}
