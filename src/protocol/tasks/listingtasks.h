#pragma once

#include <memory>

#include "protocol/core/networkrequest.h"
#include "protocol/types/fileparser.h"
#include "protocol/types/modelist.h"
#include "protocol/types/modeliststream.h"

namespace Mftp {

// Lists a remote folder tree ("mode" = "list") and checks it against the totals in the reply
// headers "path_list_total_files" and "path_list_total_folders".
class ModeListTask : public NetworkRequest {
  Q_OBJECT

 public:
  ModeListTask(Path path, ServerPath root, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("ModeList"); }
  Error start() override;
  // Valid after finished() without error; outlives the task.
  std::shared_ptr<ModeListResult> result() const { return m_parser.result(); }

 protected:
  void parseData(QByteArray data) override;
  void processError() override;
  bool readsInPieces() const override { return true; }

 private:
  Path m_path;
  ModeListParser m_parser;
};

// The same tree in the stream form ("mode" = "liststream"), checked against the totals the
// answer itself carries.
class ModeListStreamTask : public NetworkRequest {
  Q_OBJECT

 public:
  ModeListStreamTask(Path path, ServerPath root, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("ModeListStream"); }
  Error start() override;
  std::shared_ptr<ModeListStreamResult> result() const { return m_parser.result(); }

 protected:
  void parseData(QByteArray data) override;
  void processError() override;
  bool readsInPieces() const override { return true; }

 private:
  Path m_path;
  ModeListStreamParser m_parser;
};

// The files below the root whose upload is not complete ("mode" = "ic"). The request is made
// of the root alone; the path is kept for the caller.
class IncompleteFilesTask : public NetworkRequest {
  Q_OBJECT

 public:
  IncompleteFilesTask(ServerPath root, Path path, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override { return QStringLiteral("Incomplete check"); }
  Error start() override;
  std::shared_ptr<FileList> result() const { return m_parser.result(); }
  Path path() const { return m_path; }

 protected:
  void parseData(QByteArray data) override;
  void processError() override;
  bool readsInPieces() const override { return true; }

 private:
  FileParser m_parser;
  Path m_path;
};

}  // namespace Mftp
