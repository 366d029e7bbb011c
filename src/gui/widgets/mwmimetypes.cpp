/*
 * Maps MIME types to icon resource paths through one table shared by the whole program. The first
 * lookup fills the table; later ones only read it. A miss is traced in the log and answered with a
 * path built from the requested size.
 */
#include "gui/widgets/mwmimetypes.h"

#include "common/mlogger.h"
#include "gui/widgets/guipictures.h"

bool mwMimeTypes::s_filled = false;

// The map is created on first use, so it does not depend on the order in which static objects are
// initialised.
QMap<QString, QString>& mwMimeTypes::table() {
  static QMap<QString, QString> map;
  return map;
}

// Running it again only overwrites the same keys with the same values. It does not set s_filled,
// so after a direct call the first lookup still fills the table once more.
void mwMimeTypes::initMimesMedium() {
  GuiPictures::ensureLoaded();
  const QString base = QStringLiteral(":/restore-ui/mime/");
  const QString empty = base + QStringLiteral("empty.png");
  const QString archive = base + QStringLiteral("utilities_file_archiver.png");
  const QString pdf = base + QStringLiteral("pdf.png");
  const QString document = base + QStringLiteral("document.png");
  const QString spreadsheet = base + QStringLiteral("spreadsheet.png");
  const QString presentation = base + QStringLiteral("presentation.png");
  const QString audio = base + QStringLiteral("audio_x_monkey.png");
  const QString image = base + QStringLiteral("image.png");
  const QString text = base + QStringLiteral("txt.png");
  const QString video = base + QStringLiteral("video.png");
  QMap<QString, QString>& t = table();
  // Types listed with the empty page count as found, so looking them up leaves no trace message.
  t.insert(QStringLiteral("application/xml-dtd"), empty);
  t.insert(QStringLiteral("application/zip"), archive);
  t.insert(QStringLiteral("application/pdf"), pdf);
  t.insert(QStringLiteral("application/msword"), document);
  t.insert(QStringLiteral("application/vnd.ms-excel"), spreadsheet);
  t.insert(QStringLiteral("application/vnd.ms-powerpoint"), presentation);
  t.insert(QStringLiteral("application/x-iwork-keynote-sffkey"), presentation);
  t.insert(QStringLiteral("application/vnd.oasis.opendocument.text"), document);
  t.insert(QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"), spreadsheet);
  t.insert(QStringLiteral("application/vnd.oasis.opendocument.presentation"), presentation);
  t.insert(QStringLiteral("application/rtf"), empty);
  t.insert(QStringLiteral("application/octet-stream"), empty);
  for (const char* type : {"audio/ac3", "audio/mpeg", "audio/vnd.rn-realaudio", "audio/x-ms-wma", "audio/x-aiff"})
    t.insert(QString::fromLatin1(type), audio);
  for (const char* type : {"image/gif", "image/jpeg", "image/png", "image/tif", "image/tiff", "image/vnd.microsoft.icon",
                           "image/x-nikon-nef"})
    t.insert(QString::fromLatin1(type), image);
  for (const char* type : {"application/xhtml+xml", "text/css", "text/html", "text/javascript", "text/plain",
                           "application/json", "text/xml"})
    t.insert(QString::fromLatin1(type), text);
  for (const char* type : {"video/mp4", "video/mpeg", "video/quicktime", "video/x-ms-wmv", "video/x-msvideo"})
    t.insert(QString::fromLatin1(type), video);
}

QString mwMimeTypes::iconForMimetype(QString mime, int size) {
  // The flag is neither atomic nor locked, which is why lookups have to stay on one thread.
  if (!s_filled) {
    initMimesMedium();
    s_filled = true;
  }
  // The size only decides whether the table is consulted: "image/png" gives the same path at 32
  // and at 128. At 48 the table is skipped and the result is :/restore-ui/mime/48/empty.png.
  if ((size == 32 || size == 128) && table().contains(mime)) return table().value(mime);
  static MLogger::Logger log(QStringLiteral("MimeTypes"));
  log.trace(QStringLiteral("Did not find mime icon for %1 %2").arg(mime).arg(size));
  return QStringLiteral(":/restore-ui/mime/%1/empty.png").arg(size);
}
