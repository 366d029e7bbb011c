/*
 * Answers at once without running anything: isMacOS stays false and output stays empty.
 */
#include "platform/productversion.h"

namespace Platform {

ProductVersionOutput productVersionOutput(ProgramRun&, int) {
  ProductVersionOutput out;
  out.errorText = QStringLiteral("not macOS");
  return out;
}

}  // namespace Platform
