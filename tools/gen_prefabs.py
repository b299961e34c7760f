#!/usr/bin/env python3
"""Writes the game's template documents: the boat and its helpers, one model per skin of
Json/JSONboat_list, the course pieces of Json/JSONroad_list, the jump board, the distance
marker, the effects and their animation clips. Run from anywhere; output is deterministic.

    python3 tools/gen_prefabs.py [resources-folder]
"""
import argparse
import json
import math
import os
import sys

from lib import caption_keys, prefabs_shop

# Physics content (reasons in docs/physics-tuning.md).
BOAT_MASS = 0.12         # kg: the jump and bounce forces are written per unit of speed
BOAT_DRAG = 0.25         # 1/s: trims the fastest lifts, barely touches low hops
BOAT_CONSTRAINTS = 1 | 4 | 8 | 16 | 32  # freeze x, z position and every rotation: code steers
ROAD_LENGTH = 200.0
ROAD_WIDTH = 40.0
# Narrow for a board the camera rides over: the boat keeps to the middle of the lane.
RAMP_SIZE = [2.4, 1.5, 8.0]
# A wedge: FINISH_SIZE[1] tall just past the ramp top, sloping to the water over FINISH_SIZE[2]
# so that the fastest boats, at water level, cannot step over it in one frame.
FINISH_SIZE = [8.0, 2.0, 26.0]


def document_writer(root):
    """write(path, doc): one template document under root, in the one layout they all use."""
    def write(path, doc):
        file = os.path.join(root, path + ".json")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        caption_keys.key_captions(doc, path)
        with open(file, "w", encoding="utf-8", newline="\n") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")
    return write


def r(v):
    return [round(x, 4) for x in v]


def mesh(name, shape, pos, scale, color, rot=None, shader="standard"):
    node = {"name": name, "position": r(pos), "scale": r(scale),
            "components": [{"type": "MeshRenderer", "mesh": shape, "shader": shader,
                            "_Color": r(color)}]}
    if rot:
        node["rotation"] = r(rot)
    return node


def particles(name, pos, settings, extra=None, active=True):
    node = {"name": name, "position": r(pos),
            "components": [dict({"type": "ParticleSystem"}, **settings)]}
    if not active:
        node["active"] = False
    if extra:
        node.update(extra)
    return node


def effect(name, play_time, self_destroy, children, scale=None):
    node = {"name": name,
            "components": [{"type": "EffectData", "play_time_": play_time,
                            "is_self_destroy_": self_destroy}],
            "children": children}
    if scale:
        node["scale"] = r(scale)
    return node


# ---------------------------------------------------------------------------------------------
# Animation clips

# The grade popup sits just over the hull and drifts up a little; higher, it covers the gauge.
POPUP_HEIGHT = 1.3
POPUP_RISE = 0.3


def clips(write):
    # The grade popup: pops in, settles, then tells the boat it is over.
    write("Anim/goodjob", {
        "length": 1.0, "loop": False,
        "tracks": [
            {"path": "", "property": "local_scale", "interpolation": "linear",
             "keys": [{"time": 0.0, "value": [0.2, 0.2, 0.2]}, {"time": 0.15, "value": [1.25, 1.25, 1.25]},
                      {"time": 0.3, "value": [1, 1, 1]}, {"time": 0.85, "value": [1, 1, 1]},
                      {"time": 1.0, "value": [0.6, 0.6, 0.6]}]},
            {"path": "", "property": "local_position", "interpolation": "linear",
             "keys": [{"time": 0.0, "value": [0, POPUP_HEIGHT, 0]},
                      {"time": 1.0, "value": [0, POPUP_HEIGHT + POPUP_RISE, 0]}]}],
        "events": [{"time": 1.0, "method": "on_ani_end"}]})
    write("Anim/boat_idle", {
        "length": 2.0, "loop": True,
        "tracks": [{"path": "body", "property": "local_euler_angles", "interpolation": "linear",
                    "keys": [{"time": 0.0, "value": [0, 0, -2]}, {"time": 1.0, "value": [0, 0, 2]},
                             {"time": 2.0, "value": [0, 0, -2]}]}]})
    write("Anim/boat_run", {
        "length": 0.4, "loop": True,
        "tracks": [{"path": "body", "property": "local_euler_angles", "interpolation": "linear",
                    "keys": [{"time": 0.0, "value": [-4, 0, 0]}, {"time": 0.2, "value": [-6, 0, 0]},
                             {"time": 0.4, "value": [-4, 0, 0]}]}]})
    # The level-up prize box drops and bounces three times, each bounce softer.
    write("Anim/level_up_box", {
        "length": 3.2, "loop": False,
        "tracks": [{"path": "", "property": "local_position", "interpolation": "linear",
                    "keys": [{"time": 0.0, "value": [0, 8, 0]}, {"time": 0.6, "value": [0, 0, 0]},
                             {"time": 0.9, "value": [0, 1.5, 0]}, {"time": 1.2, "value": [0, 0, 0]},
                             {"time": 1.4, "value": [0, 0.6, 0]}, {"time": 1.6, "value": [0, 0, 0]}]},
                   {"path": "", "property": "local_scale", "interpolation": "linear",
                    "keys": [{"time": 0.0, "value": [1, 1, 1]}, {"time": 2.3, "value": [1, 1, 1]},
                             {"time": 2.7, "value": [1.35, 1.35, 1.35]}, {"time": 3.1, "value": [0, 0, 0]}]}],
        "events": [{"time": 0.6, "method": "on_level_up_box_bounce", "int": 1},
                   {"time": 1.2, "method": "on_level_up_box_bounce", "int": 2},
                   {"time": 1.6, "method": "on_level_up_box_bounce", "int": 3}]})


