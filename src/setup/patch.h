#pragma once

#include <QObject>
#include <QThread>
#include <memory>

#include "common/error.h"
#include "setup/patcher.h"

// Decides at start-up whether the legacy database is to be migrated, runs the migration on a
// thread of its own and records when it is done. finished always arrives after start() has
// returned.
class Patch : public QObject {
  Q_OBJECT

 public:
  Patch();
  // Waits for a migration that still runs: its thread must not be destroyed under it.
  ~Patch() override;

  void start();
  bool isRunning() const { return m_thread.isRunning(); }

 signals:
  void finished(Error error);

 private slots:
  void patch_finished(Patcher::PatchStats stats, Error err);
  void patch_progress(int done, int total, QString current);

 private:
  void finish(const Error& err);

  std::shared_ptr<Patcher> m_patcher;
  QThread m_thread;
};
