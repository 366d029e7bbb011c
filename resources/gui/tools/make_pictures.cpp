// Draws the stand-in pictures of the window widgets into resources/gui/ (each at normal size
// and at double resolution, "@2x"). Run from the project root:
//   g++ -std=c++17 -fPIC resources/gui/tools/make_pictures.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/mkpics
//   QT_QPA_PLATFORM=offscreen /tmp/mkpics resources/gui
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

// Set at the start of main(), before the first save(), which puts it in front of each relative
// file name.
static QString g_root;

// Runs draw twice with the same logical size; only the painter is scaled, so drawing code works in
// normal-size coordinates throughout. A size of 26x26 gives a 26x26 file and a 52x52 one.
static void save(const QString& rel, QSize size, const std::function<void(QPainter&, QSize)>& draw) {
  for (int scale : {1, 2}) {
    QImage image(size * scale, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without this the parts that draw leaves untouched
    // would show garbage.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    draw(p, size);
    p.end();
    QString path = g_root + "/" + rel;
    if (scale == 2) path.insert(path.lastIndexOf('.'), "@2x");
    // QImage::save() does not create missing folders; it would just fail.
    QDir().mkpath(QFileInfo(path).path());
    image.save(path);
  }
}

// Draws in strokes around the point (43, 23), the middle of the 86x46 pictures that buttonSet()
// asks for. A key other than the first three falls through to the gear, which is how "settings"
// gets its picture.
static void glyph(QPainter& p, const QString& key, QColor c) {
  p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const QPointF o(43, 23);
  if (key == "general") {  // a house
    QPainterPath path;
    path.moveTo(o + QPointF(-13, -1));
    path.lineTo(o + QPointF(0, -13));
    path.lineTo(o + QPointF(13, -1));
    p.drawPath(path);
    p.drawRect(QRectF(o + QPointF(-9, -3), QSizeF(18, 15)));
    p.drawRect(QRectF(o + QPointF(-3, 4), QSizeF(6, 8)));
  } else if (key == "folders") {  // a folder
    QPainterPath path;
    path.moveTo(o + QPointF(-14, -9));
    path.lineTo(o + QPointF(-5, -9));
    path.lineTo(o + QPointF(-2, -5));
    path.lineTo(o + QPointF(14, -5));
    path.lineTo(o + QPointF(14, 11));
    path.lineTo(o + QPointF(-14, 11));
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(o + QPointF(-14, -1), o + QPointF(14, -1));
  } else if (key == "status") {  // up and down arrows
    p.drawLine(o + QPointF(-6, 12), o + QPointF(-6, -11));
    p.drawLine(o + QPointF(-12, -5), o + QPointF(-6, -11));
    p.drawLine(o + QPointF(0, -5), o + QPointF(-6, -11));
    p.drawLine(o + QPointF(6, -12), o + QPointF(6, 11));
    p.drawLine(o + QPointF(0, 5), o + QPointF(6, 11));
    p.drawLine(o + QPointF(12, 5), o + QPointF(6, 11));
  } else {  // a gear
    p.drawEllipse(o, 9, 9);
    p.drawEllipse(o, 3.5, 3.5);
    for (int i = 0; i < 8; ++i) {
      // Eight teeth, 45 degrees apart. For i = 2 the angle is 90 degrees and the tooth runs from 9
      // to 13 units below the centre, since y grows downwards.
      const double a = i * M_PI / 4;
      p.drawLine(o + QPointF(qCos(a) * 9, qSin(a) * 9), o + QPointF(qCos(a) * 13, qSin(a) * 13));
    }
  }
}

// Writes three pictures for each key, differing only in stroke colour, then the text backgrounds
// and the toolbar band. The drawing lambdas may capture by reference because save() has finished
// calling them when it returns.
static void buttonSet(const QString& base, QColor normal, QColor over, QColor selected, QColor bgNormal,
                      QColor bgOver, QColor bgSelected) {
  for (const QString key : {"general", "folders", "status", "settings"}) {
    save(base + "/" + key + "/" + key + ".png", {86, 46}, [&](QPainter& p, QSize) { glyph(p, key, normal); });
    save(base + "/" + key + "/" + key + "-over.png", {86, 46}, [&](QPainter& p, QSize) { glyph(p, key, over); });
    save(base + "/" + key + "/" + key + "-selected.png", {86, 46},
         [&](QPainter& p, QSize) { glyph(p, key, selected); });
  }
  auto bg = [&](const QString& name, QColor c) {
    save(base + "/" + name + ".png", {86, 26}, [c](QPainter& p, QSize s) { p.fillRect(QRect(QPoint(), s), c); });
  };
  bg("txtbg", bgNormal);
  bg("txtbg-over", bgOver);
  bg("txtbg-selected", bgSelected);
  // The navigation bar's background, repeated across its width: a light band that darkens a
  // little towards the page.
  save(base + "/toolbar_bg.png", {8, 70}, [](QPainter& p, QSize s) {
    // The gradient spans the logical height of 70, so the double-size picture fades over the same
    // share of its height.
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor("#f6f6f6"));
    g.setColorAt(1, QColor("#e4e4e4"));
    p.fillRect(QRect(QPoint(), s), g);
  });
}

