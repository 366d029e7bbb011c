#pragma once

#include <QMetaType>
#include <QString>
#include <QXmlStreamReader>

namespace Mftp {

// The answer of the update check: the current version and its files per platform ("pc", "mac"
// and "linux", each with a "bin" and a "script" entry).
class Channel {
 public:
  // One downloadable file. A size the reply did not give stays -1.
  class Data {
   public:
    Data() = default;
    // With the reader on the entry's "bin" or "script" start tag.
    explicit Data(QXmlStreamReader& reader);

    QString url;
    qint64 size = -1;
    QString md5;
    QString name;
    // The answer gave this entry at all.
    bool listed() const { return !name.isEmpty() || !md5.isEmpty() || size >= 0; }
  };

  Channel() = default;
  explicit Channel(QXmlStreamReader& reader);

  QString toString() const;

  QString version;
  Data pcBin;
  Data pcScript;
  Data macBin;
  Data macScript;
  Data linuxBin;
  Data linuxScript;
  // Set by the update-check task from a reply header.
  bool forceUpdate = false;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::Channel)
