/*
 * Turns an XML reply of named values into string members in one pass. Both addData() methods hand
 * their bytes to readElementTexts(), which calls back with name and text at the end tag of an
 * element that has no child elements, and the callback picks the member to fill. The two classes
 * differ in the names they know and in how they settle a repeated element. The outcome of the pass
 * goes to m_error, so members can hold values even when an error is set.
 */
#include "protocol/types/links.h"

#include <QXmlStreamReader>

namespace Mftp {

namespace {

// Collects the text of every element whose start tag is followed by text, and hands it over
// at the element's end tag: text outside an element (white space between elements) and the
// text of elements of other names never reach a member.
template <typename Apply>
Error readElementTexts(const QByteArray& bytes, Apply apply) {
  QXmlStreamReader reader(bytes);
  QString element;
  QString text;
  bool open = false;
  while (!reader.atEnd() && !reader.hasError()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        // Copied, because the reference that name() returns is only valid until the next
        // readNext().
        element = reader.name().toString();
        text.clear();
        open = true;
        break;
      case QXmlStreamReader::Characters:
        if (open) {
          // Appended, since a comment, for instance, splits one text into several Characters
          // tokens: "ab", a comment and "cd" must give "abcd".
          text += reader.text();
        }
        break;
      case QXmlStreamReader::EndElement:
        // An empty element also gets here and is handed over with an empty text. In an outer
        // element with a child, the child's end tag has already cleared `open`, so the outer one
        // is not handed over.
        if (open && reader.name() == element) {
          apply(element, text);
        }
        open = false;
        break;
      default:
        break;
    }
  }
  // Bytes that hold no document at all end here too, as a premature end. Whatever was applied
  // before the error stays applied.
  if (reader.hasError()) {
    return Error(Error::XmlError, reader.errorString());
  }
  return Error();
}

}  // namespace

LinksByUsernameResult::LinksByUsernameResult(const QByteArray& bytes) { addData(bytes); }

void LinksByUsernameResult::addData(const QByteArray& bytes) {
  m_error = readElementTexts(bytes, [this](const QString& name, const QString& text) {
    // Names are matched with case; one that is not in the chain gives nullptr and is skipped. An
    // empty element of a known name clears the member set earlier.
    QString* member = name == QLatin1String("displayName")             ? &displayName
                      : name == QLatin1String("country")               ? &country
                      : name == QLatin1String("host")                  ? &host
                      : name == QLatin1String("facebookLink")          ? &facebookLink
                      : name == QLatin1String("faqLink")               ? &faqLink
                      : name == QLatin1String("supportLink")           ? &supportLink
                      : name == QLatin1String("supportEmail")          ? &supportEmail
                      : name == QLatin1String("homePageLink")          ? &homePageLink
                      : name == QLatin1String("upgradeLink")           ? &upgradeLink
                      : name == QLatin1String("changeCreditCardLink")  ? &changeCreditCardLink
                      : name == QLatin1String("photosHost")            ? &photosHost
                      : name == QLatin1String("renewSubscriptionLink") ? &renewSubscriptionLink
                                                                       : nullptr;
    if (member) {
      *member = text;
    }
  });
}

LinksByCustomerGroupResult::LinksByCustomerGroupResult(const QByteArray& bytes) { addData(bytes); }

void LinksByCustomerGroupResult::addData(const QByteArray& bytes) {
  m_error = readElementTexts(bytes, [this](const QString& name, const QString& text) {
    QString* member = name == QLatin1String("displayName")            ? &displayName
                      : name == QLatin1String("country")              ? &country
                      : name == QLatin1String("host")                 ? &host
                      : name == QLatin1String("facebookLink")         ? &facebookLink
                      : name == QLatin1String("faqLink")              ? &faqLink
                      : name == QLatin1String("supportLink")          ? &supportLink
                      : name == QLatin1String("homePageLink")         ? &homePageLink
                      : name == QLatin1String("upgradeLink")          ? &upgradeLink
                      : name == QLatin1String("forgotPasswordURL")    ? &forgotPasswordURL
                      : name == QLatin1String("changeCreditCardLink") ? &changeCreditCardLink
                                                                      : nullptr;
    // An empty element neither fills the member nor blocks a later one: with "", "a", "b" in turn
    // the member becomes "a". The test looks at the member itself, so a value also survives
    // further addData() calls.
    if (member && member->isEmpty() && !text.isEmpty()) {
      *member = text;
    }
  });
}

}  // namespace Mftp