// Places everything by fractions of the size, so one drawing serves 32, 64 and 128 pixels. The
// fold colour fills the band behind the label, not the folded corner, and goes unused when the
// label is empty.
static void page(QPainter& p, QSize s, QColor fold, const QString& label) {
  const double w = s.width(), h = s.height();
  QPainterPath path;
  path.moveTo(w * 0.2, h * 0.06);
  path.lineTo(w * 0.62, h * 0.06);
  path.lineTo(w * 0.82, h * 0.26);
  path.lineTo(w * 0.82, h * 0.94);
  path.lineTo(w * 0.2, h * 0.94);
  path.closeSubpath();
  // The outline grows with the page: 1.6 units at a width of 64, 0.8 at 32.
  p.setPen(QPen(QColor("#8a8a8a"), w / 40.0));
  p.setBrush(Qt::white);
  p.drawPath(path);
  p.setBrush(QColor("#dddddd"));
  QPainterPath corner;
  corner.moveTo(w * 0.62, h * 0.06);
  corner.lineTo(w * 0.62, h * 0.26);
  corner.lineTo(w * 0.82, h * 0.26);
  corner.closeSubpath();
  p.drawPath(corner);
  if (!label.isEmpty()) {
    p.setPen(Qt::NoPen);
    p.setBrush(fold);
    p.drawRoundedRect(QRectF(w * 0.08, h * 0.52, w * 0.66, h * 0.26), w * 0.04, w * 0.04);
    QFont f;
    // Cut down to whole pixels: at a height of 64, 0.17 * 64 = 10.88 gives 10.
    f.setPixelSize(int(h * 0.17));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(w * 0.08, h * 0.52, w * 0.66, h * 0.26), Qt::AlignCenter, label);
  }
}

int main(int argc, char** argv) {
  // Must exist before page() draws its labels, because Qt's font handling needs a running
  // QGuiApplication.
  QGuiApplication app(argc, argv);
  g_root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/gui");

  buttonSet("images/buttons", QColor("#b9c7e6"), QColor("#ffffff"), QColor("#ffffff"), QColor("#22324f"),
            QColor("#2d4670"), QColor("#295fc7"));
  buttonSet("non-wl-images/guibuttons", QColor("#bbbbbb"), QColor("#ffffff"), QColor("#ffffff"),
            QColor("#3a3a3a"), QColor("#4a4a4a"), QColor("#5f6f86"));

  save("non-wl-images/search/system-search_16x.png", {26, 26}, [](QPainter& p, QSize) {
    p.setPen(QPen(QColor("#777777"), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(12, 12), 5, 5);
    p.drawLine(QPointF(15.6, 15.6), QPointF(20, 20));
  });

  // Each entry is the file name, then the band colour and the label. The empty label of "empty"
  // makes page() leave the band out.
  const QList<QPair<QString, QPair<QString, QString>>> mimes = {
      {"audio_x_monkey", {"#8e44ad", "AUD"}}, {"document", {"#2b6cb0", "DOC"}},
      {"empty", {"#999999", ""}},             {"exec", {"#444444", "EXE"}},
      {"image", {"#2f855a", "IMG"}},          {"pdf", {"#c53030", "PDF"}},
      {"presentation", {"#dd6b20", "PPT"}},   {"spreadsheet", {"#276749", "XLS"}},
      {"txt", {"#4a5568", "TXT"}},            {"utilities_file_archiver", {"#975a16", "ZIP"}},
      {"video", {"#6b46c1", "VID"}},          {"wordprocessing", {"#2c5282", "WRD"}},
      {"xml", {"#2c7a7b", "XML"}}};
  for (const auto& m : mimes)
    save("restore-ui/mime/" + m.first + ".png", {64, 64},
         [&](QPainter& p, QSize s) { page(p, s, QColor(m.second.first), m.second.second); });
  for (int size : {32, 128})
    save(QString("restore-ui/mime/%1/empty.png").arg(size), {size, size},
         [](QPainter& p, QSize s) { page(p, s, QColor(), QString()); });

  save("restore-ui/folder/folder.png", {32, 32}, [](QPainter& p, QSize) {
    p.setPen(QPen(QColor("#3d7ab8"), 1));
    p.setBrush(QColor("#7fb2e5"));
    QPainterPath back;
    back.moveTo(2, 6);
    back.lineTo(12, 6);
    back.lineTo(15, 9);
    back.lineTo(30, 9);
    back.lineTo(30, 27);
    back.lineTo(2, 27);
    back.closeSubpath();
    p.drawPath(back);
    // The lighter front is painted over the back shape, which stays visible only above y = 12.
    p.setBrush(QColor("#a6cbf0"));
    p.drawRect(QRectF(2, 12, 28, 15));
  });

  save("appicons/app-logo.png", {80, 80}, [](QPainter& p, QSize) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#295fc7"));
    p.drawRoundedRect(QRectF(4, 4, 72, 72), 16, 16);
    p.setBrush(Qt::white);
    QPainterPath cloud;
    cloud.addEllipse(QPointF(30, 44), 12, 12);
    cloud.addEllipse(QPointF(44, 36), 15, 15);
    cloud.addEllipse(QPointF(54, 46), 10, 10);
    cloud.addRect(QRectF(30, 44, 24, 12));
    p.drawPath(cloud.simplified());
  });
  return 0;
}
