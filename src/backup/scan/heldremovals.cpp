/*
 * Keeps, per backup folder, the removals being held back, the files whose uploads were refused,
 * and whether a question is open or was answered with yes. hold() and uploadEnded() fill this
 * state, answer() settles the question, and forget() clears all of it for one folder.
 */
#include "backup/scan/heldremovals.h"

// Locks are tested first, whatever their type. Errors not listed count as not refused, so
// uploadEnded() treats them like a success and clears the file's mark.
bool HeldRemovals::refusedByService(const Error& error) {
  if (error.is_lock()) return true;
  switch (error.type()) {
    case Error::CapacityError:
    case Error::ConnectionError:
    case Error::Timeout:
    case Error::NetworkDisabled:
    case Error::HostNotFound:
    case Error::SSLError:
    case Error::AuthenticationError:
    case Error::MfsError:
    case Error::NotAvailiable:
    case Error::Incomplete:
    case Error::PartialTransferChecksumFail:
    case Error::FullTransferChecksumFail:
    // The service's own answers without a type of their own (a 500, a 503).
    case Error::UnkownError:
      return true;
    default:
      return false;
  }
}

void HeldRemovals::hold(int mountpoint, std::shared_ptr<Finding> finding, int files) {
  m_held[mountpoint].append({std::move(finding), files});
}

int HeldRemovals::files(int mountpoint) const {
  int n = 0;
  // Sums the counts given to hold(): findings of 3 and 5 files give 8, and an unknown folder gives
  // 0.
  for (const Held& h : m_held.value(mountpoint)) n += h.files;
  return n;
}

void HeldRemovals::uploadEnded(int mountpoint, int fileId, const Error& error) {
  if (error.type() != Error::NoError && refusedByService(error)) {
    m_refused[mountpoint].insert(fileId);
    return;
  }
  auto it = m_refused.find(mountpoint);
  if (it == m_refused.end()) return;
  it->remove(fileId);
  // The last file's mark takes the folder's entry with it, so no empty sets stay behind.
  if (it->isEmpty()) m_refused.erase(it);
}

void HeldRemovals::answer(int mountpoint, bool follow) {
  m_asked.remove(mountpoint);
  // A no only closes the question; the held removals stay until forget().
  if (follow) m_follow.insert(mountpoint);
}

void HeldRemovals::forget(int mountpoint) {
  m_held.remove(mountpoint);
  m_refused.remove(mountpoint);
  m_asked.remove(mountpoint);
  m_follow.remove(mountpoint);
}
