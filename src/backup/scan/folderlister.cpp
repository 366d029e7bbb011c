#include "backup/scan/folderlister.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <unistd.h>

#include <QFile>
#include <algorithm>

#include "common/textname.h"

namespace {
// Folders queued before the idle lister is woken.
constexpr size_t kWakeBatch = 3;
}  // namespace

FolderLister::~FolderLister() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_stop = true;
    m_todo.clear();
  }
  m_work.notify_all();
  m_done.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void FolderLister::prefetch(const QString& folderPath) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_stop || m_results.contains(folderPath)) return;
    m_results.insert(folderPath, Result());
    m_todo.push_back(folderPath);
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    wake = m_listerWaits && m_todo.size() >= kWakeBatch;
  }
  if (wake) m_work.notify_one();
}

bool FolderLister::take(const QString& folderPath, Entries* out) {
  {
    std::unique_lock<std::mutex> lock(m_lock);
    auto it = m_results.find(folderPath);
    if (it != m_results.end()) {
      auto queued = std::find(m_todo.begin(), m_todo.end(), folderPath);
      if (queued != m_todo.end()) {
        // Not begun: read it here rather than wait behind the folders before it.
        m_todo.erase(queued);
        m_results.erase(it);
      } else {
        ++m_takersWaiting;
        m_done.wait(lock, [&] {
          const auto f = m_results.constFind(folderPath);
          return f == m_results.cend() || f->done;
        });
        --m_takersWaiting;
        it = m_results.find(folderPath);
        const bool ok = it->ok;
        *out = std::move(it->entries);
        m_results.erase(it);
        return ok;
      }
    }
  }
  return readChecked(folderPath, out);
}

bool FolderLister::readChecked(const QString& folderPath, Entries* out) {
  Seen expected;
  bool known = false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_seen.find(folderPath);
    if (it != m_seen.end()) {
      expected = *it;
      known = true;
      m_seen.erase(it);
    }
  }
  const bool ok = read(folderPath, m_includeHidden, out, known ? &expected : nullptr);
  if (ok) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const Entry& e : *out)
      if (e.dir) m_seen.insert(e.path, Seen{e.device, e.inode});
  }
  return ok;
}

void FolderLister::run() {
  std::unique_lock<std::mutex> lock(m_lock);
  for (;;) {
    if (!m_stop && m_todo.empty()) {
      m_listerWaits = true;
      m_work.wait(lock, [this] { return m_stop || m_todo.size() >= kWakeBatch; });
      m_listerWaits = false;
    }
    if (m_stop) return;
    const QString path = m_todo.front();
    m_todo.pop_front();
    lock.unlock();
    Entries entries;
    const bool ok = readChecked(path, &entries);
    lock.lock();
    auto it = m_results.find(path);
    if (it != m_results.end()) {
      it->done = true;
      it->ok = ok;
      it->entries = std::move(entries);
    }
    if (m_takersWaiting > 0) m_done.notify_all();
  }
}

bool FolderLister::read(const QString& folderPath, bool includeHidden, Entries* out, const Seen* expected) {
  out->clear();
  // One statx per entry, relative to the open folder: the listing is the scan's main cost,
  // and entries are never followed, so the folder's own canonical path is theirs too.
  const QByteArray encoded = QFile::encodeName(folderPath);
  const int opened = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (opened < 0) return false;
  if (expected) {
    struct stat own {};
    if (::fstat(opened, &own) != 0 || quint64(own.st_dev) != expected->device || quint64(own.st_ino) != expected->inode) {
      ::close(opened);
      return false;
    }
  }
  DIR* d = ::fdopendir(opened);
  if (!d) {
    ::close(opened);
    return false;
  }
  const int fd = ::dirfd(d);
  out->reserve(64);
  const QString prefix = folderPath == QLatin1String("/") ? folderPath : folderPath + QLatin1Char('/');
  while (dirent* e = ::readdir(d)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    if (n[0] == '.' && !includeHidden) continue;
    // Links and devices are told by their listed type without a look at them.
    if (e->d_type != DT_UNKNOWN && e->d_type != DT_DIR && e->d_type != DT_REG) continue;
    struct statx st;
    if (::statx(fd, n, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
      continue;  // vanished after the listing
    const mode_t mode = st.stx_mode;
    if (!S_ISDIR(mode) && !S_ISREG(mode)) continue;  // links are never followed; devices are no files
    Entry entry;
    // Most names are plain ASCII: the same text in every locale.
    const char* end = n;
    bool ascii = true;
    for (; *end; ++end) ascii = ascii && uchar(*end) < 0x80;
    const int length = int(end - n);
    entry.nameFrom = prefix.size();
    if (ascii) {
      entry.path.resize(prefix.size() + length);
      QChar* to = entry.path.data();
      std::copy(prefix.constData(), prefix.constData() + prefix.size(), to);
      to += prefix.size();
      for (int i = 0; i < length; ++i) to[i] = QLatin1Char(n[i]);
    } else {
      // Kept as the disk has it: a decomposed name opened in composed form is not found.
      const QString name = QFile::decodeName(n);
      entry.textName = isTextName(n, name);
      entry.path.reserve(prefix.size() + name.size());
      entry.path += prefix;
      entry.path += name;
    }
    entry.dir = S_ISDIR(mode);
    const bool born = (st.stx_mask & STATX_BTIME) && st.stx_btime.tv_sec > 0;
    entry.created = quint32(born ? st.stx_btime.tv_sec : st.stx_ctime.tv_sec);
    entry.modified = quint32(st.stx_mtime.tv_sec);
    entry.size = qint64(st.stx_size);
    entry.changed = qint64(st.stx_ctime.tv_sec) * 1000000000 + qint64(st.stx_ctime.tv_nsec);
    entry.device = quint64(::makedev(st.stx_dev_major, st.stx_dev_minor));
    entry.inode = quint64(st.stx_ino);
    out->push_back(std::move(entry));
  }
  ::closedir(d);
  // One folder's paths differ only in their names: these alone are compared, and the order is
  // that of the paths.
  std::sort(out->begin(), out->end(), [](const Entry& a, const Entry& b) { return a.name() < b.name(); });
  return true;
}
