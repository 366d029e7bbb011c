#pragma once

#include <QString>

// The rule for a device's name, the same in the set-up assistant, in its client and in the
// unattended set-up: what is taken of a typed name, and what is proposed for this computer.
namespace devicename {

constexpr int MinLength = 4;
constexpr int MaxLength = 64;

// The characters a device name may not hold, separated by single blanks (for messages).
QString forbiddenCharacters();
// The name to use for what was typed: trailing blanks dropped, then 4 to 64 characters, none
// of the forbidden ones. Empty when it may not be used.
QString accepted(const QString& typed);
// A name the rule accepts for a computer of this host name: the host name itself when it
// passes, else made to pass (forbidden characters dropped, a short one lengthened, a long one
// cut).
QString proposed(const QString& hostName);

}  // namespace devicename
