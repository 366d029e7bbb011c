/*
 * Supplies the names, hosts, colours and switches that make up the brand. Most answers are
 * constants; some are built from other methods of the class, so changing one base value changes
 * those too. The photo app's name follows the language setting, and the brand links key comes from
 * ServiceKeys. Nothing is cached, so each call works out its answer anew.
 */
#include "settings/molvobrand.h"

#include "settings/mwsettings.h"
#include "settings/servicekeys.h"

QString MolvoBrand::organizationDomain() const { return QStringLiteral("molvo.example"); }
QString MolvoBrand::companyName() const { return QStringLiteral("Molvo"); }
QString MolvoBrand::organizationName() const { return QStringLiteral("Molvo"); }
QString MolvoBrand::applicationName() const { return QStringLiteral("MolvoWorld"); }
// Config::makeUserAgent() turns the blank into an underscore, so this appears as
// "Desktop_Molvo_Cloud" in the header.
QString MolvoBrand::userAgentName() const { return productDisplayName(); }
QString MolvoBrand::logFileName() const { return QStringLiteral("molvo.log"); }
QString MolvoBrand::tempFolderName() const { return QStringLiteral("Molvo"); }
QString MolvoBrand::customerGroup() const { return QStringLiteral("CUST"); }
QString MolvoBrand::productDisplayName() const { return QStringLiteral("Molvo Cloud"); }
QString MolvoBrand::windowTitle() const { return QStringLiteral("Molvo Cloud"); }
QPair<QString, bool> MolvoBrand::legacyLogFile() const { return qMakePair(QString(), false); }
QString MolvoBrand::supportEmail() const { return QStringLiteral("support@molvo.example"); }
QString MolvoBrand::termsOfUseUrl() const { return QString(); }
QString MolvoBrand::upgradeUrl() const { return QStringLiteral("https://%1/upgrade").arg(brandWebHost()); }
QString MolvoBrand::reservedText14() const { return QString(); }
QString MolvoBrand::codeLinkUrl() const { return QString(); }
QString MolvoBrand::publicWebHost() const { return QStringLiteral("127.0.0.1:18453"); }
QString MolvoBrand::brandWebHost() const { return QStringLiteral("127.0.0.1:18452"); }

QString MolvoBrand::photosAppName() const {
  // The match is exact: only "nb" gives the Norwegian name, and a longer code such as "nb_NO" gets
  // the English one.
  return MWSettings::instance()->language() == QLatin1String("nb") ? QStringLiteral("Molvo Bilder")
                                                                   : QStringLiteral("Molvo Photos");
}

bool MolvoBrand::usesWhiteLabelImages() const { return false; }
bool MolvoBrand::allowsColoredIcons() const { return false; }
// "CUST" becomes "cust", so the two codes cannot drift apart.
QString MolvoBrand::updateBrandCode() const { return customerGroup().toLower(); }
QString MolvoBrand::brandLinksApiKey() const { return ServiceKeys::value(ServiceKeys::BrandLinksApiKey); }
QString MolvoBrand::buttonTextColor() const { return QStringLiteral("#bbbbbb"); }
QString MolvoBrand::selectionBackgroundColor() const { return QStringLiteral("#efefef"); }
QString MolvoBrand::buttonSelectedTextColor() const { return QStringLiteral("#ffffff"); }
QString MolvoBrand::buttonHoverTextColor() const { return QStringLiteral("#ffffff"); }
QString MolvoBrand::fileServiceHost() const { return QStringLiteral("127.0.0.1:18443"); }
// A new display name also renames the sync folder, as well as the user agent.
QString MolvoBrand::syncFolderName() const { return productDisplayName(); }
QString MolvoBrand::reservedText29() const { return QString(); }
QString MolvoBrand::reservedText30() const { return QString(); }
bool MolvoBrand::showsToolbarLogo() const { return true; }
QString MolvoBrand::opaqueString() const {
  return QStringLiteral("tbexowuqnaflrkvjmshgcdyipzetbnoxqfwalumkrjvhgsdy");
}
QString MolvoBrand::linkColor() const { return QStringLiteral("#295FC7"); }
// QUuid yields a null id for text it cannot parse, so an edit has to keep the braces and the digit
// groups.
QUuid MolvoBrand::syncFolderClsid() const {
  return QUuid(QStringLiteral("{6b1f3c2e-5a4d-11e8-9c2d-fa7ae01bbebc}"));
}
QString MolvoBrand::setupHelperExeName() const { return QStringLiteral("Molvo Setup Helper.exe"); }
QString MolvoBrand::appBundleName() const { return QStringLiteral("Molvo.app"); }
// Gives "example.molvo.MolvoWorld"; a change of applicationName() changes the bundle's identity
// too.
QString MolvoBrand::bundleIdentifier() const { return QStringLiteral("example.molvo.") + applicationName(); }
