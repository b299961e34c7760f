// Engine-wide switches that span layers.
#pragma once

namespace eng {

class Engine {
public:
    // Back to a fresh start: no scenes, objects, routines, tweens or hooks but the tween
    // stage; time at zero.
    static void reset_for_tests();
};

}  // namespace eng
