#pragma once

#include <memory>

#include "common/error.h"
#include "protocol/core/mtoken.h"
#include "protocol/core/networkrequest.h"
#include "protocol/types/mshare.h"

namespace Mftp {

// A request to share a remote folder, and its outcome once the task has finished.
class CreateShareRequestData {
 public:
  QString path;
  Error error;
  std::shared_ptr<MShareFolderStartRequest> answer;
};

// A request to leave (action 0) or unshare (action 1) a shared folder, and its outcome.
class RemoveShareRequestData {
 public:
  static constexpr int Leave = 0;
  static constexpr int Unshare = 1;
  QString uuid;
  int action = Leave;
  Error error;
};

// The user's shared folders.
class listFolderSharesTask : public NetworkRequest {
  Q_OBJECT

 public:
  explicit listFolderSharesTask(MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("ListFolderShares"); }
  Error start() override;
  std::shared_ptr<SharedFolderList> result() const { return m_parser.result(); }

 protected:
  void parseData(QByteArray body) override;

 private:
  SharedFolderListParser m_parser;
};

// The two share changes first get a web login token and send it in the form body, never in
// the address, where proxies and logs would keep it.
class ShareChangeTask : public NetworkRequest {
  Q_OBJECT

 public:
  Error start() override;

 protected:
  ShareChangeTask(MNetworkAccessManager* manager, QObject* parent, QString logger, QString tokenWarning);
  // Sends the action with the token and the action's own form items.
  void send(const MToken& token, const QString& action, const QByteArray& items);
  virtual void tokenReady(const MToken& token) = 0;

 private slots:
  void gotToken(MToken token, Error err);

 private:
  QString m_logger;
  QString m_tokenWarning;
};

class CreateSharedFolderTask : public ShareChangeTask {
  Q_OBJECT

 public:
  CreateSharedFolderTask(std::shared_ptr<CreateShareRequestData> data, MNetworkAccessManager* manager,
                         QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("CreateSharedFolderTask"); }
  std::shared_ptr<CreateShareRequestData> result() const { return m_data; }

 protected:
  void tokenReady(const MToken& token) override;
  void parseData(QByteArray body) override;
  void processError() override;

 private:
  std::shared_ptr<CreateShareRequestData> m_data;
};

class ClearShareRequest : public ShareChangeTask {
  Q_OBJECT

 public:
  ClearShareRequest(std::shared_ptr<RemoveShareRequestData> data, MNetworkAccessManager* manager,
                    QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("RemoveShareRequest"); }
  std::shared_ptr<RemoveShareRequestData> result() const { return m_data; }

 protected:
  void tokenReady(const MToken& token) override;
  void parseData(QByteArray body) override;
  void processError() override;

 private:
  std::shared_ptr<RemoveShareRequestData> m_data;
};

}  // namespace Mftp