# ---------------------------------------------------------------------------------------------
# The boat and its helpers

# Warm or white against the blue water: a pale blue "ok" could hardly be read on it.
POPUP_COLORS = {"ok": [1.0, 1.0, 1.0, 1], "good": [0.35, 0.9, 0.45, 1],
                "perfect": [1.0, 0.78, 0.15, 1], "crazy": [1.0, 0.3, 0.55, 1]}


def world_text(name, text, pos, size, color, scale=0.02):
    return {"name": name, "position": r(pos), "scale": [scale, scale, scale],
            "components": [{"type": "Text", "text": text, "font_size": size, "alignment": 4,
                            "rich_text": False, "color": r(color)}]}


def popup(name, color):
    # The grade word over the boat, with a dark drop shadow so it reads on bright water.
    return {"name": name, "active": False, "children": [
        world_text("shadow", name, [0.03, -0.03, 0.02], 64, [0.05, 0.1, 0.25, 0.85], scale=0.005),
        world_text("label", name, [0, 0, 0], 64, color, scale=0.005)]}


def boat_root(write):
    popups = [popup(name, color) for name, color in POPUP_COLORS.items()]
    write("Prefab/boat/boat_root", {
        "name": "boat_root", "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": BOAT_MASS, "drag": BOAT_DRAG, "angular_drag": 0.05,
             "use_gravity": True, "constraints": BOAT_CONSTRAINTS},
            # Skin rows replace centre, radius and height; the axis stays along the course.
            {"type": "CapsuleCollider", "center": [0, 0.45, 0], "radius": 0.45, "height": 2.0,
             "direction": 2}],
        "children": [{
            "name": "goodjob", "position": [0, POPUP_HEIGHT, 0],
            "components": [{"type": "Animator", "enabled": False, "states": ["goodjob"],
                            "clips": ["Anim/goodjob"]},
                           {"type": "AniEventReceiver"}],
            "children": popups}]})


def boat_buttom(write):
    write("Prefab/boat/boat_buttom", {
        "name": "boat_buttom",
        "components": [{"type": "BoatButtom", "idle_effect_": "boat_buttom/idle_water",
                        "water_ren_": "boat_buttom/water"}],
        "children": [
            # A foam patch under the hull; the landing flash tints it, the course water shows round it.
            # It floats just over the highest swell of the water shader, which would cut into it.
            mesh("water", "cylinder", [0, 0.1, 0], [1.9, 0.01, 3.0], [0.9, 0.98, 1, 0.15], shader="transparent"),
            particles("idle_water", [0, 0.05, 0], {
                "duration": 2.0, "loop": True, "start_lifetime": 1.2, "start_speed": 0.6,
                "start_size": 0.35, "start_color": [0.9, 0.97, 1, 0.8], "emission_rate": 12,
                "max_particles": 40, "shape": 1}),
            dict(mesh("jump_guide", "quad", [0, 0.05, 6], [1.5, 1, 10], [1, 1, 1, 0.35], rot=[90, 0, 0],
                      shader="transparent"), active=False)]})


