#pragma once

#include <QString>
#include <memory>

class transformmodel;

namespace MSync {
class Sync;
}

// The questions the sync puts to the user, from the problem list to their dialogs and back:
// each notice that asks (held deletes, a sync folder that is gone) opens its dialog when it
// comes and again when the user opens its row, with a notification that opens it too. Held
// deletes go to the engine as the user answers them; a sync folder chosen again is set up
// anew there (the old database goes to the Trash, so that the folder syncs as a first link:
// whatever the account and the folder hold is brought together, nothing deleted), and the
// start-up's own retry starts sync in it. GUI thread, once, after the facade has its model.
namespace SyncQuestions {

void wire(transformmodel* model, std::shared_ptr<MSync::Sync> sync);

// Whether `location` may be synced and have a state file written into it. A folder that is
// gone, or an empty one without its state file where a database says it has synced before (the
// mount point of a volume that is not mounted), is not the sync folder: nothing is written into
// it, sync does not start, and the problem list says why (until it is back). A first sync on an
// empty folder has no database and nothing to lose.
bool syncFolderReady(MSync::Sync* sync, const QString& location);

}  // namespace SyncQuestions
