#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QImage>
#include <QSet>

#include "gui/widgets/qprogressindicator.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// The indicator drawn alone (no window background) into a transparent picture of its size.
QImage draw(QProgressIndicator& indicator) {
  QImage image(indicator.size(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(1);
  image.fill(Qt::transparent);
  indicator.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

bool blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

// Counts the animation's timer events, by timer.
class TimerLog : public QObject {
 public:
  QList<int> ids;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer) ids.append(static_cast<QTimerEvent*>(event)->timerId());
    return false;
  }
};

}  // namespace

class TestProgressIndicator : public QObject {
  Q_OBJECT

 private slots:
  // The capsules' measures, and where the first one is drawn: straight up from the centre,
  // from the outer radius in, opaque, with nothing inside the inner radius.
  void capsules_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("corner");
    QTest::newRow("20 px") << 20 << 9 << 3 << 6 << 2 << 1;
    QTest::newRow("64 px") << 64 << 31 << 11 << 20 << 4 << 2;
  }
  void capsules() {
    QFETCH(int, side);
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, height);
    QFETCH(int, width);
    QFETCH(int, corner);
    const QProgressIndicator::Capsules c = QProgressIndicator::capsulesFor(side);
    QCOMPARE(c.outerRadius, outer);
    QCOMPARE(c.innerRadius, inner);
    QCOMPARE(c.height, height);
    QCOMPARE(c.width, width);
    QCOMPARE(c.cornerRadius, corner);

    QProgressIndicator indicator;
    indicator.resize(side, side);
    QVERIFY(blank(draw(indicator)));  // stopped: nothing
    indicator.setDisplayedWhenStopped(true);
    const QImage image = draw(indicator);
    const int centre = (side - 1) / 2;
    // The middle of the first capsule is opaque black; inside the inner radius nothing is drawn.
    const QRgb middle = image.pixel(centre, centre - (outer + inner) / 2);
    QCOMPARE(qAlpha(middle), 255);
    QCOMPARE(qRed(middle), 0);
    QCOMPARE(qAlpha(image.pixel(centre, centre - inner + 1)), 0);
    QCOMPARE(qAlpha(image.pixel(centre, centre)), 0);
    // The last capsule, 30 degrees to the right of the first, is faint: a twelfth opaque.
    const QPointF last = QTransform().rotate(30).map(QPointF(0, -(outer + inner) / 2.0));
    const int alpha = qAlpha(image.pixel(centre + qRound(last.x()), centre + qRound(last.y())));
    QVERIFY2(alpha > 0 && alpha <= 255 / 12 + 3, qPrintable(QString::number(alpha)));
  }

  // Each step moves the bright capsule on by 30 degrees: the capsule drawn at the top is the
  // one the angle says, with its transparency.
  void stepsTurnTheCapsules() {
    QProgressIndicator indicator;
    indicator.resize(64, 64);
    indicator.setDisplayedWhenStopped(true);
    indicator.startAnimation();
    QVERIFY(indicator.isAnimated());
    QTRY_VERIFY_WITH_TIMEOUT(indicator.angle() >= 60, 10000);
    indicator.stopAnimation();
    QVERIFY(!indicator.isAnimated());
    const int step = indicator.angle() / 30;
    QCOMPARE(indicator.angle() % 30, 0);
    const QImage image = draw(indicator);
    const int alpha = qAlpha(image.pixel(31, 31 - 21));
    const int expected = qRound(255 * (1.0 - step / 12.0));
    QVERIFY2(qAbs(alpha - expected) <= 3, qPrintable(QStringLiteral("%1 at step %2").arg(alpha).arg(step)));
  }

  // One timer however often it is started, each start back at the first position; a new delay
  // replaces the running timer; stopped, no timer is left.
  void oneTimerAtATime() {
    QProgressIndicator indicator;
    TimerLog log;
    indicator.installEventFilter(&log);
    indicator.startAnimation();
    QTRY_VERIFY_WITH_TIMEOUT(indicator.angle() > 0, 10000);
    indicator.startAnimation();
    QCOMPARE(indicator.angle(), 0);
    log.ids.clear();
    QTRY_VERIFY_WITH_TIMEOUT(log.ids.size() >= 4, 10000);
    QCOMPARE(QSet<int>(log.ids.begin(), log.ids.end()).size(), 1);

    indicator.setAnimationDelay(5);
    QCOMPARE(indicator.animationDelay(), 5);
    QVERIFY(indicator.isAnimated());
    log.ids.clear();
    QTRY_VERIFY_WITH_TIMEOUT(log.ids.size() >= 4, 10000);
    QCOMPARE(QSet<int>(log.ids.begin(), log.ids.end()).size(), 1);

    indicator.stopAnimation();
    log.ids.clear();
    QTest::qWait(50);
    QVERIFY(log.ids.isEmpty());
    indicator.setAnimationDelay(80);  // stopped: stored only
    QVERIFY(!indicator.isAnimated());
  }

  void screenshot() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Busy"));
    QProgressIndicator small(&window), large(&window);
    small.setGeometry(10, 10, 20, 20);
    large.setGeometry(40, 10, 64, 64);
    large.setColor(QColor(0x00, 0x92, 0xb2));
    small.setDisplayedWhenStopped(true);
    large.setDisplayedWhenStopped(true);
    window.resize(114, 84);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QVERIFY(!MolvoTest::saveScreenshot(&window, QStringLiteral("progressindicator")).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestProgressIndicator)
#include "tst_qprogressindicator.moc"
