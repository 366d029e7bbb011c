// The interface language follows the system locale when none is stored. Qt reads the locale once per
// process, so the test's CMake entry starts this program with LC_ALL=de_DE.UTF-8.
#include <QLocale>

#include "settings/mwsettings.h"
#include "settingsfixture.h"
#include "testenv.h"

class TestLanguage : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useBrandNames();
    MWSettings::instance()->clearSettings();
  }

  void fromTheSystemLocale() {
    if (QLocale::system().name() != QLatin1String("de_DE"))
      QSKIP("run with LC_ALL=de_DE.UTF-8 (as ctest does)");
    MWSettings* s = MWSettings::instance();
    QCOMPARE(s->language(), QStringLiteral("de"));
    QCOMPARE(s->defaultLanguage(), QStringLiteral("de_DE"));
  }

  void storedLanguageWins() {
    MWSettings* s = MWSettings::instance();
    QSignalSpy spy(s, &MWSettings::languageChanged);
    s->setLanguage(QStringLiteral("nb"));
    QCOMPARE(s->language(), QStringLiteral("nb"));
    QCOMPARE(s->defaultLanguage(), QLocale::system().name());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("nb"));
  }
};

MOLVO_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