def boat_destroy(write):
    planks = []
    for i in range(6):
        a = i * math.pi / 3
        planks.append(mesh(f"plank_{i}", "box", [math.cos(a) * 0.9, 0.15 + 0.05 * i, math.sin(a) * 1.1],
                           [0.25, 0.12, 1.0], [0.55, 0.36, 0.2, 1], rot=[0, i * 47 % 180, 12 * (i % 3)]))
    write("Prefab/boat/boat_destroy", {
        "name": "boat_destroy",
        "children": planks + [
            particles("splash", [0, 0.2, 0], {
                "duration": 0.6, "loop": False, "start_lifetime": 1.0, "start_speed": 6,
                "start_size": 0.5, "start_color": [0.85, 0.95, 1, 1], "gravity_modifier": 1.0,
                "emission_rate": 80, "max_particles": 60, "shape": 1}),
            particles("smoke", [0, 0.6, 0], {
                "duration": 1.5, "loop": False, "start_lifetime": 1.6, "start_speed": 1.5,
                "start_size": 0.8, "start_color": [0.35, 0.35, 0.38, 0.7], "emission_rate": 20,
                "max_particles": 40, "cone_angle": 15})]})


def ring_segments(radius, count):
    seg = 2 * math.pi * radius / count * 0.8
    return [mesh(f"seg_{i}", "box", [math.sin(2 * math.pi * i / count) * radius, 0,
                                     math.cos(2 * math.pi * i / count) * radius],
                 [seg, 0.06, 0.12], [1, 1, 1, 1], rot=[0, 360.0 * i / count, 0]) for i in range(count)]


def pitch_cue():
    # A side view of the boat beside the ring, tilted by AttitudeCue as the bow is: from the chase
    # camera nose-up and nose-down look alike in the hull's outline, never in this glyph. A level
    # bar behind it stays flat to read the tilt against; the glyph's tint warms as it levels.
    return [
        mesh("pitch_level", "box", [1.75, 1.45, 0], [1.4, 0.04, 0.02], [1, 1, 1, 0.6], shader="transparent"),
        {"name": "pitch_cue", "position": [1.75, 1.45, 0], "scale": [0.7, 0.7, 0.7],
         "components": [{"type": "AttitudeCue", "attitude_": "balance_guide/in_ring"}],
         "children": [
             mesh("keel", "box", [-0.1, 0, 0], [1.2, 0.28, 0.05], [1, 1, 1, 1]),
             mesh("bow", "cone", [0.72, 0, 0], [0.34, 0.45, 0.05], [1, 1, 1, 1], rot=[0, 0, -90]),
             mesh("mast", "box", [-0.25, 0.3, 0], [0.08, 0.45, 0.05], [1, 1, 1, 1])]}]


def balance_guide(write):
    write("Prefab/balance_guide", {
        "name": "balance_guide",
        "components": [{"type": "BalanceGuide", "in_rotate_obj_": "balance_guide/in_ring",
                        "out_fix_material_": "balance_guide/out_ring/band",
                        "out_fix_obj_": "balance_guide/out_ring"}],
        "children": [
            {"name": "in_ring", "children": ring_segments(1.5, 16) + [
                mesh("bow_mark", "box", [0, 0.05, 1.65], [0.25, 0.08, 0.5], [1, 0.4, 0.2, 1])]},
            # The pulse rescales out_ring itself, so the band's size lives one level down.
            {"name": "out_ring", "children": [{
                "name": "band", "scale": [4.0, 0.3, 4.0],
                "components": [{"type": "MeshRenderer", "mesh": "ring", "shader": "transparent",
                                "_Color": [1, 1, 1, 0.5], "_TintColor": [1, 1, 1, 0.35]}]}]}] + pitch_cue()})


# Hull classes of the skin table: small, medium, large (the table gives the capsule).
HULLS = {"small": {"len": 2.0, "beam": 0.8, "depth": 0.45},
         "medium": {"len": 2.8, "beam": 1.1, "depth": 0.6},
         "large": {"len": 3.6, "beam": 1.4, "depth": 0.75}}
