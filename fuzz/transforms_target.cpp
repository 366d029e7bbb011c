// libFuzzer target for the name-fix rules (transforms_harness.h).
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include "transforms_harness.h"

namespace {
void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler(&discardMessages);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // libFuzzer learns of a broken rule through abort(): it treats that as a crash and keeps the
  // input that caused it, so the case can be replayed.
  if (!MolvoFuzz::transformFixes(QByteArray(reinterpret_cast<const char*>(data), int(size)))) abort();
  return 0;
}
