// The name-fix interceptor: changes of names the service refuses, and changes under a fix that
// is still pending.
#include <QDir>

#include "backup/watcher/event.h"
#include "sync/intake/interceptor.h"
#include "sync/transforms/index.h"
#include "sync/transforms/transform.h"
#include "testenv.h"

using EventPtr = std::shared_ptr<Event>;

namespace {
std::unique_ptr<transforms::interceptor<Event>> make() {
  return std::make_unique<transforms::interceptor<Event>>(
      [](const EventPtr& e) { return qMakePair(e->path, e->destination); },
      [](const EventPtr& e) {
        if (e->type == Event::Moved) return transforms::Move;
        if (e->type == Event::Deleted) return transforms::Delete;
        return e->type == Event::Added || e->type == Event::Updated ? transforms::Change : transforms::Other;
      },
      [](const EventPtr& e) { return Event::create(Event::Deleted, e->path, e->is_dir); },
      [](const EventPtr& e, const QString& p) { return Event::create(Event::Added, p, e->is_dir); },
      [](const QString& p) { return Event::create(Event::FolderNeedsAttention, p, true); });
}
QStringList texts(const QList<EventPtr>& list) {
  QStringList out;
  for (const auto& e : list) out << e->toString();
  return out;
}
}  // namespace

class TestInterceptor : public QObject {
  Q_OBJECT
  QString m_root;

 private slots:
  void init() {
    m_root = MolvoTest::makeTempFolder("ic");
    transforms::set_ignore_root(m_root);
  }

  void aFixableNameIsFixedAndReplayed() {
    auto ic = make();
    QList<QPair<QString, QString>> fixed;
    ic->on_fixed = [&](QString a, QString b) { fixed << qMakePair(a, b); };
    QVERIFY(MolvoTest::writeFile(m_root + "/name ", "x"));
    QVERIFY(ic->intercept(Event::create(Event::Added, m_root + "/name ", false)));
    QCOMPARE(texts(ic->held), QStringList{"Added file [" + m_root + "/name]"});
    QCOMPARE(fixed.size(), 1);
    QCOMPARE(fixed[0].second, m_root + "/name");
    QVERIFY(QFileInfo::exists(m_root + "/name"));
  }

  // A fix that cannot be made now waits in the index; once it is made, the engine is told to
  // check the tree.
  void aFixThatWaitsReleasesACheck() {
    auto ic = make();
    const int before = transforms::index::get()->size();
    QVERIFY(ic->intercept(Event::create(Event::Added, m_root + "/gone ", false)));  // nothing to rename
    QVERIFY(ic->held.isEmpty());
    QCOMPARE(transforms::index::get()->size(), before + 1);
    const auto pending = transforms::index::get()->matches(m_root + "/gone ").transform;
    QVERIFY(pending);
    pending->run_after();
    QCOMPARE(texts(ic->released), QStringList{"Folder Needs attention [" + m_root + "/gone]"});
    transforms::index::get()->clear(m_root + "/gone ");
  }

  void changesUnderAPendingFolderFix() {
    auto ic = make();
    const QString dir = m_root + "/dir ";
    auto t = transforms::transform::create(dir);
    QVERIFY(t->action != transforms::transform::NoAction);
    t->is_dir = true;
    transforms::index::get()->add(t);
    // An update inside the folder waits for the fix.
    QVERIFY(ic->intercept(Event::create(Event::Updated, dir + "/f", false)));
    QVERIFY(ic->held.isEmpty());
    // What leaves the folder arrives new at its destination, and leaves a delete behind.
    QVERIFY(ic->intercept(Event::create(Event::Moved, dir + "/g", false, m_root + "/out/g")));
    QCOMPARE(texts(ic->held), (QStringList{"Added file [" + m_root + "/out/g]", "Deleted file [" + dir + "/g]"}));
    ic->held.clear();
    // Deleting the parent of the pending fix drops the fix, and the delete goes on.
    QVERIFY(!ic->intercept(Event::create(Event::Deleted, m_root, true)));
    QVERIFY(!transforms::index::get()->matches(dir).transform);
  }
};

MOLVO_TEST_MAIN(TestInterceptor)
#include "tst_interceptor.moc"