PALETTE = [[0.93, 0.33, 0.25, 1], [0.2, 0.55, 0.9, 1], [0.98, 0.78, 0.2, 1], [0.25, 0.75, 0.45, 1],
           [0.6, 0.35, 0.8, 1], [0.95, 0.55, 0.2, 1], [0.15, 0.7, 0.75, 1], [0.9, 0.4, 0.6, 1],
           [0.45, 0.45, 0.5, 1], [0.85, 0.85, 0.9, 1], [0.35, 0.25, 0.2, 1]]
WHITE = [0.96, 0.96, 0.94, 1]
WOOD = [0.62, 0.43, 0.25, 1]
DARK = [0.15, 0.17, 0.2, 1]


def hull_class(skin_id):
    return "small" if skin_id <= 10 else "medium" if skin_id <= 22 else "large"


def skin_model(write, row):
    sid = row["id"]
    h = HULLS[hull_class(sid)]
    L, B, D = h["len"], h["beam"], h["depth"]
    main = PALETTE[(sid - 1) % len(PALETTE)]
    trim = PALETTE[(sid * 3 + 4) % len(PALETTE)]
    style = (sid - 1) % 6  # 0 rowboat, 1 speedboat, 2 sailboat, 3 catamaran, 4 cabin cruiser, 5 racer
    parts = []
    if style == 3:
        for side in (-1, 1):
            parts.append(mesh(f"float_{'l' if side < 0 else 'r'}", "capsule", [side * B * 0.45, D * 0.4, 0],
                              [B * 0.3, L, D * 0.8], main, rot=[90, 0, 0]))
        parts.append(mesh("deck", "box", [0, D * 0.9, 0], [B * 1.1, 0.1, L * 0.6], WOOD))
    else:
        parts.append(mesh("hull", "box", [0, D * 0.5, 0], [B, D, L * 0.8], main))
        parts.append(mesh("bow", "box", [0, D * 0.55, L * 0.42], [B * 0.7, D * 0.9, L * 0.2], main,
                          rot=[0, 45, 0]))
        parts.append(mesh("stripe", "box", [0, D * 0.85, 0], [B * 1.02, D * 0.12, L * 0.82], trim))
    if style == 0:
        parts.append(mesh("seat", "box", [0, D * 0.95, 0], [B * 0.9, 0.08, 0.3], WOOD))
        parts.append(mesh("oar", "cylinder", [0, D * 1.0, -0.1], [0.06, B * 0.8, 0.06], WOOD, rot=[0, 0, 90]))
    elif style == 1:
        parts.append(mesh("windshield", "box", [0, D * 1.2, L * 0.1], [B * 0.8, D * 0.5, 0.06], [0.7, 0.9, 1, 0.7],
                          rot=[-25, 0, 0], shader="transparent"))
        parts.append(mesh("motor", "box", [0, D * 0.9, -L * 0.45], [B * 0.3, D * 0.9, 0.25], DARK))
    elif style == 2:
        parts.append(mesh("mast", "cylinder", [0, D + L * 0.5, L * 0.05], [0.08, L * 0.5, 0.08], WOOD))
        parts.append(mesh("sail", "quad", [0, D + L * 0.5, -L * 0.15], [L * 0.45, L * 0.8, 1], WHITE,
                          rot=[0, 90, 0]))
    elif style == 3:
        parts.append(mesh("mast", "cylinder", [0, D + L * 0.45, 0], [0.07, L * 0.45, 0.07], DARK))
        parts.append(mesh("sail", "quad", [0, D + L * 0.45, -L * 0.12], [L * 0.35, L * 0.7, 1], trim,
                          rot=[0, 90, 0]))
    elif style == 4:
        parts.append(mesh("cabin", "box", [0, D + D * 0.5, -L * 0.05], [B * 0.75, D, L * 0.4], WHITE))
        parts.append(mesh("roof", "box", [0, D * 2.05, -L * 0.05], [B * 0.8, 0.08, L * 0.45], trim))
        parts.append(mesh("windows", "box", [0, D * 1.55, L * 0.15], [B * 0.76, D * 0.3, 0.05], DARK))
    else:
        parts.append(mesh("cockpit", "sphere", [0, D * 1.05, -L * 0.1], [B * 0.55, D * 0.5, L * 0.25],
                          [0.2, 0.25, 0.3, 0.8], shader="transparent"))
        parts.append(mesh("fin", "box", [0, D * 1.3, -L * 0.4], [0.06, D * 0.8, L * 0.15], trim))
    # Bigger classes carry a flag so silhouettes differ within a style too.
    if hull_class(sid) != "small":
        top = D * 2.4 + (0.3 if style in (2, 3) else 0)
        parts.append(mesh("flagpole", "cylinder", [0, (D + top) / 2, -L * 0.45], [0.04, (top - D) / 2, 0.04],
                          DARK))
        parts.append(mesh("flag", "quad", [0, top - 0.15, -L * 0.45 + 0.23], [0.45, 0.3, 1], trim,
                          rot=[0, 90, 0]))
    write(row["prefab"], {
        "name": os.path.basename(row["prefab"]),
        "components": [{"type": "Animator", "states": ["idle", "run"],
                        "clips": ["Anim/boat_idle", "Anim/boat_run"], "default_state": "idle"}],
        "children": [{"name": "body", "children": parts}]})


