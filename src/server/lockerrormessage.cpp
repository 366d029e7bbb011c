/*
 * Turns an account-lock error into the title, summary, text and buttons of a dialog.
 * GetErrorStringForLock() takes the web links from the source set by setLinksSource() and the
 * product name from the white-label settings, then fills one message per lock type. The source is
 * shared by the whole process and guarded by g_linksLock. Write locks speak of uploads that are no
 * longer possible, the two read locks of files that can't be reached.
 */
#include <QObject>
#include <QUrl>

#include "server/applicationstate.h"
#include "settings/whitelabel.h"

namespace Molvo {

namespace {
std::mutex g_linksLock;
std::function<MolvoLinks()> g_linksSource;

// The source is copied under the lock and called after it is released, so it may take its time or
// call setLinksSource() itself. Without a source the links are a default-constructed MolvoLinks.
MolvoLinks currentLinks() {
  std::function<MolvoLinks()> source;
  {
    std::lock_guard<std::mutex> lock(g_linksLock);
    source = g_linksSource;
  }
  return source ? source() : MolvoLinks();
}

void addButton(LockErrorMessage& m, const QString& link, const QString& label) {
  // The action is an empty lambda and not an empty std::function, which would throw when called.
  m.buttons.emplace_back(link, label, [] {});
}
}  // namespace

// Takes effect with the next message, since the links are fetched anew for each one. An empty
// function removes the source.
void ApplicationState::setLinksSource(std::function<MolvoLinks()> source) {
  std::lock_guard<std::mutex> lock(g_linksLock);
  g_linksSource = std::move(source);
}

// A message starts out valid and only the default case clears that flag, so a new lock type needs
// its own case here to be shown.
LockErrorMessage ApplicationState::GetErrorStringForLock(const Error& error) {
  LockErrorMessage m;
  const MolvoLinks links = currentLinks();
  const QString product = WhiteLabel::Get()->productDisplayName();
  const QString locked = QObject::tr("Your account is locked");
  const QString notNow = QObject::tr("Not now");
  const QString close = QObject::tr("Close");
  switch (error.type()) {
    case Error::WritePaymentLock:
      m.title = locked;
      m.summary = QObject::tr(
          "We\u2019re unable to renew your subscription and you\u2019re no longer able to upload new files");
      m.text = QObject::tr(
                   "There\u2019s a problem with your payment card and we\u2019re unable to renew your subscription. "
                   "Your account is now locked and you\u2019re not able to upload any new files.\n\nUpdate your "
                   "billing information and register a new payment card to unlock your account and continue "
                   "your %1 subscription.")
                   .arg(product);
      addButton(m, links.Get(MolvoLinks::UpgradeLink), QObject::tr("Change payment card"));
      addButton(m, QString(), notNow);
      break;
    case Error::WriteExpireLock:
      m.title = locked;
      m.summary = QObject::tr("Your subscription has expired and you're no longer able to upload new files");
      m.text = QObject::tr(
                   "Your subscription has expired. Your account is locked and you\u2019re not able to upload any "
                   "new files.\n\nUpgrade your subscription and register a payment card to unlock your account "
                   "and continue your %1 subscription.")
                   .arg(product);
      addButton(m, links.Get(MolvoLinks::ChangeCreditCardLink), QObject::tr("Register payment card"));
      addButton(m, QString(), notNow);
      break;
    case Error::WriteBusinessLock:
      m.title = locked;
      m.summary =
          QObject::tr("Your %1 business account is full and you are no longer able to upload new files").arg(product);
      // One arg() call fills both places, because it replaces every occurrence of the
      // lowest-numbered marker.
      m.text = QObject::tr(
                   "Your %1 business account is full and you are no longer able to upload new files. Please "
                   "contact your %1 business account administrator.")
                   .arg(product);
      // The user can't lift this lock on a payment page, so there is only a button that closes the
      // dialog.
      addButton(m, QString(), close);
      break;
    case Error::WriteBreachLock: {
      // A support mail address is preferred and becomes a mailto link; otherwise the support page
      // is used.
      QString support = links.Supports(MolvoLinks::SupportEmail)
                            ? QStringLiteral("mailto:") + links.Get(MolvoLinks::SupportEmail)
                            : links.Get(MolvoLinks::SupportLink);
      // The anchor is rich text shown to the user: only a web page or a mail address of the
      // service, never another kind of link.
      const QString scheme = QUrl(support.trimmed()).scheme().toLower();
      // A link that fails the test is emptied and not replaced: the message still appears, with an
      // empty href. A support page given as plain http falls under this too.
      if (scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) support.clear();
      m.title = locked;
      m.summary = QObject::tr("Your account is locked due to violation of terms and conditions");
      // Both values go into a single arg() call, which fills the markers in one pass. With two
      // chained calls, a link containing %2F would have its %2 taken for the second marker. Each
      // value is HTML-escaped because this text is shown as rich text, so a quote in the link
      // can't end the href attribute.
      m.text = QObject::tr(
                   "Your account is locked due to violation of terms and conditions. Please contact <a "
                   "href=\"%1\">%2 support</a> for details and how to unlock your account.")
                   .arg(support.toHtmlEscaped(), product.toHtmlEscaped());
      addButton(m, QString(), close);
      break;
    }
    case Error::ReadPaymentLock:
      m.title = locked;
      m.summary = QObject::tr("We\u2019re unable to renew your subscription and your account is now locked");
      m.text = QObject::tr(
                   "We\u2019re unable to renew your subscription using the registered payment card and your "
                   "account has been locked.\n\nTo access your files and continue your %1 subscription, update "
                   "your billing information and register a new payment card to unlock your account.")
                   .arg(product);
      addButton(m, links.Get(MolvoLinks::ChangeCreditCardLink), QObject::tr("Change payment card"));
      addButton(m, QString(), notNow);
      break;
    case Error::ReadExpireLock:
      m.title = locked;
      m.summary = QObject::tr("Your subscription is expired and your account is now locked.");
      m.text = QObject::tr(
                   "Your subscription has expired and your account is locked.\n\nTo access your files and "
                   "continue your %1 subscription, upgrade your subscription and register a payment card to "
                   "unlock your account.")
                   .arg(product);
      addButton(m, links.Get(MolvoLinks::ChangeCreditCardLink), QObject::tr("Register payment card"));
      addButton(m, QString(), notNow);
      break;
    default:
      // For an error that is not one of these locks the texts and buttons stay empty; callers have
      // to look at valid before showing anything.
      m.valid = false;
      break;
  }
  return m;
}

}  // namespace Molvo
