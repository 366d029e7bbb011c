/*
 * Builds the wizard's style sheets as strings, joining fixed text with colours and fonts looked up
 * by brand. Text styles go through font, which falls back to fontOf when the table has no row for
 * the brand; the font tables are empty, so the defaults apply whatever the brand. The one filled
 * table is the colour table in button_css. Nothing is kept between calls, so a widget changes its
 * look only when a newly built sheet is set on it.
 */
#include "onboarder/setupcss.h"

#include <QHash>
#include <QPair>

namespace setup_css {

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this file.
const QString default_brand = QStringLiteral("Molvocloud");

namespace {

const QString kFamily = QStringLiteral("Roboto,'Helvetica Neue',Helvetica,Arial,sans-serif");

// The closing semicolon is part of the result, so callers can append a further declaration or a
// closing brace directly.
QString fontOf(int points) { return QStringLiteral("font: %1pt \"%2\";").arg(points).arg(kFamily); }

// A brand's own font declaration from a table, else the default one.
QString font(const QHash<QString, QString>& table, const QString& brand, int points) {
  // A table row replaces the whole declaration, size included: points counts only for a brand
  // without a row.
  return table.value(brand, fontOf(points));
}

// Tables of brand rows, built on every call. Only the default brand is configured here; a
// white-label build adds its rows beside it.
QHash<QString, QString> noFonts() { return {}; }

}  // namespace

// Takes a colour, not a brand, and pastes it in unchecked, so it must already be valid style sheet
// syntax.
QString button_link_css(QString color) {
  return QStringLiteral("QPushButton { border:0px; text-decoration:underline; color: ") + color + QStringLiteral("}");
}

QString openlinkinbrowser_css(QString brand) {
  return QStringLiteral(
             "QLabel:a:hover {text-decoration: underline; }; QLabel:a {  color: #9C61E8;  text-decoration: none; "
             "};QLabel { ") +
         font(noFonts(), brand, 13) + QStringLiteral(" }");
}

QString button_css(QString brand) {
  // Complete sheets of brands that bring their own; none for the default brand.
  const QList<QPair<QString, QString>> replacements;
  // The first row whose key equals the brand or occurs inside it wins. The isEmpty test is needed
  // because every string contains the empty one, so an empty key would match every brand.
  for (const auto& r : replacements)
    if (brand == r.first || (!r.first.isEmpty() && brand.contains(r.first))) return r.second;
  QHash<QString, QPair<QString, QString>> colours;
  colours.insert(default_brand, qMakePair(QStringLiteral("rgb(69, 170, 60)"), QStringLiteral("#ffffff")));
  const QHash<QString, QString> radius;
  const QHash<QString, QString> families;  // brands whose buttons use a family of their own
  QString family = kFamily;
  // Keys match as substrings and the loop does not stop at a hit. QHash has no fixed order, so
  // keys that match the same brand would give an unpredictable family.
  for (auto it = families.constBegin(); it != families.constEnd(); ++it)
    if (brand.contains(it.key())) family = it.value();
  const QString r = radius.value(brand, QStringLiteral("4px"));
  // Comes after the radius and family lookups, which need the caller's own brand. "Acme", for
  // example, has no colour row and gets rgb(69, 170, 60) with #ffffff text; without this step both
  // colours would be empty strings.
  if (!colours.contains(brand)) brand = default_brand;
  const QString background = colours.value(brand).first;
  const QString text = colours.value(brand).second;
  return QStringLiteral("QPushButton:hover{        background-color: ") + background +
         QStringLiteral(";        color: ") + text +
         QStringLiteral(";}QPushButton {        border-radius: ") + r +
         QStringLiteral(";        padding: 5px 15px 2px 5px;        background-color: ") + background +
         QStringLiteral(";        color: ") + text + QStringLiteral(";        font: bold large \"") + family +
         QStringLiteral("\";        height: 35px;        border: 1px solid rgb(226, 226, 226);}"
                        "QPushButton:disabled {        background: transparent ") +
         background + QStringLiteral(";        padding-top: 2px;        padding-left: 3px;        color: black;}");
}

// The brand is ignored. The hover and focus border repeats the default brand's green from
// button_css as a literal, so a change there has to be made here too.
QString secondary_button_css(QString) {
  // The quieter buttons beside a wait: outlined, in the text's grey, with a visible focus.
  return QStringLiteral("QPushButton {        border-radius: 4px;        padding: 6px 15px 6px 15px;"
                        "        background-color: #ffffff;        color: rgb(74, 74, 74);        font: 11pt \"") +
         kFamily +
         QStringLiteral("\";        border: 1px solid rgb(168, 168, 168);}"
                        "QPushButton:hover, QPushButton:focus {        border: 1px solid rgb(69, 170, 60);}");
}

QString listwidget_css(QString) {
  // Selected items get the same transparent background as the others, so a selection does not
  // show.
  return QStringLiteral(
      "QListView { /* Won't work without borders set */\tborder-radius: 5px;\tborder: 1px solid #b8b8b8;\tpadding-top: "
      "10px;}QListWidget::item{ \tbackground: transparent;}QListWidget::item:selected{\t    background: transparent;}");
}

// Returns bare declarations without a selector, which Qt applies to the widget the sheet is set
// on. They cannot be joined with sheets made of selector blocks, such as those for buttons.
QString title_css(QString brand) {
  const QHash<QString, QString> colours;
  return QStringLiteral("color:") + colours.value(brand, QStringLiteral("rgb(74,74,74)")) + QStringLiteral(";") +
         font(noFonts(), brand, 30);
}

QString subtitle_css(QString brand) {
  const QHash<QString, QString> colours;
  return QStringLiteral("color:") + colours.value(brand, QStringLiteral("rgb(110,110,110)")) + QStringLiteral(";") +
         font(noFonts(), brand, 18);
}

// In this group the colour is fixed and only the font lookup depends on the brand.
QString error_css(QString brand) { return QStringLiteral("color:rgb(255,0,0);") + font(noFonts(), brand, 18); }
QString box_label_css(QString brand) { return QStringLiteral("color:rgb(88,88,88);") + font(noFonts(), brand, 18); }
QString disabled_text(QString brand) { return QStringLiteral("color:rgb(180,180,180);") + font(noFonts(), brand, 18); }
QString enabled_text(QString brand) { return QStringLiteral("color:rgb(90,90, 90);") + font(noFonts(), brand, 18); }
QString checkbox_css(QString brand) {
  return QStringLiteral("color:rgb(90,90, 90);spacing: 10px;") + font(noFonts(), brand, 14);
}
QString note_css(QString brand) { return QStringLiteral("color:rgb(110,110,110);") + font(noFonts(), brand, 12); }
QString note_error_css(QString brand) { return QStringLiteral("color:rgb(255,0,0);") + font(noFonts(), brand, 12); }

QString change_sync_location_enabled(QString brand) {
  return QStringLiteral("QPushButton {    border:0px;    color: #9C61E8;    text-decoration:underline;    ") +
         font(noFonts(), brand, 14) + QStringLiteral("}");
}

// Differs from the enabled sheet only in colour, so switching between the two does not move the
// layout.
QString change_sync_location_disabled(QString brand) {
  return QStringLiteral("QPushButton {    border:0px;    color: #a8a8a8;    text-decoration:underline;    ") +
         font(noFonts(), brand, 14) + QStringLiteral("}");
}

QString line_edit_css(QString brand) {
  const QHash<QString, QString> fonts;
  // The default font here does not come from kFamily, so a change of the common family leaves this
  // field as it is. The pencil is a Qt resource and is found only once the resources are
  // registered.
  return QStringLiteral(
             "QLineEdit { border-top: 0px;border-left: 0px;border-right: 0px;padding-left:10px;color: "
             "rgb(74,74,74);text-decoration: underline;") +
         fonts.value(brand, QStringLiteral("font: 31pt \".SF NS Text\";")) +
         QStringLiteral(
             "background-image: url(:/setup/res/non-whitelabel-images/pencil.png);background-repeat: "
             "no-repeat;background-attachment: fixed;background-position: right; }");
}

}  // namespace setup_css
