/*
 * Holds the client's run-time state behind static calls that work on one registered object.
 * Setters change the state under mMutex; bit changes and account stores are announced by queued
 * signals, while the folder count is emitted directly once the lock is released. mMutex is not
 * recursive, so nothing that runs under it may call a static query or setter here. The pause flag
 * comes from the settings: it is read once at construction and then follows pausedChanged.
 */
#include "server/applicationstate.h"

#include <QMetaObject>

#include "common/mlogger.h"
#include "common/util.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"

namespace Molvo {

namespace {
MLogger::Logger applicationstateLog() { return MLogger::logger(QStringLiteral("MApp")); }

// Reports whether the word changed, which decides if a signal is due. Switching 0x200 on in 0x80
// gives 0x280 and true; doing it again gives false and leaves the word alone.
bool updateBit(unsigned long long& word, unsigned long long bit, bool on) {
  const bool set = (word & bit) != 0;
  if (set == on) return false;
  if (on) {
    word |= bit;
  } else {
    word &= ~bit;
  }
  return true;
}
}  // namespace

bool p_WasStateUpdated(unsigned long long& word, unsigned long long bit, bool on) {
  return updateBit(word, bit, on);
}

bool p_WasErrorUpdated(unsigned long long& word, unsigned long long bit, bool on) {
  return updateBit(word, bit, on);
}

bool p_WasCountUpdated(Molvo::Direction& d, const long long* first, const long long* second) {
  if (d.first == *first && d.second == *second) return false;
  d.first = *first;
  d.second = *second;
  return true;
}

ApplicationState* ApplicationState::mInstance = nullptr;
std::mutex ApplicationState::mMutex;

ApplicationState::ApplicationState(QObject* parent) : QObject(parent) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mInstance) {
      applicationstateLog().error(QStringLiteral("Already initialized"));
      // Leaves before the connections below, so an ignored object does not react to the settings
      // either.
      return;
    }
    mInstance = this;
  }
  // The registered names must match the type names used in queued calls and in Q_ARG, as in
  // AddTrayMessage.
  qRegisterMetaType<Molvo::AccountInfo>("Molvo::AccountInfo");
  qRegisterMetaType<Molvo::TrayMessage>("Molvo::TrayMessage");
  // The settings are read outside the state lock: the store has a lock of its own.
  const bool paused = MWSettings::instance()->paused();
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // Sets the starting value without posting ApplicationPaused; whoever needs it at start asks
    // isPaused().
    updateBit(m_state, Paused, paused);
  }
  connect(MWSettings::instance(), &MWSettings::setupComplete, this, &ApplicationState::_SetupCompleted);
  connect(MWSettings::instance(), &MWSettings::pausedChanged, this, &ApplicationState::setPaused);
}

ApplicationState::~ApplicationState() {
  std::lock_guard<std::mutex> lock(mMutex);
  // Destroying an ignored second object must not unregister the real one.
  if (mInstance == this) mInstance = nullptr;
}

ApplicationState* ApplicationState::instance() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mInstance;
}

ApplicationState* ApplicationState::create() {
  if (ApplicationState* state = instance()) return state;
  // The constructor stores the object in mInstance itself, so the result is fetched through
  // instance().
  new ApplicationState(nullptr);
  return instance();
}

void ApplicationState::shutdown() {
  // instance() has released the lock again before the delete; the destructor takes the same mutex
  // and would otherwise deadlock.
  ApplicationState* state = instance();
  delete state;
}

// Always queued, even from the object's own thread: callers hold mMutex, and a receiver run at
// once that asked for any state would deadlock.
void ApplicationState::post(void (ApplicationState::*signal)()) {
  QMetaObject::invokeMethod(
      this, [this, signal] { emit(this->*signal)(); }, Qt::QueuedConnection);
}

bool ApplicationState::isSetupComplete() { return MWSettings::instance()->hasSetupCompleted(); }

// Body of a query: the result is copied while the lock is held, so callers never hold a reference
// into the shared state. The second argument is the answer when there is no object.
#define MOLVO_STATE_QUERY(expr, none)             \
  std::lock_guard<std::mutex> lock(mMutex);      \
  if (!mInstance) return none;                   \
  const ApplicationState& s = *mInstance;        \
  return expr;

bool ApplicationState::isConnected() { MOLVO_STATE_QUERY((s.m_state & Connected) != 0, false) }
bool ApplicationState::isPaused() { MOLVO_STATE_QUERY((s.m_state & Paused) != 0, false) }
bool ApplicationState::isSynching() { MOLVO_STATE_QUERY((s.m_state & Synching) != 0, false) }
bool ApplicationState::isScanning() { MOLVO_STATE_QUERY((s.m_state & Scanning) != 0, false) }
bool ApplicationState::isAccountLocked() { MOLVO_STATE_QUERY((s.m_state & Locked) != 0, false) }
// Read from the stored account record, whereas isAccountLocked() reads the bit set by
// setAccountLocked(); the two change independently.
bool ApplicationState::isWriteLocked() { MOLVO_STATE_QUERY(s.m_accountInfo.writeLocked(), false) }
bool ApplicationState::hasCapacityError() { MOLVO_STATE_QUERY((s.m_error & CapacityError) != 0, false) }
AccountInfo ApplicationState::accountInfo() { MOLVO_STATE_QUERY(s.m_accountInfo, AccountInfo()) }
Error ApplicationState::lockError() { MOLVO_STATE_QUERY(s.m_accountInfo.lockError(), Error()) }
int ApplicationState::LastHttpError() { MOLVO_STATE_QUERY(s.m_accountInfo.lastHttpError(), 0) }
// The -1 tells a missing state object from a count of 0.
int ApplicationState::mountpointCount() { MOLVO_STATE_QUERY(s.m_mountpointCount, -1) }

