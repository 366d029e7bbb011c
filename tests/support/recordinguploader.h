#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <memory>
#include <vector>

#include "backup/scan/scanuploader.h"

// Stands in for the upload pipeline: keeps every request, answers none until told to. Like the
// engine, whose waiting queue keeps each request's body in its spill file and only its id in
// memory, it keeps one compact record per request and rebuilds the description when asked, so
// a scan handing it many files costs what the real pipeline costs, not a copy of every
// description.
class RecordingUploader : public ScanUploader {
  Q_OBJECT
 public:
  using ScanUploader::ScanUploader;

  int start(std::shared_ptr<ScanUpload::Data> data) override;
  void abort(int uploadId) override;
  void aborttag(int tag) override;

  // Answers every open request (in order), the checksum filled in as the engine would.
  void finishAll(const Error& error = Error());
  // Every request made since the last clear(), in order; the open ones by id.
  QList<std::shared_ptr<ScanUpload::Request>> started() const;
  QMap<int, std::shared_ptr<ScanUpload::Request>> open() const;
  int startedCount() const { return int(m_records.size() - m_shownFrom); }
  int openCount() const { return m_open; }
  // Takes an open request out without answering it; null when it is not open.
  std::shared_ptr<ScanUpload::Request> take(int uploadId);
  QStringList startedPaths() const;
  QStringList openPaths() const;
  // Forgets the requests made so far; the open ones stay open.
  void clear();

  QList<int> aborted;
  QList<int> abortedTags;

 private:
  struct Record {
    QByteArray body;  // empty once the request is answered and no longer shown
    int tag = 0;
    bool open = false;
  };
  // Upload ids are the index in m_records plus one.
  Record* record(int uploadId);
  std::shared_ptr<ScanUpload::Request> rebuild(int uploadId) const;
  void drop(int uploadId);

  std::vector<Record> m_records;
  size_t m_shownFrom = 0;
  int m_open = 0;
};
