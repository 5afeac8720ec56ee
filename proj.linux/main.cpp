/*
 * Passes every argument, program name included, to launch().
 */
#include <string>
#include <vector>

#include "Launcher.h"

int main(int argc, char** argv) {
    return veltrane::linux_launcher::launch(std::vector<std::string>(argv, argv + argc));
}
