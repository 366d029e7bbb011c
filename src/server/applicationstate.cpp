#include "server/applicationstate.h"

#include <QMetaObject>

namespace Molvo {

namespace {
std::mutex g_instanceLock;
ApplicationState* g_instance = nullptr;
}  // namespace

ApplicationState* ApplicationState::create() {
  std::lock_guard<std::mutex> lock(g_instanceLock);
  if (!g_instance) {
    qRegisterMetaType<Molvo::AccountInfo>("Molvo::AccountInfo");
    g_instance = new ApplicationState;
  }
  return g_instance;
}

ApplicationState* ApplicationState::get() {
  std::lock_guard<std::mutex> lock(g_instanceLock);
  return g_instance;
}

void ApplicationState::shutdown() {
  ApplicationState* state = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_instanceLock);
    std::swap(state, g_instance);
  }
  delete state;
}

void ApplicationState::setAccountLocked(bool locked) {
  ApplicationState* state = get();
  if (!state) return;
  {
    std::lock_guard<std::mutex> lock(state->m_lock);
    if (state->m_accountLocked == locked) return;
    state->m_accountLocked = locked;
  }
  if (locked) {
    emit state->AccountLocked();
  } else {
    emit state->AccountUnlocked();
  }
}

bool ApplicationState::accountLocked() {
  ApplicationState* state = get();
  if (!state) return false;
  std::lock_guard<std::mutex> lock(state->m_lock);
  return state->m_accountLocked;
}

AccountInfo ApplicationState::accountInfo() {
  ApplicationState* state = get();
  if (!state) return AccountInfo();
  std::lock_guard<std::mutex> lock(state->m_lock);
  return state->m_accountInfo;
}

bool ApplicationState::setAccountInfo(Molvo::AccountInfo info) {
  ApplicationState* state = get();
  if (!state) return false;
  {
    std::lock_guard<std::mutex> lock(state->m_lock);
    state->m_accountInfo = info;
  }
  QMetaObject::invokeMethod(
      state, [state, info] { emit state->AccountInfoChanged(info); }, Qt::QueuedConnection);
  return true;
}

}  // namespace Molvo
