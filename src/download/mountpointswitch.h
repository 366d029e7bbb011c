#pragma once

#include <functional>

class MessageContent;

// The download managers obey the backup-folder manager's StopEverything and StartEverything,
// which arrive as Messages of type 1. That payload belongs to the backup library, which sits
// above this one, so the coordinator that builds both installs the reader of its type.
namespace MountpointSwitch {

enum Kind { StopEverything = 14, StartEverything = 15 };

// Answers the payload's MountpointMessage::Type as a number, 0 when it is none.
using Reader = std::function<int(const MessageContent*)>;
void setReader(Reader reader);
int kindOf(const MessageContent* content);

}  // namespace MountpointSwitch
