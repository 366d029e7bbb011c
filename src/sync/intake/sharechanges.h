#pragma once

#include <memory>

namespace MNote {
class MNotification;
}

namespace MSync {
class SharedFolderManager;

// Records on the notification which shared folder its path lies in (an empty record when none).
void add_shared_folder_info(MNote::MNotification& note, const std::shared_ptr<SharedFolderManager>& manager);
}  // namespace MSync
