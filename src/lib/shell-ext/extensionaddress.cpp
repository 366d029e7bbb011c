/*
 * Picks the folder for the extension's address, has it made private and builds the address in it.
 */
#include "lib/shell-ext/extensionaddress.h"

#include <QDir>

#include "platform/privatefolder.h"

namespace shellext {

Filesocket::Address extensionAddress(const QString& applicationName) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A runtime folder that is set but does not exist counts as unset.
  const QString folder = !runtime.isEmpty() && QDir(runtime).exists() ? runtime + QLatin1Char('/') + applicationName
                                                                      : Platform::privateTempFolder(applicationName);
  Platform::makePrivateFolder(folder);
  return Filesocket::Address(folder, QStringLiteral("extension"));
}

}  // namespace shellext