# ---------------------------------------------------------------------------------------------
# The course

RAMP_RED = [0.92, 0.2, 0.18, 1]
RAMP_YELLOW = [1.0, 0.82, 0.15, 1]


def jump_board(write):
    slope = math.degrees(math.atan2(RAMP_SIZE[1], RAMP_SIZE[2]))
    length = math.hypot(RAMP_SIZE[1], RAMP_SIZE[2])
    bands = 8
    stripes = []
    for i in range(bands):
        t = (i + 0.5) / bands
        stripes.append(mesh(f"stripe_{i}", "box",
                            [0, -RAMP_SIZE[1] / 2 + RAMP_SIZE[1] * t + 0.06, -RAMP_SIZE[2] / 2 + RAMP_SIZE[2] * t],
                            [RAMP_SIZE[0] * 0.98, 0.06, length / bands * 1.01],
                            RAMP_RED if i % 2 == 0 else WHITE, rot=[-slope, 0, 0]))
    rails = [mesh(f"rail_{'l' if side < 0 else 'r'}", "wedge",
                  [side * (RAMP_SIZE[0] / 2 + 0.12), 0.08, 0], [0.24, RAMP_SIZE[1] + 0.16, RAMP_SIZE[2]], RAMP_YELLOW)
             for side in (-1, 1)]
    write("Prefab/jump_board", {
        "name": "jump_board",
        "components": [{"type": "JumpBoardData", "collision_obj_": "jump_board/ramp"}],
        "children": [
            {"name": "ramp",
             "position": [0, RAMP_SIZE[1] / 2, 0],
             "components": [{"type": "WedgeCollider", "size": RAMP_SIZE}],
             "children": [mesh("body", "wedge", [0, 0, 0], RAMP_SIZE, [0.3, 0.32, 0.4, 1])] + stripes + rails},
            {"name": "finish", "tag": "Finish",
             "position": [0, FINISH_SIZE[1] / 2, RAMP_SIZE[2] / 2 + FINISH_SIZE[2] / 2],
             "rotation": [0, 180, 0],  # tall end towards the ramp
             "components": [{"type": "WedgeCollider", "is_trigger": True, "size": FINISH_SIZE}]},
            # Chevrons on the water before the ramp point the way in.
            *[mesh(f"chevron_{k}_{'l' if side < 0 else 'r'}", "box",
                   [side * 0.55, 0.05, -RAMP_SIZE[2] / 2 - 3 - 3.5 * k], [1.3, 0.05, 0.35], RAMP_YELLOW,
                   rot=[0, side * 35, 0]) for k in range(3) for side in (-1, 1)]]})


