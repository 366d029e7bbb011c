/*
 * Registers the picture resource once, by way of a function-local static, and picks the picture
 * set, with the test override taking precedence over the brand profile.
 */
#include "gui/widgets/guipictures.h"

#include "settings/whitelabel.h"

static void initGuiPictures() { Q_INIT_RESOURCE(guipictures); }

namespace GuiPictures {

void ensureLoaded() {
  static const bool once = [] {
    initGuiPictures();
    return true;
  }();
  (void)once;
}

namespace {
int g_override = -1;
}

bool brandImages() { return g_override >= 0 ? g_override == 1 : WhiteLabel::Get()->usesWhiteLabelImages(); }

void overrideBrandImages(int useBrand) { g_override = useBrand; }

}  // namespace GuiPictures
