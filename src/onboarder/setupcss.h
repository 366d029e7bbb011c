#pragma once

#include <QString>

// The wizard's style sheets, one per kind of element, following the brand of the build.
// Every function is pure; a brand the tables do not name gets the default brand's look.
namespace setup_css {

extern const QString default_brand;  // "Molvocloud"

QString button_link_css(QString color);
QString openlinkinbrowser_css(QString brand);
QString button_css(QString brand);
QString secondary_button_css(QString brand);
QString listwidget_css(QString brand);
QString title_css(QString brand);
QString subtitle_css(QString brand);
QString error_css(QString brand);
QString box_label_css(QString brand);
QString disabled_text(QString brand);
QString enabled_text(QString brand);
QString line_edit_css(QString brand);
QString checkbox_css(QString brand);
QString change_sync_location_enabled(QString brand);
QString change_sync_location_disabled(QString brand);
QString note_css(QString brand);
// An error in the size of a note, for a line that stands close to its field.
QString note_error_css(QString brand);

}  // namespace setup_css
