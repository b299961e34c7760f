// What the application does once its backend is up: the frame rate and touch mode the game is
// tuned for, the data manager (tables and both save files), then the game scene.
#pragma once

class GameStart {
public:
    static constexpr int FRAME_RATE = 50;  // frames per second
    static constexpr const char* GAME_SCENE = "in_game";

    static void run();
    // Releases what run() created, in reverse order.
    static void shutdown();
};
