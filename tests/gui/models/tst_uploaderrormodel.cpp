/*
 * Feeds hand-built upload errors to an UploadErrorModel and checks its rows, its counts by type
 * and the totals it signals.
 */
#include <QSignalSpy>

#include "gui/models/uploaderrormodel.h"
#include "testenv.h"

class TestUploadErrorModel : public QObject {
  Q_OBJECT

  static UploadErrorManager::UploadError err(int id, Error::ErrorType type) {
    UploadErrorManager::UploadError e;
    e.id = id;
    e.error = Error(type, QString());
    e.path = QStringLiteral("/f%1").arg(id);
    return e;
  }

 private slots:
  // A repeated report updates its row; counts by type follow every change.
  void countsFollowTheReports() {
    UploadErrorModel m;
    QSignalSpy updates(&m, &UploadErrorModel::errors_updated);
    m.addErrorUpload(err(1, Error::CapacityError));
    m.addErrorUpload(err(2, Error::CapacityError));
    // Id 2 again with another type: CapacityError drops from 2 to 1.
    m.addErrorUpload(err(2, Error::UnkownError));
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.errorCountByType(Error::CapacityError), 1);
    QCOMPARE(m.errorCountByType(Error::UnkownError), 1);
    m.removeErrorUpload(1);
    m.removeErrorUpload(7);  // unknown: nothing
    QCOMPARE(m.errorCountByType(Error::CapacityError), 0);
    QList<int> counts;
    for (const QList<QVariant>& a : updates) counts << a.at(0).toInt();
    // One total per change: 1 and 2 for the new ids, 2 again for the repeated id, 1 after id 1
    // goes; removing id 7 must emit nothing.
    QCOMPARE(counts, QList<int>({1, 2, 2, 1}));
  }
};

MOLVO_TEST_MAIN(TestUploadErrorModel)
#include "tst_uploaderrormodel.moc"
