/*
 * Declares a brand that is nothing but overrides of WhiteLabel: it holds no state, and the methods
 * are const, so one object can serve callers throughout the program.
 */
#pragma once

#include "settings/whitelabel.h"

// The brand of this build. Its service hosts are the local service emulator's on the loopback
// address (see ServiceHosts for the ports), so a development build runs without any set-up.
class MolvoBrand : public WhiteLabel {
 public:
  QString organizationDomain() const override;
  QString companyName() const override;
  QString organizationName() const override;
  QString applicationName() const override;
  // Follows productDisplayName(), as syncFolderName() does.
  QString userAgentName() const override;
  QString logFileName() const override;
  QString tempFolderName() const override;
  QString customerGroup() const override;
  QString productDisplayName() const override;
  QString windowTitle() const override;
  // The name is empty and the flag false in this brand.
  QPair<QString, bool> legacyLogFile() const override;
  QString supportEmail() const override;
  QString termsOfUseUrl() const override;
  // Built on brandWebHost(), so the host is changed there and not here.
  QString upgradeUrl() const override;
  QString reservedText14() const override;
  QString codeLinkUrl() const override;
  QString publicWebHost() const override;
  QString brandWebHost() const override;
  // Depends on the language setting at the time of the call, so a caller that keeps the result
  // misses a later change.
  QString photosAppName() const override;
  bool usesWhiteLabelImages() const override;
  bool allowsColoredIcons() const override;
  // The customer group in lower case.
  QString updateBrandCode() const override;
  QString brandLinksApiKey() const override;
  QString buttonTextColor() const override;
  QString selectionBackgroundColor() const override;
  QString buttonSelectedTextColor() const override;
  QString buttonHoverTextColor() const override;
  // Host and port only; the scheme is left to the user of the value.
  QString fileServiceHost() const override;
  QString syncFolderName() const override;
  QString reservedText29() const override;
  QString reservedText30() const override;
  bool showsToolbarLogo() const override;
  QString opaqueString() const override;
  QString linkColor() const override;
  QUuid syncFolderClsid() const override;
  QString setupHelperExeName() const override;
  QString appBundleName() const override;
  // Ends in applicationName(), whose spelling and case it keeps.
  QString bundleIdentifier() const override;
};
