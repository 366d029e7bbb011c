#pragma once

// Every sync event the engine core creates and queues, one header each.

#include <QSet>
#include <QStringList>

#include "server/push/mnotification.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/events/mabstractevent.h"
#include "sync/events/mclearshareevent.h"
#include "sync/events/mdeletepathevent.h"
#include "sync/events/mlocaldeleteevent.h"
#include "sync/events/mlocalfolderadded.h"
#include "sync/events/mlocalmoveevent.h"
#include "sync/events/mmoveevent.h"
#include "sync/events/mremotefolderadded.h"
#include "sync/shares/sharedfolder.h"
#include "sync/events/memptyevent.h"
#include "sync/events/mconfirmlocalstateevent.h"
#include "sync/transfers/mcopyevent.h"
#include "sync/transfers/mcoveredrevisionevent.h"
#include "sync/transfers/mdownloadevent.h"
#include "sync/transfers/mrestoreevent.h"
#include "sync/transfers/muploadevent.h"
#include "sync/transfers/mputbackevent.h"
#include "sync/transfers/mstrayuploadevent.h"

// The full state check, which builds and runs the events these headers declare.
#include "sync/check/mconfirmstateevent.h"
