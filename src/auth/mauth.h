#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "auth/manager.h"
#include "auth/mauthconfig.h"

// Life cycle of the token module: one authentication thread and one manager per process.
namespace mauth {

std::shared_ptr<manager> initialize(manager::load_func load, manager::store_func store,
                                    credentials_func credentials, mauthconfig cfg,
                                    manager::migration_check_func migration_check);
void start();
// Stops the manager's timers and network worker in its own thread, then ends the thread,
// waiting at most the given time. Nothing of the module runs after a completed shutdown.
void shutdown(int wait_ms = 5000);
void setUsername(QString name);

// The module's manager; null before initialize.
std::shared_ptr<manager> instance();

}  // namespace mauth
