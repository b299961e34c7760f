// Rock-paper-scissors rules kept in the toolbox.
#pragma once

enum class eRPSType { kError = -1, kScissors = 1, kRock = 2, kPaper = 3, kMax = 4 };
enum class eRPSResult { kError = -1, kWin = 0, kLose = 1, kDraw = 2 };
