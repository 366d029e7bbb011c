// Shared-folder and blocked-operation rows of the sync database.
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include "common/mlogger.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncdatabase_p.h"
#include "sync/filters/block.h"
#include "sync/shares/sharedfolder.h"

namespace MDao {

namespace {


// The text for the members column. An empty member list becomes a typed null QVariant, so the
// column is written as SQL NULL rather than as an empty string. Both addShare and updateShare bind
// through here, so a share without members is stored the same way by either.
QVariant membersValue(const MSync::SharedFolder& share) {
  const QString text = share.membersToString();
  return text.isEmpty() ? QVariant(QVariant::String) : QVariant(text);
}
}  // namespace

// Reads all share rows into a set, so rows that compare equal as SharedFolder collapse into one. A
// failed query is logged and gives an empty set, which a caller cannot tell from a table without
// shares.
QSet<MSync::SharedFolder> MSyncDatabase::getShares() {
  QSet<MSync::SharedFolder> result;
  QSqlQuery* q = statement(QStringLiteral("SELECT * from mwt_shares"));
  detail::Finish done{q};
  if (!q || !q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to get from mwt_shares %1").arg(q ? q->lastError().text() : QString()));
    return result;
  }
  while (q->next()) result.insert(MSync::SharedFolder(q->record()));
  return result;
}

// Looks a share up by its remote path and takes the first matching row. A failed query and a
// missing row both come back as a default-constructed SharedFolder; only the log tells them apart.
MSync::SharedFolder MSyncDatabase::getShare(const QString& remotePath) {
  QSqlQuery* q = statement(QStringLiteral("SELECT * from mwt_shares where mwc_remotepath = :remotepath"));
  detail::Finish done{q};
  if (!q) return MSync::SharedFolder();
  q->bindValue(QStringLiteral(":remotepath"), remotePath);
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to get from mwt_shares %1").arg(q->lastError().text()));
    return MSync::SharedFolder();
  }
  if (!q->next()) {
    detail::dbLog().error(QStringLiteral("No such shared folder %1").arg(remotePath));
    return MSync::SharedFolder();
  }
  return MSync::SharedFolder(q->record());
}

// Rewrites paths, owner and members of the row with the share's id; the id is the key and is never
// changed. Returns true only when exactly one row was hit, so an id without a row is a failure
// here and not a silent no-op. SQLite counts matched rows, so writing identical values still gives
// 1.
bool MSyncDatabase::updateShare(const MSync::SharedFolder& share) {
  // Kept in a variable because the failure branch logs the statement text as well.
  const QString sql = QStringLiteral(
      "UPDATE mwt_shares SET mwc_localpath = :mwc_localpath, mwc_remotepath = :mwc_remotepath, "
      "mwc_owner = :mwc_owner, mwc_members = :mwc_members WHERE mwc_shareid = :id");
  QSqlQuery* q = statement(sql);
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":mwc_localpath"), share.localpath());
  q->bindValue(QStringLiteral(":mwc_remotepath"), share.remotepath());
  q->bindValue(QStringLiteral(":mwc_owner"), share.owner());
  q->bindValue(QStringLiteral(":mwc_members"), membersValue(share));
  q->bindValue(QStringLiteral(":id"), share.id());
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to update share %1").arg(q->lastError().text()));
    detail::dbLog().error(QStringLiteral("QRY %1").arg(sql));
    return false;
  }
  const int rows = q->numRowsAffected();
  if (rows == 1) return true;
  detail::dbLog().error(QStringLiteral("Not 1 row affected for updateShare but '%1'").arg(rows));
  return false;
}

