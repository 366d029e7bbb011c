#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <functional>

namespace MDownload {

// One file element of a change-log answer, its texts as the service wrote them. Nothing here
// is trusted yet: ChangeLogEntry checks and converts them.
struct ChangeLogFile {
  QString name;
  bool deleted = false;
  QString path;
  QString modified;
  QString created;
  QString size;
  QString number;
  QString state;
  QString md5;
};

// Reads a change-log answer as its bytes arrive, in pieces of any size. The first child element
// of <changelog> names the folder (the root); every <file> is handed to the callback when its
// "md5" has been read. A document that is malformed stops the reading for good.
class ChangeLogReader {
 public:
  using FileCallback = std::function<void(const ChangeLogFile&)>;
  explicit ChangeLogReader(FileCallback callback = nullptr) : onFile(std::move(callback)) {}
  void setCallback(FileCallback callback) { onFile = std::move(callback); }

  void addData(const QByteArray& bytes);
  // No more bytes will come.
  void finish();

  QString root() const { return m_root; }
  bool hasRoot() const { return m_hasRoot; }
  // The document was malformed (or, after finish(), ended before </changelog>).
  bool failed() const { return m_failed; }
  bool complete() const { return m_complete; }
  QString errorString() const { return m_error; }

 private:
  void parse();
  void apply(const QString& text);

  FileCallback onFile;
  QXmlStreamReader stream;
  QString m_root;
  bool m_hasRoot = false;
  bool m_wantRoot = false;
  int depth = 0;
  bool inFile = false;
  int skipDepth = 0;  // inside "mime" or "updated"
  ChangeLogFile file;
  QString element;
  QString text;
  // Longer texts are cut: no field of a real answer comes near it.
  static constexpr int MaxFieldLength = 65536;
  bool m_failed = false;
  bool m_complete = false;
  QString m_error;
};

}  // namespace MDownload
