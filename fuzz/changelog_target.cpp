// The libFuzzer target of the download jobs' change-log reader (see changelog_harness.h).
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include "changelog_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!MolvoFuzz::changeLog(QByteArray(reinterpret_cast<const char*>(data), int(size)))) abort();
  return 0;
}
