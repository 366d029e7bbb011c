#include "setup/patch.h"

#include <QPointer>
#include <QTimer>

#include "settings/mwsettings.h"

Patch::Patch() { qRegisterMetaType<Error>("Error"); }

void Patch::start() {
  MWSettings* settings = MWSettings::instance();
  if (settings->hasSetupCompleted()) {
    settings->setPatchApplied(true);
    settings->setPatchPatchApplied(true);
  }
  QPointer<Patch> self(this);
  QTimer::singleShot(0, this, [self]() {
    if (self) emit self->finished(Error());
  });
}
