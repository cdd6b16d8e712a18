#include "explain/cli.h"

int main(int argc, char** argv) { return quorvel::runExplain(argc, argv); }
