/*
 * Gives the block index tests a sync root, a database and a clock they can turn by hand. The
 * constructor picks the paths once, and open() then builds the context, the database and the index
 * in that order. Because close() leaves both paths in place, a test can call close() and open() to
 * play a restart on the same stored rows.
 */
#pragma once

#include <QDir>

#include "../database/dbfixture.h"
#include "sync/core/msynccontext.h"
#include "sync/filters/blockindex.h"
#include "testenv.h"

namespace SyncDbTest {

// A sync folder with its database and an initialised block index on a test clock.
struct BlockFixture {
  QString root;
  QString dbPath;
  std::shared_ptr<MSync::msynccontext> context;
  qint64 now = 1000;

  BlockFixture() {
    root = MolvoTest::makeTempFolder(QStringLiteral("sync")) + QStringLiteral("/Sync");
    QDir().mkpath(root);
    dbPath = MolvoTest::makeTempFolder(QStringLiteral("db")) + QStringLiteral("/dlsq.db");
    open();
  }
  void open() {
    context = std::make_shared<MSync::msynccontext>(settingsFor(root, dbPath));
    context->mDatabase = std::make_shared<MDao::MSyncDatabase>(dbPath, context->data());
    QVERIFY(context->mDatabase->isValid());
    // The lambda reads this fixture's own field, so the fixture must stay at its address until the
    // destructor clears the clock.
    MSync::BlockIndex::setClock([this] { return now; });
    QVERIFY(MSync::BlockIndex::Initialize(context));
  }
  void close() {
    MSync::BlockIndex::reset();
    context->mDatabase->shutdown();
    context->reset();
  }
  ~BlockFixture() {
    close();
    MSync::BlockIndex::setClock(nullptr);
  }
  MSync::BlockIndex* index() { return MSync::BlockIndex::Instance(); }
  MDao::MSyncDatabase* db() { return context->mDatabase.get(); }
  int storedRows() {
    QList<MSync::Block> rows;
    db()->GetBlockers(&rows);
    return rows.size();
  }
  QString file(const QString& rel, const QByteArray& content = "data") {
    const QString path = root + "/" + rel;
    MolvoTest::writeFile(path, content);
    return path;
  }
};

}  // namespace SyncDbTest