def dist_marker(write):
    # A sign on a post beside the lane, never across it: the camera rides the middle of the
    # course at every height, so anything over the lane would fill the screen as it passes.
    # The banner's inner edge stays clear of the boat's lane seen from the chase camera, and
    # the BEST plaque stands on top of it.
    sign_x = 7.6
    banner_y = 1.9
    write("Prefab/dist_marker", {
        "name": "dist_marker",
        "children": [
            mesh("post", "cylinder", [sign_x + 2.9, 2.1, 0.05], [0.22, 2.1, 0.22], WHITE),
            mesh("post_cap", "sphere", [sign_x + 2.9, 4.3, 0.05], [0.5, 0.5, 0.5], RAMP_YELLOW),
            mesh("banner", "box", [sign_x, banner_y, 0], [5.6, 2.0, 0.12], [0.1, 0.55, 0.95, 1]),
            mesh("banner_hem", "box", [sign_x, banner_y - 1.1, 0], [5.6, 0.24, 0.14], WHITE),
            # On the water below, a dotted line of floats: low enough for the camera to pass over.
            *[mesh(f"line_{k}", "sphere", [-ROAD_WIDTH / 2 + 2 + k * 4, 0.2, 0], [0.7, 0.5, 0.7],
                   RAMP_RED if k % 2 else WHITE) for k in range(10)],
            world_text("font", "0M", [sign_x, banner_y, -0.1], 48, [1, 1, 1, 1], scale=0.034),
            {"name": "best", "active": False, "position": [sign_x, banner_y + 1.6, 0], "children": [
                mesh("badge", "box", [0, 0, 0], [3.2, 1.1, 0.12], RAMP_YELLOW),
                mesh("badge_edge", "box", [0, 0, 0.02], [3.5, 1.4, 0.1], RAMP_RED),
                world_text("label", "BEST", [0, 0, -0.1], 36, [0.55, 0.15, 0.05, 1], scale=0.03)]}]})


ROAD_THEMES = [
    {"water": [0.12, 0.52, 0.78, 1], "bank": [0.85, 0.8, 0.55, 1], "prop": "palm"},
    {"water": [0.1, 0.45, 0.7, 1], "bank": [0.35, 0.62, 0.3, 1], "prop": "pine"},
    {"water": [0.15, 0.58, 0.72, 1], "bank": [0.6, 0.6, 0.62, 1], "prop": "rock"},
    {"water": [0.08, 0.4, 0.65, 1], "bank": [0.9, 0.88, 0.8, 1], "prop": "buoy"},
    {"water": [0.18, 0.6, 0.8, 1], "bank": [0.8, 0.55, 0.35, 1], "prop": "palm"},
    {"water": [0.1, 0.5, 0.68, 1], "bank": [0.45, 0.5, 0.35, 1], "prop": "rock"},
]


def lane_buoys():
    # Evenly spaced, alternating floats along both edges: what makes speed read on the water.
    out = []
    for k in range(20):
        for side in (-1, 1):
            out.append(mesh(f"float_{k}_{'l' if side < 0 else 'r'}", "sphere",
                            [side * (ROAD_WIDTH / 2 - 1.5), 0.15, 5 + k * 10], [0.8, 0.6, 0.8],
                            RAMP_RED if k % 2 else WHITE))
    return out


