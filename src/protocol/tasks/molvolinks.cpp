/*
 * Turns a links document into a table from kind to text. The constructor walks the XML with two
 * stacks that grow and shrink together, one for the keys of the open elements and one for their
 * text, so links are found at any depth.
 */
#include "protocol/tasks/molvolinks.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>
#include <QXmlStreamReader>

namespace {

const struct {
  const char* element;
  MolvoLinks::Key key;
} kElements[] = {
    {"facebookLink", MolvoLinks::FacebookLink}, {"faqLink", MolvoLinks::FaqLink},
    {"supportLink", MolvoLinks::SupportLink},   {"homePageLink", MolvoLinks::HomePageLink},
    {"forumLink", MolvoLinks::ForumLink},       {"upgradeLink", MolvoLinks::UpgradeLink},
    {"supportEmail", MolvoLinks::SupportEmail},
};

int keyOf(const QStringRef& name) {
  for (const auto& e : kElements) {
    if (name == QLatin1String(e.element)) return e.key;
  }
  // Unknown names get -1, which no Key uses, so their text is ignored.
  return -1;
}

}  // namespace

MolvoLinks::MolvoLinks(QXmlStreamReader* reader) : m_valid(true) {
  // The key of every open element (-1 for elements that carry no link), and the text each holds.
  QVector<int> open;
  QVector<QString> texts;
  while (!reader->atEnd() && !reader->hasError()) {
    switch (reader->readNext()) {
      case QXmlStreamReader::StartElement:
        open.append(keyOf(reader->name()));
        texts.append(QString());
        break;
      case QXmlStreamReader::Characters:
        // Text goes to the innermost open element and may arrive in pieces:
        // "<faqLink>a<b>x</b>c</faqLink>" yields "ac".
        if (!open.isEmpty() && open.last() >= 0) texts.last().append(reader->text());
        break;
      case QXmlStreamReader::EndElement:
        if (!open.isEmpty()) {
          // Only non-empty text makes an entry, and a repeated kind keeps its last text.
          if (open.last() >= 0 && !texts.last().isEmpty()) m_links.insert(Key(open.last()), texts.last());
          open.removeLast();
          texts.removeLast();
        }
        break;
      default:
        break;
    }
  }
  if (reader->hasError()) {
    m_valid = false;
    m_errorString = reader->errorString();
  }
}

QString MolvoLinks::toString() const {
  QJsonObject object;
  for (auto it = m_links.constBegin(); it != m_links.constEnd(); ++it)
    object.insert(QString::number(int(it.key())), it.value());
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}
