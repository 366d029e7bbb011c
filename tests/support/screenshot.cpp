/*
 * Chooses and creates the folder for a test program's pictures, and writes a widget's current look
 * there as PNG, giving up with a warning and an empty name at the first step that fails.
 */
#include "screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

namespace MolvoTest {

QString artefactsFolder() {
  QString dir = qEnvironmentVariable("MOLVO_TEST_ARTEFACTS");
  if (dir.isEmpty())
    dir = QDir::currentPath() + QStringLiteral("/test-artefacts/gui/") +
          QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  QDir().mkpath(dir);
  return dir;
}

QString saveScreenshot(QWidget* widget, const QString& name) {
  if (!widget) {
    qWarning("saveScreenshot: no widget for %s", qPrintable(name));
    return QString();
  }
  QCoreApplication::processEvents();
  const QPixmap picture = widget->grab();
  if (picture.isNull()) {
    qWarning("saveScreenshot: %s drew nothing", qPrintable(name));
    return QString();
  }
  // Rounded to a whole number for the name: a ratio of 2 gives "@2x", while 1.25 counts as 1 and
  // adds nothing.
  const int scale = qRound(picture.devicePixelRatio());
  const QString file = artefactsFolder() + QLatin1Char('/') + name +
                       (scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString()) + QStringLiteral(".png");
  if (!picture.save(file, "PNG")) {
    qWarning("saveScreenshot: could not write %s", qPrintable(file));
    return QString();
  }
  return file;
}

}  // namespace MolvoTest
