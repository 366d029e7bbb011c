/*
 * Collects confirm files and answers lookups by checksum or path, first from two hash indexes and,
 * after a spill, from a temporary database. add() asks the predicate until a spill succeeds; the
 * switch is one-way. m_pending holds every file before the spill and only the unwritten batch
 * after it.
 */
#include "protocol/tasks/confirmfilestore.h"

#include <QDebug>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/privatefolder.h"

namespace Mftp {

std::function<bool(int)> ConfirmfileStore::defaultSpill() {
  return [](int count) { return count >= DefaultSpillLimit; };
}

ConfirmfileStore::ConfirmfileStore(std::function<bool(int)> spill, QString databasePath)
    : m_databasePath(std::move(databasePath)), m_spill(spill ? std::move(spill) : defaultSpill()) {}

ConfirmfileStore::~ConfirmfileStore() {
  if (m_spilled && m_database) m_database->shutdown();
  // The temporary file object removes whatever shutdown() left behind.
}

QString ConfirmfileStore::spillFile() const {
  return m_spilled && m_database ? m_database->path() : QString();
}

// On failure m_database is null again and the store carries on in memory; the next add() for which
// the predicate answers true tries once more.
bool ConfirmfileStore::trySpill() {
  // For example, "/data/list.db" gives the prefix "list.db", and the X's of the template are
  // replaced to make the name unique.
  QString prefix = QFileInfo(m_databasePath).fileName();
  if (prefix.isEmpty()) prefix = QStringLiteral("confirmfiles");
  auto file = std::make_unique<QTemporaryFile>(Platform::privateTempFolder(QStringLiteral("molvo")) +
                                               QLatin1Char('/') + prefix + QStringLiteral(".XXXXXX"));
  if (!file->open()) {
    qDebug().noquote() << "Mftp::ConfirmfileStore: cannot create the spill file" << file->errorString();
    m_database.reset();
    return false;
  }
  // Closing keeps the empty file and its name, which SQLite then opens as a new database.
  // m_spillFile must outlive its use, as its destructor deletes the file.
  file->close();
  m_database = std::make_shared<ConfirmfileDatabase>(file->fileName());
  if (!m_database->open()) {
    m_database.reset();  // closes the connection before the file goes with `file`
    return false;
  }
  m_spillFile = std::move(file);
  return true;
}

void ConfirmfileStore::flushPending() {
  if (m_pending.empty()) return;
  m_database->add(m_pending);
  m_pending.clear();
}

void ConfirmfileStore::add(std::shared_ptr<ConfirmFile> file) {
  ++m_count;
  if (!m_spilled) {
    // The count already includes this file: with the default predicate the 20000th add spills,
    // writing the 19999 held files and this one together.
    if (m_spill(m_count) && trySpill()) {
      m_spilled = true;
      m_pending.push_back(std::move(file));
      flushPending();
      // Swapping with empty temporaries releases the memory, which clear() need not do.
      Index().swap(m_byChecksum);
      Index().swap(m_byPath);
      std::vector<std::shared_ptr<ConfirmFile>>().swap(m_pending);
      return;
    }
    // emplace keeps an existing entry: the first file added with a key answers for it.
    m_byChecksum.emplace(file->checksum.toUtf8(), file);
    m_byPath.emplace(file->path.toUtf8(), file);
    // Duplicates are kept here as well, so a later spill writes every file in the order added.
    m_pending.push_back(std::move(file));
    return;
  }
  m_pending.push_back(std::move(file));
  // 100 files may wait; the 101st triggers the write.
  if (static_cast<int>(m_pending.size()) > PendingBatch) flushPending();
}

std::shared_ptr<ConfirmFile> ConfirmfileStore::get_by_checksum(const QString& checksum) {
  if (m_spilled) {
    // Waiting files are not in the database yet, so they must be written before the query or it
    // would miss them.
    flushPending();
    return m_database->get_by_checksum(checksum);
  }
  const auto it = m_byChecksum.find(checksum.toUtf8());
  return it != m_byChecksum.end() ? it->second : ConfirmFile::empty();
}

std::shared_ptr<ConfirmFile> ConfirmfileStore::get_by_path(const QString& path) {
  if (m_spilled) {
    flushPending();
    return m_database->get_by_path(path);
  }
  const auto it = m_byPath.find(path.toUtf8());
  return it != m_byPath.end() ? it->second : ConfirmFile::empty();
}

}  // namespace Mftp
