/*
 * Hands the command line to Assistant and returns its result as the exit status.
 */
#include "onboarder/assistant.h"

int main(int argc, char** argv) { return Assistant::main(argc, argv); }
