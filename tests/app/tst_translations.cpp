#include <QApplication>
#include <QMessageBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#define MOLVO_TEST_APPLICATION QApplication
#include "common/standardbuttons.h"
#include "platform/confined.h"
#include "testenv.h"

// Outside any namespace, as Qt's resource registration asks: a static build links the
// catalogs without running their initialisers.
static void initCatalogs() {
  Q_INIT_RESOURCE(client_lang);
  Q_INIT_RESOURCE(onboarder_lang);
}

namespace {

struct Sample {
  const char* context;
  const char* source;
};

// Texts every user meets, spread over the windows, the tray, the notifications, the assistant
// and its browser pages; each of them reads differently in every language.
const Sample kClientSamples[] = {
    {"mwGui", "Settings"},
    {"mwGui", "Pause %1..."},
    {"mwGui", "Add folder"},
    {"mwDownloadWizardContinue", "Choose where to save your download:"},
    {"MWSystemTray", "Quit"},
    {"notifications", "%1 backed up"},
    {"mwFolderDelegate", "Drag folders into this area"},
    {"QObject", "Pictures"},
    {"Platform", "a folder on the way is a link"},
};
const Sample kAssistantSamples[] = {
    {"SetupDialog", "Welcome to %1"},
    {"SetupDialog", "Choose folders to back up\nfrom your computer to %1"},
    {"browserutil", "Login successful"},
    {"defaultfolderwidget", "%1 - calculating size"},
    {"QObject", "Pictures"},
};

const QStringList kClientLanguages = {"ca", "cs", "da", "de", "en", "es", "fi",
                                      "fr", "nb", "nl", "pt", "sr", "sv"};
const QStringList kAssistantLanguages = {"cs", "da", "de", "en", "fi", "fr", "nb", "nl", "sr", "sv"};

}  // namespace

class TestTranslations : public QObject {
  Q_OBJECT

  static void rows(const char* program, const QString& pattern, const QStringList& languages) {
    for (const QString& lang : languages)
      QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(program), lang)))
          << pattern.arg(lang) << lang << QByteArray(program);
  }

 private slots:
  void initTestCase() { initCatalogs(); }

  void everyCatalogTranslatesItsSample_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("program");
    rows("client", QStringLiteral(":lang/client_%1.qm"), kClientLanguages);
    rows("assistant", QStringLiteral(":/res/lang/onboarder_%1.qm"), kAssistantLanguages);
  }
  void everyCatalogTranslatesItsSample() {
    QFETCH(QString, resource);
    QFETCH(QString, language);
    QFETCH(QByteArray, program);
    QTranslator catalog;
    QVERIFY2(catalog.load(resource), qPrintable(resource));
    QCOMPARE(catalog.language(), language);
    const bool client = program == "client";
    const Sample* begin = client ? std::begin(kClientSamples) : std::begin(kAssistantSamples);
    const Sample* end = client ? std::end(kClientSamples) : std::end(kAssistantSamples);
    for (const Sample* s = begin; s != end; ++s) {
      const QString text = catalog.translate(s->context, s->source);
      QVERIFY2(!text.isEmpty(), s->source);
      // English shows its source; every other language its own words.
      if (language == QLatin1String("en"))
        QCOMPARE(text, QString::fromUtf8(s->source));
      else
        QVERIFY2(text != QString::fromUtf8(s->source), qPrintable(language + QLatin1String(": ") + text));
    }
    // The words of Qt's own buttons, in every language the program speaks.
    for (const StandardButtons::Text& t : StandardButtons::texts())
      QVERIFY2(!catalog.translate(t.context, t.source).isEmpty(), t.source);
  }

  // A message box's standard buttons speak the language of the program's catalog.
  void standardButtonsSpeakTheLanguage() {
    QTranslator swedish;
    QVERIFY(swedish.load(QStringLiteral(":lang/client_sv.qm")));
    QCoreApplication::installTranslator(&swedish);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Avbryt"));
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    QCoreApplication::removeTranslator(&swedish);
  }

  // A count takes the plural form of the language: English says "1 file" and "2 files", and a
  // language with three forms (Czech, Serbian) has one for 2 to 4 and another for 5.
  void pluralTextsFollowTheCount_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en 1") << "en" << 1 << "1 file ( %1 )";
    QTest::newRow("en 2") << "en" << 2 << "2 files ( %1 )";
    QTest::newRow("sv 1") << "sv" << 1 << "1 fil ( %1 )";
    QTest::newRow("sv 3") << "sv" << 3 << "3 filer ( %1 )";
    QTest::newRow("fi 1") << "fi" << 1 << "1 tiedosto ( %1 )";
    QTest::newRow("fi 3") << "fi" << 3 << "3 tiedostoa ( %1 )";
    QTest::newRow("cs 1") << "cs" << 1 << "1 soubor ( %1 )";
    QTest::newRow("cs 3") << "cs" << 3 << "3 soubory ( %1 )";
    QTest::newRow("cs 5") << "cs" << 5 << "5 souborů ( %1 )";
    QTest::newRow("sr 21") << "sr" << 21 << "21 датотека ( %1 )";
    QTest::newRow("sr 3") << "sr" << 3 << "3 датотеке ( %1 )";
  }
  void pluralTextsFollowTheCount() {
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, shown);
    QTranslator catalog;
    QVERIFY(catalog.load(QStringLiteral(":lang/client_%1.qm").arg(language)));
    QCOMPARE(catalog.translate("QObject", "%n files ( %1 )", nullptr, count)
                 .replace(QLatin1String("%n"), QString::number(count)),
             shown);
  }

  // The English catalog shows some sources in other words, and mends the sources' slips.
  void englishShowsItsOwnWording_data() {
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tab key") << QByteArray("mwGui") << QByteArray("SyncTabText") << "Sync";
    QTest::newRow("dotted key") << QByteArray("MAuthPatchErrorDialog") << QByteArray("mauth.hidebutton.text")
                                << "Hide";
    QTest::newRow("start window") << QByteArray("StartupWindow") << QByteArray("Patching client")
                                  << "Upgrading application...";
    QTest::newRow("typo") << QByteArray("MolvoWorld") << QByteArray("An error occured")
                          << "An error occurred";
  }
  void englishShowsItsOwnWording() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, shown);
    QTranslator catalog;
    QVERIFY(catalog.load(QStringLiteral(":lang/client_en.qm")));
    QCOMPARE(catalog.translate(context, source), shown);
  }

  // Why a file cannot be written or read (the problem list and a job's failed files show it)
  // is told in the program's language, as the refusal is made.
  void refusalsSpeakTheLanguage() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/outside")));
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/root")));
    QVERIFY(QFile::link(dir.path() + QStringLiteral("/outside"), dir.path() + QStringLiteral("/root/linked")));
    const Platform::ConfinedRoot root(dir.path() + QStringLiteral("/root"));
    QVERIFY(root.isOpen());
    const auto refusal = [&] {
      const Platform::Confined way = root.openParent(dir.path() + QStringLiteral("/root/linked/deep/file"));
      if (way.fd >= 0) Platform::closeDescriptor(way.fd);
      return way.errorText;
    };
    QCOMPARE(refusal(), QStringLiteral("a folder on the way is a link"));
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":lang/client_de.qm")));
    QCoreApplication::installTranslator(&german);
    const QString shown = refusal();
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(shown, QStringLiteral("ein Ordner im Pfad ist ein Link"));
  }
};

MOLVO_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
