#pragma once

#include <QPair>
#include <QString>
#include <QUuid>

#include "settings/startupmode.h"

// The brand profile that this build carries: names, hosts, colours and switches, all fixed at
// build time. Get() gives the one profile object; it is never destroyed.
//
// The virtual table holds exactly these getters in this order and nothing else (no virtual
// destructor): callers and tests rely on the slot order.
class WhiteLabel {
 public:
  static WhiteLabel* Get();

  virtual QString organizationDomain() const = 0;          // 0
  virtual QString companyName() const = 0;                 // 1
  virtual QString organizationName() const = 0;            // 2
  virtual QString applicationName() const = 0;             // 3
  virtual QString userAgentName() const = 0;               // 4
  virtual QString logFileName() const = 0;                 // 5
  virtual QString tempFolderName() const = 0;              // 6
  virtual QString customerGroup() const = 0;               // 7
  virtual QString productDisplayName() const = 0;          // 8
  virtual QString windowTitle() const = 0;                 // 9
  virtual QPair<QString, bool> legacyLogFile() const = 0;  // 10
  virtual QString supportEmail() const = 0;                // 11
  virtual QString termsOfUseUrl() const = 0;               // 12
  virtual QString upgradeUrl() const = 0;                  // 13
  virtual QString reservedText14() const = 0;              // 14
  virtual QString codeLinkUrl() const = 0;                 // 15
  virtual QString publicWebHost() const = 0;               // 16
  virtual QString brandWebHost() const = 0;                // 17
  // Reads the interface language from the settings store: never call it while holding the store lock.
  virtual QString photosAppName() const = 0;      // 18
  virtual bool usesWhiteLabelImages() const = 0;  // 19
  virtual bool allowsColoredIcons() const = 0;    // 20
  virtual QString updateBrandCode() const = 0;    // 21
  // Comes from the service-keys configuration, which reads the settings store.
  virtual QString brandLinksApiKey() const = 0;          // 22
  virtual QString buttonTextColor() const = 0;           // 23
  virtual QString selectionBackgroundColor() const = 0;  // 24
  virtual QString buttonSelectedTextColor() const = 0;   // 25
  virtual QString buttonHoverTextColor() const = 0;      // 26
  virtual QString fileServiceHost() const = 0;           // 27
  virtual QString syncFolderName() const = 0;            // 28
  virtual QString reservedText29() const = 0;            // 29
  virtual QString reservedText30() const = 0;            // 30
  virtual bool showsToolbarLogo() const = 0;             // 31
  virtual QString opaqueString() const = 0;              // 32
  virtual QString linkColor() const = 0;                 // 33
  virtual QUuid syncFolderClsid() const = 0;             // 34
  virtual QString setupHelperExeName() const = 0;        // 35
  virtual QString warningWidgetButtonColor() const;      // 36
  virtual QString warningWidgetTitleColor() const;       // 37
  virtual QString warningWidgetTextColor() const;        // 38
  virtual QString warningWidgetButtonTextColor() const;  // 39
  virtual QString appBundleName() const = 0;             // 40
  virtual QString bundleIdentifier() const = 0;          // 41

  // The executable's path with every "/" turned into "\" and ",0" appended.
  QString applicationIcon() const;

 protected:
  WhiteLabel() = default;
  WhiteLabel(const WhiteLabel&) = delete;
  WhiteLabel& operator=(const WhiteLabel&) = delete;
};
