#include "download/downloadmanagermessage.h"
