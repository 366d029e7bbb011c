#include "upload/networkmanagermessage.h"
