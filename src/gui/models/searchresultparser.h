#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class MWFile;
class treeItem;
namespace Mftp {
class stub;
class cancellable;
}  // namespace Mftp

// One page of a search of the account's files. Made without a parent, moved to a thread of
// its own and started there with startParsing() (queued). It asks the file service for the
// files whose names hold the text and reads the answer into MWFile records.
//
// completedSearch comes once: the files, true and the text; or no files, false and the error.
// A cancelled search sends nothing. A parser without a tree item deletes itself after it has
// completed, or when cancelled; with a tree item (a next page) the receiver deletes it, or it
// deletes itself when cancelled. The thread it was moved to quits when it is deleted.
class searchResultParser : public QObject {
  Q_OBJECT

 public:
  explicit searchResultParser(QObject* parent = nullptr);
  ~searchResultParser() override;

  int first = 0;
  int max = 100;
  QString searchText;
  treeItem* item = nullptr;

  // Reads a search answer; a bounded number of records, each bounded. False for broken XML.
  static bool parse(const QByteArray& xml, QList<MWFile*>* files, QString* error);

  // Where the request goes; by default a stub of the file protocol made in the parser's thread.
  void setStub(std::shared_ptr<Mftp::stub> stub) { m_stub = std::move(stub); }
  // The signed-in user; by default from the settings.
  void setUserName(const QString& user) { m_user = user; }

 signals:
  void completedSearch(QList<MWFile*> files, bool ok, QString text);

 public slots:
  void startParsing();
  // Any thread: the request is given up, nothing is reported and the parser deletes itself.
  void cancel();

 private:
  void finish(QList<MWFile*> files, bool ok, const QString& text);

  bool m_started = false;
  bool m_cancelled = false;
  QString m_user;
  std::shared_ptr<Mftp::stub> m_stub;
  std::shared_ptr<Mftp::cancellable> m_request;
};
