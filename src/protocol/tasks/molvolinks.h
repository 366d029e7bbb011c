#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

class QXmlStreamReader;

// The service's web links for the signed-in account or the brand, by kind. A kind that was given
// has an entry, possibly empty; Supports() tells the two apart from a kind that was not given.
class MolvoLinks {
 public:
  enum Key {
    FacebookLink = 0,
    SupportLink = 1,
    UpgradeLink = 2,
    FaqLink = 3,
    ForumLink = 5,
    HomePageLink = 6,
    ChangeCreditCardLink = 8,
    Host = 9,
    PhotosHost = 10,
    RenewSubscriptionLink = 11,
    SupportEmail = 12,
  };

  MolvoLinks() = default;
  MolvoLinks(const MolvoLinks&) = default;
  MolvoLinks& operator=(const MolvoLinks&) = default;
  // Reads a links document. Broken XML clears Valid() and keeps the reader's error text, and the
  // links read before the error.
  explicit MolvoLinks(QXmlStreamReader* reader);

  bool Valid() const { return m_valid; }
  QString ErrorString() const { return m_errorString; }
  bool Supports(Key key) const { return m_links.contains(key); }
  QString Get(Key key) const { return m_links.value(key); }
  // The table as an indented JSON object keyed by the kinds' numbers.
  QString toString() const;

  // For the tasks that build a table from an answer record.
  void set(Key key, const QString& value) { m_links.insert(key, value); }
  void setValid(bool valid) { m_valid = valid; }

 private:
  bool m_valid = false;
  QString m_errorString;
  QHash<Key, QString> m_links;
};

Q_DECLARE_METATYPE(MolvoLinks)
