/*
 * Checks one brand profile from three sides: the text its getters return, the virtual-table slot
 * that holds them, and the values that depend on the language, another getter or the program's
 * path. A macro-built table pairs a getter with its expected slot, the slot read from its member
 * pointer and its expected text, and a data-driven test walks that table by index. initTestCase()
 * has to make the first Get() calls and then set the language to "en", because the photos name in
 * the table depends on that shared setting.
 */
#include <QThread>
#include <cstdint>
#include <cstring>

#include "settings/molvobrand.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "settingsfixture.h"
#include "testenv.h"

namespace {

// The virtual-table slot of a virtual member function (Itanium C++ ABI: offset in bytes plus one).
template <typename Pmf>
int slotOf(Pmf pmf) {
  // Mirrors the two words of a member pointer. For a non-virtual function the first word is a
  // plain code address, whose low bit is clear, so the result is -1.
  struct {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } rep;
  static_assert(sizeof(pmf) == sizeof(rep), "unexpected member pointer size");
  // The language has no cast from a member pointer to an integer, so the bytes are copied; the
  // assertion above keeps the copy within both objects.
  std::memcpy(&rep, &pmf, sizeof rep);
  // With 8-byte pointers, slot 2 lies at offset 16 and is stored as 17: the low bit is set, and
  // (17 - 1) / 8 gives 2.
  return rep.ptr & 1 ? static_cast<int>((rep.ptr - 1) / sizeof(void*)) : -1;
}

template <typename T>
QString text(const T& value) {
  return QVariant::fromValue(value).toString();
}
// QVariant has no string form for a pair, so this one is spelled out: an empty text with false
// becomes "|false".
template <>
QString text(const QPair<QString, bool>& value) {
  return QStringLiteral("%1|%2").arg(value.first,
                                     value.second ? QStringLiteral("true") : QStringLiteral("false"));
}

// The slot comes from the compiled class while expectedSlot is written by hand, so a getter that
// moves shows up as a difference between the two.
struct Getter {
  const char* name;
  int expectedSlot;
  int slot;
  std::function<QString(const WhiteLabel*)> value;
  const char* expected;
};

// clang-format off
#define GETTER(n, fn, expected) \
  Getter{#fn, n, slotOf(&WhiteLabel::fn), [](const WhiteLabel* w) { return text(w->fn()); }, expected}
// clang-format on

const QList<Getter>& getters() {
  // Entries stand in slot order, since the index of an entry is also compared with its number.
  // Several getters return the same text, such as slots 8 and 9, and only the slot check can tell
  // those apart when they are swapped.
  static const QList<Getter> list = {
      GETTER(0, organizationDomain, "molvo.example"),
      GETTER(1, companyName, "Molvo"),
      GETTER(2, organizationName, "Molvo"),
      GETTER(3, applicationName, "MolvoWorld"),
      GETTER(4, userAgentName, "Molvo Cloud"),
      GETTER(5, logFileName, "molvo.log"),
      GETTER(6, tempFolderName, "Molvo"),
      GETTER(7, customerGroup, "CUST"),
      GETTER(8, productDisplayName, "Molvo Cloud"),
      GETTER(9, windowTitle, "Molvo Cloud"),
      GETTER(10, legacyLogFile, "|false"),
      GETTER(11, supportEmail, "support@molvo.example"),
      GETTER(12, termsOfUseUrl, ""),
      GETTER(13, upgradeUrl, "https://127.0.0.1:18452/upgrade"),
      GETTER(14, reservedText14, ""),
      GETTER(15, codeLinkUrl, ""),
      GETTER(16, publicWebHost, "127.0.0.1:18453"),
      GETTER(17, brandWebHost, "127.0.0.1:18452"),
      GETTER(18, photosAppName, "Molvo Photos"),
      GETTER(19, usesWhiteLabelImages, "false"),
      GETTER(20, allowsColoredIcons, "false"),
      GETTER(21, updateBrandCode, "cust"),
      GETTER(22, brandLinksApiKey, "TRUVSELD"),
      GETTER(23, buttonTextColor, "#bbbbbb"),
      GETTER(24, selectionBackgroundColor, "#efefef"),
      GETTER(25, buttonSelectedTextColor, "#ffffff"),
      GETTER(26, buttonHoverTextColor, "#ffffff"),
      GETTER(27, fileServiceHost, "127.0.0.1:18443"),
      GETTER(28, syncFolderName, "Molvo Cloud"),
      GETTER(29, reservedText29, ""),
      GETTER(30, reservedText30, ""),
      GETTER(31, showsToolbarLogo, "true"),
      GETTER(32, opaqueString, "tbexowuqnaflrkvjmshgcdyipzetbnoxqfwalumkrjvhgsdy"),
      GETTER(33, linkColor, "#295FC7"),
      GETTER(34, syncFolderClsid, "{6b1f3c2e-5a4d-11e8-9c2d-fa7ae01bbebc}"),
      GETTER(35, setupHelperExeName, "Molvo Setup Helper.exe"),
      GETTER(36, warningWidgetButtonColor, "5F52BD"),
      GETTER(37, warningWidgetTitleColor, "5F52BD"),
      GETTER(38, warningWidgetTextColor, "45434c"),
      GETTER(39, warningWidgetButtonTextColor, "ffffff"),
      GETTER(40, appBundleName, "Molvo.app"),
      GETTER(41, bundleIdentifier, "example.molvo.MolvoWorld"),
  };
  return list;
}

// One virtual more than the profile: it lands right after the profile's last slot.
struct ProbeProfile : MolvoBrand {
  // Never called: only its slot number is read.
  virtual void extra() {}
};

// Overrides a single getter, to show whether another one picks up the change through the virtual
// call.
struct RenamedProduct : MolvoBrand {
  QString productDisplayName() const override { return QStringLiteral("Other Product"); }
};

}  // namespace

class TestWhiteLabel : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The very first Get() of the process, from several threads at once.
    QVector<WhiteLabel*> seen(8, nullptr);
    QList<QThread*> threads;
    for (int i = 0; i < seen.size(); ++i)
      threads << QThread::create([&seen, i] { seen[i] = WhiteLabel::Get(); });
    // Started only after all eight exist, so that their calls to Get() fall as close together as
    // possible.
    for (QThread* t : threads) t->start();
    for (QThread* t : threads) {
      // A QThread must not be destroyed while it runs, and waiting also guarantees that its write
      // to `seen` is finished before the comparison below.
      t->wait();
      delete t;
    }
    for (WhiteLabel* w : seen) QCOMPARE(w, WhiteLabel::Get());
    useBrandNames();
    MWSettings::instance()->clearSettings();
    // Set after the clearing, so that it holds whatever the clearing removes.
    MWSettings::instance()->setLanguage(QStringLiteral("en"));
  }

  void gettersInSlotOrder_data() {
    QTest::addColumn<int>("index");
    // The row carries just the index; naming it after the getter makes a failure report say which
    // one broke.
    for (int i = 0; i < getters().size(); ++i) QTest::newRow(getters().at(i).name) << i;
  }
  void gettersInSlotOrder() {
    QFETCH(int, index);
    const Getter& g = getters().at(index);
    // First the table is checked against itself, then against the compiled class, so a misplaced
    // entry is not mistaken for a moved getter.
    QCOMPARE(g.expectedSlot, index);
    QCOMPARE(g.slot, g.expectedSlot);
    QCOMPARE(g.value(WhiteLabel::Get()), QString::fromLatin1(g.expected));
  }

  void nothingElseInTheVirtualTable() {
    // Slots 0 to 41 make 42 entries, so the next free slot is 42. A virtual added to the profile
    // without an entry here would push the probe to 43.
    QCOMPARE(getters().size(), 42);
    QCOMPARE(slotOf(&ProbeProfile::extra), 42);
  }

  void toString_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    // Modes 1, 5 and 7 are gaps between or after the named ones and -1 lies below them; these must
    // yield the fallback text with their number.
    QTest::newRow("0") << 0 << "Connecting";
    QTest::newRow("1") << 1 << "Invalid startupmode : 1";
    QTest::newRow("2") << 2 << "Maintenance";
    QTest::newRow("3") << 3 << "Confirm";
    QTest::newRow("4") << 4 << "Paused";
    QTest::newRow("5") << 5 << "Invalid startupmode : 5";
    QTest::newRow("6") << 6 << "Done";
    QTest::newRow("7") << 7 << "Invalid startupmode : 7";
    QTest::newRow("-1") << -1 << "Invalid startupmode : -1";
  }
  void toString() {
    QFETCH(int, mode);
    QFETCH(QString, text);
    // The leading :: is needed because this test's own toString() hides the free function.
    QCOMPARE(::toString(static_cast<StartupMode>(mode)), text);
  }

  void photosAppNameByLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    // Only the exact code "nb" selects the other name: neither a different case nor a country
    // suffix matches.
    QTest::newRow("nb") << "nb"
                        << "Molvo Bilder";
    QTest::newRow("NB") << "NB"
                        << "Molvo Photos";
    QTest::newRow("nb_NO") << "nb_NO"
                           << "Molvo Photos";
    QTest::newRow("empty") << ""
                           << "Molvo Photos";
    QTest::newRow("en") << "en"
                        << "Molvo Photos";
  }
  void photosAppNameByLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, name);
    MWSettings::instance()->setLanguage(language);
    // Get() returns the same object for every row, so the name has to be worked out at the call
    // and not kept from construction.
    QCOMPARE(WhiteLabel::Get()->photosAppName(), name);
    MWSettings::instance()->setLanguage(QStringLiteral("en"));
  }

  void userAgentNameFollowsTheProductName() {
    const RenamedProduct profile;
    QCOMPARE(profile.userAgentName(), QStringLiteral("Other Product"));
  }

  void applicationIcon() {
    QString expected = QCoreApplication::applicationFilePath();
    // Without a slash in the path the replacement below would change nothing and the test would
    // prove nothing.
    QVERIFY(expected.contains(QLatin1Char('/')));
    // A path like /a/b must come back as \a\b,0, the Windows notation of a file followed by an
    // icon index.
    expected.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QCOMPARE(WhiteLabel::Get()->applicationIcon(), expected + QStringLiteral(",0"));
  }
};

MOLVO_TEST_MAIN(TestWhiteLabel)
#include "tst_whitelabel.moc"
