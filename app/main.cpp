// The skiffrun executable: all logic lives in the engine and game libraries.
#include "engine/platform/log.h"

int main(int, char**) {
    eng::Log::info("Skiffrun starting");
    return 0;
}
