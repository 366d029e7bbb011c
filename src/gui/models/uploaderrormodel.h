#pragma once

#include <QAbstractListModel>
#include <QList>

#include "common/error.h"
#include "upload/errors/uploaderrormanager.h"

// The failed uploads, one row each, as the upload-error manager reports them. Its counts by
// error type drive the tray's problem entries and the capacity warning.
class UploadErrorModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit UploadErrorModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // How many listed errors have that type.
  int errorCountByType(Error::ErrorType type) const;
  QList<UploadErrorManager::UploadError> errors() const { return m_rows; }

 signals:
  // The number of listed errors, after every change.
  void errors_updated(int count);
  // The user asks for the failed upload to be tried again.
  void retryPlease(int id);

 public slots:
  void addErrorUpload(UploadErrorManager::UploadError error);
  void updateErrorUpload(UploadErrorManager::UploadError error);
  void removeErrorUpload(int id);
  // The retry button: every failed upload is tried again, whichever row it was on.
  void retryClicked(int) { emit retryPlease(-1); }

 private:
  int rowOf(int id) const;

  QList<UploadErrorManager::UploadError> m_rows;
};
