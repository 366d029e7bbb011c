#pragma once

#include <QString>

// The compiled-in pictures of the window widgets (navigation buttons, search glass, file-type
// icons, folder icon, logo) live in a resource of the gui library; a static library registers
// it only when asked, so each user of a picture calls this first. Cheap after the first call.
namespace GuiPictures {
void ensureLoaded();
// The brand's picture set when the brand profile asks for it, else the neutral set; read at
// each call.
bool brandImages();
// For tests: forces one set (1 brand, 0 neutral); -1 follows the brand profile again.
void overrideBrandImages(int useBrand);
}  // namespace GuiPictures
