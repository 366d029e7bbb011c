#pragma once

#include <QObject>

#include "common/error.h"

// Brings the databases of an earlier client generation up to date at start-up. No such
// generation exists for this client: the runner marks the patches applied (after a finished
// set-up) and reports success at once.
class Patch : public QObject {
  Q_OBJECT

 public:
  Patch();

  // finished is always sent after start() has returned.
  void start();

 signals:
  void finished(Error error);
};
