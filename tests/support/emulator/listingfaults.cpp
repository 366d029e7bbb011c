/*
 * Builds answers that open a listing document and then repeat one record without a closing tag, so
 * a reader that waits for the document's end never gets there.
 */
#include "emulator/listingfaults.h"

namespace emu {
namespace listing {

QByteArray endlessRecord(const QString& mode) {
  if (mode == QLatin1String("list"))
    return QByteArrayLiteral("<folder name=\"again\"><path>/u/Molvo/Sync/again</path></folder>\n");
  const QByteArray file = QByteArrayLiteral(
      "<file><path>/u/Molvo/Sync/again</path><filename>same.txt</filename><cr>1</cr><size>5</size>"
      "<md5>5d41402abc4b2a76b9719d911017c592</md5><created>2020-01-02T03:04:05Z</created>"
      "<modified>2020-01-02T03:04:05Z</modified></file>\n");
  if (mode == QLatin1String("ic"))
    return QByteArrayLiteral("<file name=\"same.txt\" uuid=\"0\"><path>/u/x</path><abspath>/u/x/same.txt</abspath></file>\n");
  return file;
}

Fault endless(const QString& mode) {
  QByteArray prefix = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  if (mode == QLatin1String("list"))
    prefix += "<folder name=\"Sync\" deleted=\"\"><path>/u/Molvo</path>\n";
  else if (mode == QLatin1String("ic"))
    prefix += "<files>\n";
  else
    prefix += "<listing version=\"2\">\n";
  // A few records a chunk: the client reads many of them in each piece.
  QByteArray filler;
  // The filler grows by whole records until it holds at least 16384 bytes, so it ends on a record
  // boundary. Repeated back to back it therefore stays well formed; cutting it to an exact size
  // would split an element at each seam.
  const QByteArray record = endlessRecord(mode);
  while (filler.size() < 16384) filler += record;
  return Fault::endless(200, "text/xml", prefix, filler);
}

}  // namespace listing
}  // namespace emu
