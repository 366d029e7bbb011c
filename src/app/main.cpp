// The tray client's entry.

#include "app/molvoprogram.h"

int main(int argc, char** argv) { return molvoProgram(argc, argv); }
