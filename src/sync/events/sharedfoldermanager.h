#pragma once

// The shared-folder manager lives with the share records.
#include "sync/shares/sharedfoldermanager.h"