def road(write, path, index):
    theme = ROAD_THEMES[index % len(ROAD_THEMES)]
    half = ROAD_LENGTH / 2
    props = []
    for k in range(16):
        z = 6 + k * 12.5 + (index * 7) % 10
        side = -1 if (k + index) % 2 == 0 else 1
        x = side * (ROAD_WIDTH / 2 + 3 + (k % 3))
        p = theme["prop"]
        if p == "palm":
            props.append({"name": f"palm_{k}", "position": [x, 0, z], "children": [
                mesh("trunk", "cylinder", [0, 2.5, 0], [0.3, 2.5, 0.3], [0.5, 0.35, 0.2, 1]),
                mesh("leaves", "sphere", [0, 5.2, 0], [2.4, 0.8, 2.4], [0.2, 0.65, 0.25, 1])]})
        elif p == "pine":
            props.append({"name": f"pine_{k}", "position": [x, 0, z], "children": [
                mesh("trunk", "cylinder", [0, 1, 0], [0.3, 1, 0.3], [0.4, 0.28, 0.16, 1]),
                mesh("crown", "capsule", [0, 3.5, 0], [1.6, 2.5, 1.6], [0.12, 0.45, 0.2, 1])]})
        elif p == "rock":
            props.append(mesh(f"rock_{k}", "sphere", [x, 0.6, z], [3.0, 1.6, 2.4], [0.5, 0.5, 0.52, 1]))
        else:
            props.append(mesh(f"buoy_{k}", "cylinder", [side * (ROAD_WIDTH / 2 - 2), 0.5, z], [0.6, 0.5, 0.6],
                              [1, 0.35, 0.15, 1] if k % 2 else WHITE))
    sprays = [particles(f"spray_{k}", [(-1) ** k * (ROAD_WIDTH / 2 - 1), 0.1, 20 + k * 40], {
        "duration": 3.0, "loop": True, "start_lifetime": 1.5, "start_speed": 2.5, "start_size": 0.6,
        "start_color": [0.9, 0.97, 1, 0.8], "gravity_modifier": 0.3, "emission_rate": 10,
        "max_particles": 30, "cone_angle": 20}, active=False) for k in range(5)]
    name = os.path.basename(path)
    write(path, {
        "name": name,
        "components": [{"type": "RoadPariticlsUpdator",
                        "list_": [f"{name}/particles/spray_{k}" for k in range(5)]}],
        "children": [
            # Only the look of the water: the boat lands on the course's one water collider.
            {"name": "water",
             "children": [mesh("surface", "plane", [0, 0, half], [(ROAD_WIDTH + 20) / 10, 1, ROAD_LENGTH / 10],
                               theme["water"], shader="water"),
                          # Water behind the piece, a hair lower so it hides under the piece before.
                          # It reaches two units under this piece's own surface: meeting it edge to
                          # edge would leave a sliver of sky showing through the step between them.
                          mesh("surface_tail", "plane", [0, -0.04, -19], [(ROAD_WIDTH + 20) / 10, 1, 4.2],
                               theme["water"], shader="water")]},
            {"name": "banks", "children": [
                mesh("bank_l", "box", [-(ROAD_WIDTH / 2 + 4), 0.3, half], [8, 0.8, ROAD_LENGTH], theme["bank"]),
                mesh("bank_r", "box", [ROAD_WIDTH / 2 + 4, 0.3, half], [8, 0.8, ROAD_LENGTH], theme["bank"])]},
            {"name": "props", "children": props},
            {"name": "lanes", "children": lane_buoys()},
            {"name": "particles", "children": sprays}]})


# Bullet's capsule contact on a box this long is touchy: 1 deep, a boat at some board speeds lost
# the jump's lift; 5 deep or more, a boat resting on it kept losing and finding the contact. The
# board speed and rolling tests in tests/sim hold both.
WATER_DEPTH = 2.0


def course_water(write):
    # One surface under the whole row of road pieces, from a piece behind the first to the end of
    # the third: a box per piece would meet the boat again at every seam, each meeting a landing.
    # The course object does not move with the floating origin, so neither does this.
    write("Prefab/course_water", {
        "name": "course_water", "tag": "water",
        "components": [{"type": "BoxCollider", "center": [0, -WATER_DEPTH / 2, ROAD_LENGTH],
                        "size": [ROAD_WIDTH, WATER_DEPTH, 4 * ROAD_LENGTH]}]})


# ---------------------------------------------------------------------------------------------
# Effects

# Wakes start behind the longest hull's stern and stay low, so the camera, which looks down
# from behind, sees them trail under the boat instead of over its stern; they grow as they fade.
WAKE_STERN_Z = -(HULLS["large"]["len"] / 2 + 0.3)


def wake(name, color, rate, speed, size):
    return effect(name, 0.0, False, [
        particles("spray", [0, 0.05, WAKE_STERN_Z], {
            "duration": 1.0, "loop": True, "start_lifetime": 0.45, "start_speed": speed,
            "start_size": size * 0.6, "start_color": color, "gravity_modifier": 0.3,
            "emission_rate": rate, "max_particles": 120, "cone_angle": 18,
            "size_over_lifetime": [0.6, 1.6], "color_over_lifetime": True,
            "end_color": [1, 1, 1, 0.2]},
            extra={"rotation": [0, 180, 0]}),
        particles("foam", [0, 0.03, WAKE_STERN_Z - 0.3], {
            "duration": 1.0, "loop": True, "start_lifetime": 1.0, "start_speed": 0.5,
            "start_size": size * 1.1, "start_color": [1, 1, 1, 0.7], "emission_rate": rate / 2,
            "max_particles": 80, "shape": 1, "size_over_lifetime": [0.6, 1.8],
            "color_over_lifetime": True, "end_color": [1, 1, 1, 0]})])