#undef MOLVO_STATE_QUERY

// The result says whether a state object exists, not whether the bit changed: setting a bit to the
// value it already has returns true and posts nothing.
bool ApplicationState::setBit(unsigned long long bit, bool on, void (ApplicationState::*onSignal)(),
                              void (ApplicationState::*offSignal)()) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (!mInstance) return false;
  // Posting under the lock keeps the announcements in the order of the changes.
  if (p_WasStateUpdated(mInstance->m_state, bit, on)) mInstance->post(on ? onSignal : offSignal);
  return true;
}

bool ApplicationState::setConnected(bool connected) {
  return setBit(Connected, connected, &ApplicationState::NetConnected, &ApplicationState::NetDisconnected);
}

bool ApplicationState::setSynching(bool synching) {
  return setBit(Synching, synching, &ApplicationState::StartedSynching, &ApplicationState::StoppedSynching);
}

bool ApplicationState::setScanning(bool scanning) {
  return setBit(Scanning, scanning, &ApplicationState::StartedScanning, &ApplicationState::StoppedScanning);
}

bool ApplicationState::setAccountLocked(bool locked) {
  return setBit(Locked, locked, &ApplicationState::AccountLocked, &ApplicationState::AccountUnlocked);
}

void ApplicationState::setPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mInstance != this) return;
  if (!p_WasStateUpdated(m_state, Paused, paused)) return;
  // A paused client does not count as connected; resuming leaves reconnecting to the push
  // channel, which sets the bit again once it really is connected.
  if (paused && p_WasStateUpdated(m_state, Connected, false)) post(&ApplicationState::NetDisconnected);
  post(paused ? &ApplicationState::ApplicationPaused : &ApplicationState::ApplicationResumed);
}

bool ApplicationState::setAccountInfo(Molvo::AccountInfo info) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (!mInstance) return false;
  ApplicationState* state = mInstance;
  // Replaces everything, including the login flag and the device name, so a caller that changes
  // one field has to start from accountInfo().
  state->m_accountInfo = info;
  QMetaObject::invokeMethod(
      state, [state, info] { emit state->AccountInfoChanged(info); }, Qt::QueuedConnection);
  return true;
}

void ApplicationState::setMountpointCount(int count) {
  ApplicationState* state = nullptr;
  {
    // The lock ends with this block because the emit below may run receivers at once in the
    // calling thread, and they may query the state.
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mInstance || mInstance->m_mountpointCount == count) return;
    mInstance->m_mountpointCount = count;
    state = mInstance;
  }
  emit state->MountpointCountChanged(count);
}

void ApplicationState::AddTrayMessage(Molvo::TrayMessage message) {
  if (message.kind() == TrayMessage::CompletedTransfer && !MWSettings::instance()->notifyOnCompletedTransfer()) {
    applicationstateLog().trace(QStringLiteral("Not showing %1 - %2").arg(message.title(), message.text()));
    return;
  }
  applicationstateLog().info(QStringLiteral("Notification %1 - %2").arg(message.title(), message.text()));
  if (ApplicationState* state = instance()) {
    // Called by name, so the string must stay equal to the signal's name. In the object's own
    // thread the receivers may run before this returns.
    QMetaObject::invokeMethod(state, "NewTrayMessage", Qt::AutoConnection, Q_ARG(Molvo::TrayMessage, message));
  }
}

QString ApplicationState::getCapacityString(QString user) {
  AccountInfo info;
  bool paused = false;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mInstance) return QString();
    // Both values are copied under one lock, so the line describes a single moment.
    info = mInstance->m_accountInfo;
    paused = (mInstance->m_state & Paused) != 0;
  }
  // The settings store is read after the state lock is released: the two are never nested.
  if (user.isEmpty()) user = MWSettings::instance()->uname();
  if (!info.loggedIn() || info.lastHttpError() != 0) {
    return paused ? QObject::tr("Paused") : QObject::tr("Connecting to server...");
  }
  const QString usage = Util::SizeCalc(info.usage());
  // A write-locked account shows neither its capacity nor the pause. Both values go into one arg()
  // call, so a "%2" inside a user name stays plain text.
  if (info.writeLocked()) return QObject::tr("Account: %1 | %2 used (account locked)").arg(user, usage);
  // The pause is said after the account, which keeps its quota.
  const QString account = info.capacity() == -1
                              ? QObject::tr("Account: %1 | %2 used").arg(user, usage)
                              : QObject::tr("Account: %1 | %2 of %3 used").arg(user, usage, Util::SizeCalc(info.capacity()));
  return paused ? QObject::tr("%1 | Paused").arg(account) : account;
}

void ApplicationState::DeviceNameChanged(QString devicename) {
  // Only the name is new; both ids are written back as they were read.
  const Molvo::Config config = Molvo::Config::Get();
  Molvo::Config::UpdateDeviceinfo(config.ClientID(), config.ServerID(), devicename);
}

void ApplicationState::_SetupCompleted() { emit SetupCompleted(); }

}  // namespace Molvo
