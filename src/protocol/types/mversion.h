#pragma once

#include <QMetaType>
#include <QString>
#include <QXmlStreamReader>

namespace Mftp {

// One downloadable file of an update as the older version element describes it.
class MVersionFile {
 public:
  bool isValid() const { return size != -1; }
  QString toString() const;

  QString path;
  QString checksum;
  qint64 size = -1;
};

class MVersionData {
 public:
  QString toString() const;

  MVersionFile binFile;
  MVersionFile scriptFile;
};

// A four-part version number a.b.c.d. Versions are ordered by the four numbers taken in
// order, so of two different versions exactly one is newer.
class MVersion {
 public:
  MVersion() = default;
  MVersion(int major, int minor, int patch, int build);
  explicit MVersion(const QString& text);
  explicit MVersion(QXmlStreamReader& reader);

  // Parses "a.b.c[.d]"; a text with fewer than three parts changes nothing.
  void setVersion(const QString& text);
  static MVersion appVersion();

  bool isValid() const;
  bool isNewerThen(const MVersion& other) const;
  bool operator==(const MVersion& other) const;
  bool operator!=(const MVersion& other) const { return !(*this == other); }
  // -1, 0 or 1.
  int compare(const MVersion& other) const;
  QString toString() const;
  MVersionData data() const { return mac; }

  int major = -1;
  int minor = -1;
  int patch = -1;
  int build = -1;
  MVersionData mac;
  MVersionData pc;

 private:
  bool parse(const QString& text);
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::MVersion)