// Inserts a share. When the insert breaks a constraint, the row already stored under the same id
// is read, and if its remote path differs from the new one in letter case alone, that row is
// updated instead: stored "/Team/Docs" against new "/team/docs" is updated, while an identical
// path or a really different one is refused with the original insert error.
bool MSyncDatabase::addShare(const MSync::SharedFolder* share) {
  QSqlQuery* q = statement(QStringLiteral(
      "INSERT INTO mwt_shares (mwc_shareid, mwc_localpath, mwc_remotepath, mwc_owner, mwc_members )"
      "values(:id, :local, :remote, :owner, :members )"));
  if (!q) return false;
  q->bindValue(QStringLiteral(":id"), share->id());
  q->bindValue(QStringLiteral(":local"), share->localpath());
  q->bindValue(QStringLiteral(":remote"), share->remotepath());
  q->bindValue(QStringLiteral(":owner"), share->owner());
  q->bindValue(QStringLiteral(":members"), membersValue(*share));
  if (q->exec()) {
    q->finish();
    return true;
  }
  // The error is copied before finish(), because finishing the query can reset it, and both the
  // constraint check and the refusal message below still need it.
  const QSqlError insertError = q->lastError();
  q->finish();
  auto refuse = [&]() {
    detail::dbLog().error(QStringLiteral("Error inserting share %1 %2 %3").arg(insertError.text(), share->remotepath(), share->id()));
    return false;
  };
  // Only a constraint violation can mean that the row is already there; every other insert error
  // is final.
  if (!isConstraintViolation(insertError)) return refuse();
  QSqlQuery* read = statement(QStringLiteral("SELECT * FROM mwt_shares WHERE mwc_shareid = :id"));
  if (!read) return false;
  MSync::SharedFolder stored;
  bool found = false;
  {
    // The inner scope ends the read before updateShare runs its own statement on the same table.
    // The stored row is copied out first, since the record is not available after that.
    detail::Finish readDone{read};
    read->bindValue(QStringLiteral(":id"), share->id());
    if (!read->exec()) {
      detail::dbLog().error(QStringLiteral("Unable to get share after unique contraint failed: %1 for folder : %2")
                      .arg(read->lastError().text(), share->id()));
      return false;
    }
    if (read->next()) {
      stored = MSync::SharedFolder(read->record());
      found = true;
    }
  }
  // Both halves are needed: the case-insensitive match shows that it is the same folder, and the
  // exact comparison shows that there is something to correct. A plain duplicate passes the first
  // test, fails the second and is refused.
  if (found && stored.remotepath().compare(share->remotepath(), Qt::CaseInsensitive) == 0 &&
      stored.remotepath() != share->remotepath()) {
    detail::dbLog().trace(QStringLiteral("Updated share due to case-mismatch in path : %1 == %2").arg(share->toString(), stored.toString()));
    return updateShare(*share);
  }
  return refuse();
}

// Deletes by share id, then by local path, then by remote path, and stops at the first attempt
// that removes a row. A later key is tried only when the earlier one matched nothing; a statement
// that fails to prepare or run ends the whole call with false. A path attempt removes every row
// that matches it.
bool MSyncDatabase::deleteShare(const MSync::SharedFolder& share) {
  struct Attempt {
    const char* sql;
    const char* key;
    QString value;
  };
  // The second field is just a label for the log. The bind name comes from the SQL itself, so each
  // statement must hold one placeholder, at its very end.
  const Attempt attempts[] = {
      {"DELETE FROM mwt_shares WHERE mwc_shareid = :id", "id", share.id()},
      {"DELETE FROM mwt_shares WHERE mwc_localpath = :localpath", "lpath", share.localpath()},
      {"DELETE FROM mwt_shares WHERE mwc_remotepath = :remotepath", "rpath", share.remotepath()},
  };
  for (const Attempt& a : attempts) {
    const QString sql = QLatin1String(a.sql);
    QSqlQuery* q = statement(sql);
    detail::Finish done{q};
    if (!q) return false;
    // Cuts the placeholder from the last colon to the end: "... WHERE mwc_localpath = :localpath"
    // gives ":localpath". Anything written after the placeholder would become part of the name and
    // the bind would miss.
    q->bindValue(sql.mid(sql.lastIndexOf(QLatin1Char(':'))), a.value);
    if (!q->exec()) {
      detail::dbLog().error(QStringLiteral("unable to delete from mwt_shares by %1 %2").arg(QLatin1String(a.key), q->lastError().text()));
      return false;
    }
    if (q->numRowsAffected() > 0) {
      detail::dbLog().debug(QStringLiteral("deleted share by %1 [%2]").arg(QLatin1String(a.key), a.value));
      return true;
    }
    detail::dbLog().warn(QStringLiteral("no share deleted by %1 '%2'").arg(QLatin1String(a.key), a.value));
  }
  return false;
}

