// One libFuzzer target: MOLVO_FUZZ_HEADER names the harness header, MOLVO_FUZZ_HARNESS the
// function of it that the target runs (see fuzz/CMakeLists.txt).
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include MOLVO_FUZZ_HEADER

namespace {

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The readers write a debug line on every reader error; the fuzzer makes millions.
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
