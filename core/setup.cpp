/*
 * Publishes the scene's tuning component through inst_ and gives readers one way to reach it,
 * current(), which works whether or not a scene holds such a component. The engine is expected to
 * call awake() when the component comes to life and on_destroy() when it goes, and between the two
 * its values replace the built-in ones.
 */
#include "core/setup.h"

Setup* Setup::inst_ = nullptr;

// The fallback object is built once, on the first call, and is not stored in inst_. Call this
// again for each use instead of keeping the reference, since the component behind it can be
// destroyed with its scene.
const Setup& Setup::current() {
    static const Setup defaults;
    return inst_ ? *inst_ : defaults;
}

// Each quoted name is the key of its field, so a new tuning value needs a line here as well as a
// member.
void Setup::describe(eng::FieldList<Setup>& f) {
    f.add("GOOD_ACCEL", &Setup::GOOD_ACCEL)
        .add("PERFECT_ACCEL", &Setup::PERFECT_ACCEL)
        .add("CRAZY_ACCEL", &Setup::CRAZY_ACCEL)
        .add("GEAR_VELOCITY_PER_LV", &Setup::GEAR_VELOCITY_PER_LV)
        .add("GEAR_SPEED", &Setup::GEAR_SPEED)
        .add("STOP_ACCEL_RATIO", &Setup::STOP_ACCEL_RATIO)
        .add("BOUND_SPEED_SUB_RATIO", &Setup::BOUND_SPEED_SUB_RATIO)
        .add("MAX_PERFECT_RATIO", &Setup::MAX_PERFECT_RATIO)
        .add("GOOD_LIMIT_RATIO", &Setup::GOOD_LIMIT_RATIO)
        .add("PERFECT_RATIO_PER_LEVEL", &Setup::PERFECT_RATIO_PER_LEVEL)
        .add("CRAZY_RATIO", &Setup::CRAZY_RATIO)
        .add("JUMP_BOOST_MIN_SPEED", &Setup::JUMP_BOOST_MIN_SPEED)
        .add("FIRST_BOUND_JUMP_UP", &Setup::FIRST_BOUND_JUMP_UP)
        .add("BOOST_SPEED_SAVE_RATIO", &Setup::BOOST_SPEED_SAVE_RATIO)
        .add("GOOD_Z_ZOOM_POS", &Setup::GOOD_Z_ZOOM_POS)
        .add("GOOD_Z_SHAKE_VAL", &Setup::GOOD_Z_SHAKE_VAL)
        .add("PERFECT_Z_ZOOM_POS", &Setup::PERFECT_Z_ZOOM_POS)
        .add("PERFECT_Z_SHAKE_VAL", &Setup::PERFECT_Z_SHAKE_VAL)
        .add("CRAZY_Z_ZOOM_POS", &Setup::CRAZY_Z_ZOOM_POS)
        .add("CRAZY_Z_SHAKE_VAL", &Setup::CRAZY_Z_SHAKE_VAL)
        .add("SELECT_MODE_POS", &Setup::SELECT_MODE_POS)
        .add("SELECT_MODE_ROT", &Setup::SELECT_MODE_ROT)
        .add("SELECT_TWEEN_DURATION", &Setup::SELECT_TWEEN_DURATION)
        .add("BOUNCE_BALANCE", &Setup::BOUNCE_BALANCE)
        .add("BOUNCE_LV_1_COLOR", &Setup::BOUNCE_LV_1_COLOR)
        .add("BOUNCE_LV_2_COLOR", &Setup::BOUNCE_LV_2_COLOR)
        .add("BOUNCE_LV_3_COLOR", &Setup::BOUNCE_LV_3_COLOR)
        .add("BOUNCE_LV_4_COLOR", &Setup::BOUNCE_LV_4_COLOR)
        .add("BOUNCE_LV_FAIL_COLOR", &Setup::BOUNCE_LV_FAIL_COLOR)
        .add("BOUNCE_BALANCE_COLOR", &Setup::BOUNCE_BALANCE_COLOR)
        .add("BOUNCE_BALANCE_COLOR_TO", &Setup::BOUNCE_BALANCE_COLOR_TO)
        .add("BOUNCE_COLOR_TWEEN_DURATION", &Setup::BOUNCE_COLOR_TWEEN_DURATION)
        .add("BOUNCE_GOLD_REWARD", &Setup::BOUNCE_GOLD_REWARD)
        .add("ADS_UPGRADE_PLAY_CNT", &Setup::ADS_UPGRADE_PLAY_CNT)
        .add("FIRST_GAME_GOLD_GIVE", &Setup::FIRST_GAME_GOLD_GIVE);
}

// With two such components the last one to awake is the one read.
void Setup::awake() {
    inst_ = this;
}

// A newer component may already have replaced this one, and its registration must survive the
// destruction of the old one.
void Setup::on_destroy() {
    if (inst_ == this) inst_ = nullptr;
}
