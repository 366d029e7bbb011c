#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/error.h"
#include "upload/model/uploadrequest.h"

namespace mupl {

using request_ptr = std::shared_ptr<uploadrequest>;

// The spill file of one waiting queue: the bodies of the waiting requests live in a SQLite table,
// only their ids (in order) in memory. The file is deleted and made afresh by init(), so it never
// carries requests from one run into the next. Used only in the thread that called init().
class uploaddatabase {
 public:
  explicit uploaddatabase(QString path);
  ~uploaddatabase();
  uploaddatabase(const uploaddatabase&) = delete;
  uploaddatabase& operator=(const uploaddatabase&) = delete;

  // The connection name of a file: the MD5 of its path as lower-case hex.
  static QString dbName(const QString& path);

  // Deletes an earlier file, creates the table. DatabaseError with the reason otherwise.
  Error init();
  QSqlDatabase connection();

  // DatabaseError "unable to insert item: ..." when the row cannot be written; the queue is
  // then unchanged.
  Error addItem(const request_ptr& request);
  // The oldest request. A row that cannot be read back gives a request without data that
  // carries the id (so its owner can be told), and DatabaseError in *error.
  request_ptr next(Error* error = nullptr);
  std::vector<request_ptr> getById(int id);
  std::vector<request_ptr> getByTag(int tag);
  std::vector<request_ptr> removeById(int id);
  std::vector<request_ptr> removeByTag(int tag);
  Error remove(const request_ptr& request);
  QString state() const;

  int size() const { return int(m_ids.size()); }
  QString path() const { return m_path; }
  // How many waiting requests are kept in memory beside their rows.
  static constexpr size_t kKeptLimit = 1024;

 private:
  void _removeById(int id);
  // Deletes the row of an id; logs the warning (state, reason) when it cannot. With mustExist,
  // false as well when there was no such row.
  bool deleteRow(int id, const char* warning, bool mustExist = false);
  void _removeByTag(int tag);
  std::vector<request_ptr> load(const QString& sql, const char* key, int value, const char* warning);
  // The statement of this text, prepared once on the connection; null when it cannot be.
  QSqlQuery* statement(std::unique_ptr<QSqlQuery>& slot, const QString& sql);
  void releaseStatements();
  // What the row of a request reads back as, made without the text: its own copy of the data.
  static request_ptr readBackCopy(const uploadrequest& request);

  QString m_path;
  QString m_name;
  // Every queued upload passes through these three: prepared once, not for every row.
  std::unique_ptr<QSqlQuery> m_insert, m_select, m_delete;
  std::vector<int> m_ids;
  // Requests added while few waited, as their rows read back: the next ones to be taken are
  // handed out from here, and taking one only deletes its row. At most kKeptLimit, so a long
  // queue still holds no more than its ids in memory.
  std::unordered_map<int, request_ptr> m_kept;
  bool m_added = false;
};

}  // namespace mupl