// Appends to the caller's list without clearing it, so earlier entries stay in front. On failure
// the list is left untouched and false is returned, which keeps an error distinct from an empty
// table.
bool MSyncDatabase::GetBlockers(QList<MSync::Block>* list) {
  QSqlQuery* q = statement(QStringLiteral("SELECT * from mwt_blockingevents"));
  detail::Finish done{q};
  if (!q || !q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to get from mwt_blockingevents %1").arg(q ? q->lastError().text() : QString()));
    return false;
  }
  while (q->next()) list->append(MSync::Block(q->record()));
  return true;
}

// Stores a new block, its type as text, and writes the generated row id back into the caller's
// object. UpdateBlock and RemoveBlock find their row by that id, so a block has to pass through
// here, or be loaded by GetBlockers, before they can be used on it.
bool MSyncDatabase::AddBlock(MSync::Block& block) {
  QSqlQuery* q = statement(QStringLiteral(
      "INSERT INTO mwt_blockingevents (mwc_type, mwc_path, mwc_attempts, mwc_lastattempt )"
      "values(:type, :path, :attempts, :lastattempt )"));
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":type"), MSync::BlockActionTypeToString(block.Type()));
  q->bindValue(QStringLiteral(":path"), block.Path());
  q->bindValue(QStringLiteral(":attempts"), static_cast<quint32>(block.Attempts()));
  q->bindValue(QStringLiteral(":lastattempt"), block.LastAttempt());
  if (!q->exec()) return false;
  block.SetBlockId(q->lastInsertId().toLongLong());
  return true;
}

// Writes path, attempts and last attempt; the type stays as AddBlock stored it. A block whose id
// has no row is logged and reported as false.
bool MSyncDatabase::UpdateBlock(const MSync::Block& block) {
  QSqlQuery* q = statement(QStringLiteral(
      "UPDATE mwt_blockingevents SET mwc_path = :path, mwc_attempts = :attempts, mwc_lastattempt = :lastattempt "
      "WHERE mwc_id = :id"));
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":path"), block.Path());
  q->bindValue(QStringLiteral(":attempts"), static_cast<quint32>(block.Attempts()));
  q->bindValue(QStringLiteral(":lastattempt"), block.LastAttempt());
  q->bindValue(QStringLiteral(":id"), block.BlockID());
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to update block by id %1 - %2").arg(block.BlockID()).arg(q->lastError().text()));
    return false;
  }
  if (q->numRowsAffected() == 1) return true;
  detail::dbLog().error(QStringLiteral("No block updated %1 %2").arg(block.BlockID()).arg(block.Path()));
  return false;
}

// Removes one row by id. Removing the same block a second time returns false, because no row is
// affected any more.
bool MSyncDatabase::RemoveBlock(const MSync::Block& block) {
  QSqlQuery* q = statement(QStringLiteral("DELETE FROM mwt_blockingevents WHERE mwc_id = :id"));
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":id"), block.BlockID());
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to remove block %1 - %2").arg(block.BlockID()).arg(q->lastError().text()));
    return false;
  }
  if (q->numRowsAffected() == 1) return true;
  detail::dbLog().error(QStringLiteral("No block removed %1 %2").arg(block.BlockID()).arg(block.Path()));
  return false;
}

}  // namespace MDao
