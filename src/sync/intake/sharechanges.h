#pragma once

#include <memory>

class Event;

namespace MNote {
class MNotification;
}

namespace MSync {
class SharedFolderManager;
class msynccontext;
class MSyncEventQueue;

// Records on the notification which shared folder its path lies in (an empty record when none).
void add_shared_folder_info(MNote::MNotification& note, const std::shared_ptr<SharedFolderManager>& manager);

// The shared-folder stage of local change handling: deletes that touch shared folders go to
// the shared-folder manager to be held, and folders that carry a marker file are sorted out
// (in place, moved, moved with a parent, copied, nested in another share). True when the
// change needs nothing more; false when the ordinary checks go on with it. Sync thread.
bool shared_folder_stage(const std::shared_ptr<msynccontext>& context, MSyncEventQueue& queue,
                         const std::shared_ptr<Event>& event);
}  // namespace MSync