def burst(name, color, count_rate, lifetime, speed, size, gravity, duration=0.3):
    return particles(name, [0, 0, 0], {
        "duration": duration, "loop": False, "start_lifetime": lifetime, "start_speed": speed,
        "start_size": size, "start_color": color, "gravity_modifier": gravity,
        "emission_rate": count_rate, "max_particles": 200, "shape": 1})


def effects(write):
    write("effect/wave_partcle1", wake("wave_partcle1", [0.92, 0.97, 1, 0.9], 40, 2.0, 0.35))
    write("effect/wave_partcle2", wake("wave_partcle2", [0.55, 0.95, 0.6, 0.9], 70, 3.0, 0.45))
    write("effect/wave_partcle3", wake("wave_partcle3", [1.0, 0.85, 0.3, 0.9], 100, 4.0, 0.55))
    write("effect/wave_partcle4", wake("wave_partcle4", [1.0, 0.4, 0.6, 0.9], 140, 5.0, 0.65))
    write("effect/coin_effect01", effect("coin_effect01", 1.5, True, [
        burst("coins", [1, 0.82, 0.2, 1], 120, 1.0, 300, 24, 0.0),
        burst("sparkle", [1, 1, 0.8, 1], 60, 0.6, 150, 10, 0.0)]))
    write("effect/coin_effect02", effect("coin_effect02", 1.5, True, [
        burst("coins", [1, 0.82, 0.2, 1], 100, 1.1, 6, 0.5, 1.0),
        burst("sparkle", [1, 1, 0.8, 1], 60, 0.6, 3, 0.25, 0.0)]))
    write("effect/upgrade_effect", effect("upgrade_effect", 2.0, True, [
        particles("rise", [0, 0, 0], {
            "duration": 1.0, "loop": False, "start_lifetime": 1.0, "start_speed": 4,
            "start_size": 0.3, "start_color": [0.4, 1, 0.9, 1], "emission_rate": 60,
            "max_particles": 80, "cone_angle": 10}, extra={"rotation": [-90, 0, 0]}),
        burst("ring", [1, 1, 1, 0.8], 150, 0.5, 5, 0.2, 0.0)]))
    write("effect/effect_jump00", effect("effect_jump00", 1.5, True, [
        burst("splash", [0.88, 0.96, 1, 1], 200, 1.0, 7, 0.6, 1.2),
        burst("mist", [1, 1, 1, 0.6], 80, 1.4, 2, 1.2, 0.1, duration=0.5)]))
    # The level-up show: the box drops, bounces and bursts open before the first boat appears.
    write("effect/level_up", {
        "name": "level_up",
        "components": [{"type": "LevelProduce"}],
        "children": [
            {"name": "box", "components": [
                {"type": "Animator", "states": ["bounce"], "clips": ["Anim/level_up_box"]},
                {"type": "AniEventReceiver"}],
             "children": [mesh("crate", "box", [0, 0.75, 0], [1.5, 1.5, 1.5], [1, 0.75, 0.2, 1]),
                          mesh("ribbon", "box", [0, 0.75, 0], [1.55, 1.55, 0.3], [0.9, 0.2, 0.3, 1])]},
            burst("confetti", [1, 0.9, 0.3, 1], 150, 2.0, 8, 0.3, 0.6, duration=0.5),
            {"name": "display", "position": [0, 1, 0]}]})


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("resources", nargs="?", default=os.path.join(here, "..", "resources"),
                        help="the resources folder to read the lists from and write into")
    root = parser.parse_args(argv).resources
    try:
        with open(os.path.join(root, "Json", "JSONboat_list.json"), encoding="utf-8") as f:
            boats = json.load(f)
        with open(os.path.join(root, "Json", "JSONroad_list.json"), encoding="utf-8") as f:
            roads = json.load(f)
    except (OSError, ValueError) as e:
        print("gen_prefabs: {0}".format(e), file=sys.stderr)
        return 1
    write = document_writer(root)
    try:
        clips(write)
        boat_root(write)
        boat_buttom(write)
        boat_destroy(write)
        balance_guide(write)
        for row in boats:
            skin_model(write, row)
        jump_board(write)
        dist_marker(write)
        for i, row in enumerate(roads):
            road(write, row["prefab"], i)
        course_water(write)
        effects(write)
        prefabs_shop.write_all(write)
    except OSError as e:
        print("gen_prefabs: {0}".format(e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
