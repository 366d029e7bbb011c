/*
 * Hands out one process-wide MolvoBrand as the WhiteLabel profile and supplies the warning colours
 * for a brand that does not override them. It also builds the executable's icon location and turns
 * a StartupMode into text for display.
 */
#include "settings/whitelabel.h"

#include <QCoreApplication>

#include "settings/molvobrand.h"

WhiteLabel* WhiteLabel::Get() {
  // A function-local static is made once, also when first calls race.
  static MolvoBrand* const profile = new MolvoBrand;
  return profile;
}

QString WhiteLabel::warningWidgetButtonColor() const { return QStringLiteral("5F52BD"); }
QString WhiteLabel::warningWidgetTitleColor() const { return QStringLiteral("5F52BD"); }
QString WhiteLabel::warningWidgetTextColor() const { return QStringLiteral("45434c"); }
QString WhiteLabel::warningWidgetButtonTextColor() const { return QStringLiteral("ffffff"); }

QString WhiteLabel::applicationIcon() const {
  QString path = QCoreApplication::applicationFilePath();
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  // The form is the Windows icon location, file then index, so ",0" names the first icon.
  return path + QStringLiteral(",0");
}

QString toString(StartupMode mode) {
  switch (mode) {
    case StartupMode::Connecting:
      return QStringLiteral("Connecting");
    case StartupMode::Maintenance:
      return QStringLiteral("Maintenance");
    case StartupMode::Confirm:
      return QStringLiteral("Confirm");
    case StartupMode::Paused:
      return QStringLiteral("Paused");
    case StartupMode::Done:
      return QStringLiteral("Done");
    default:
      // A value with no name above still gives readable text that carries its number.
      return QStringLiteral("Invalid startupmode : %1").arg(static_cast<int>(mode));
  }
}
