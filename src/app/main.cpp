/*
 * Program entry point: passes the arguments on and returns the exit code.
 */
#include "app/game_main.h"

int main(int argc, char** argv) {
    return cl::game_main(argc, argv);
}
