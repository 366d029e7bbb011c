#pragma once

#include <functional>

class MolvoWorld;

// The tray client as a program: unattended set-up, hand-over to a running instance, or a normal
// start of the application object until its event loop ends. Returns the exit code.
// `prepare`, when given, sees the application object just before it runs (a test program puts
// its seams in place there).
int molvoProgram(int argc, char** argv, const std::function<void(MolvoWorld&)>& prepare = {});
