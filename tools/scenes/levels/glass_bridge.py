"""The glass bridge: the scenes "GlassBridge" (slot 3) and its longer, faster variant "GlassBridgeLong"
(slot 7). Pairs of glass panels lead from the start platform over a drop to the finish platform; the safe
side of each pair is drawn at run time from the run's seed. Every designer value of the level lives here."""
import random

from levels.common import (SAFE_STOP, box, level_title, character_components, dressed_player, game_manager, label, level_hud,
                           rect, scene, sky_and_sun)

# scene name, pairs, clock ticks (one a second), seconds each safe panel is lit by the hint, seed of the looks
BRIDGES = [
    ("GlassBridge", 7, 30.0, 0.8, 4006),
    ("GlassBridgeLong", 12, 24.0, 0.6, 4010),
]

FIRST_PAIR_Z = 3.0
PAIR_SPACING = 2.6
PANEL_X = 1.3
PANEL_SIZE = [2.0, 0.06, 2.0]
JUMP_POWER = 0.9
JUMP_TIME = 0.5
FALL_POWER = 6.0
SHATTER_SPEED = 0.12    # shard mass 0.1: a burst of about one metre per second per unit
CAMERA_OFFSET = [0.0, 5.0, -7.5]
# a fall takes the camera down a little, then the player drops away below it, well above the deck
CAMERA_LOWEST_Y = 3.0
MATS = ["#a8d8f0", "#ffd23f", "#2bd46b"]  # plain, selectable, hint
# the colour-blind safe palette lights the hint orange, far from the plain panels' pale blue in any vision
SAFE_MATS = ["#a8d8f0", "#ffd23f", SAFE_STOP]
PLAYER_STATES = ["idle_glass", "jump", "fall", "happy"]


def pair_z(k):
    return FIRST_PAIR_Z + PAIR_SPACING * k


def panels(pairs):
    out = []
    for k in range(pairs):
        for side, x in (("L", -PANEL_X), ("R", PANEL_X)):
            out.append({"name": "Glass_%02d%s" % (k, side), "layer": "Glass",
                        "position": [x, -PANEL_SIZE[1] / 2.0, pair_z(k)], "scale": PANEL_SIZE,
                        "components": [{"type": "MeshRenderer", "mesh": "box", "color": MATS[0]},
                                       {"type": "BoxCollider"},
                                       {"type": "Level_4_Glass", "pref_glass": "templates/Shattered",
                                        "pref_pos_jump": "templates/JumpPoint"}]})
    return out


def world(pairs):
    end_z = pair_z(pairs - 1) + 1.0
    finish_z = end_z + 2.5
    frame_len = end_z - 1.0
    frame_mid = 1.0 + frame_len / 2.0
    objs = sky_and_sun("overcast", fog_start=30.0, fog_end=140.0) + [
        box("StartPlatform", [0.0, -1.0, -2.0], [5.0, 2.0, 6.0], "#6f7f94", collider=False),
        box("RailLeft", [-2.55, -0.15, frame_mid], [0.2, 0.3, frame_len], "#3a3a3a", collider=False),
        box("RailRight", [2.55, -0.15, frame_mid], [0.2, 0.3, frame_len], "#3a3a3a", collider=False),
        box("Spine", [0.0, -0.15, frame_mid], [0.2, 0.3, frame_len], "#3a3a3a", collider=False),
        box("Drop", [0.0, -40.0, frame_mid], [60.0, 1.0, frame_len + 60.0], "#1e222b", collider=False),
        box("FinishPlatform", [0.0, -1.0, finish_z], [5.0, 2.0, 3.0], "#6f7f94", collider=False),
        # the finish pad on the platform: hidden until the last pair is passed, and again once tapped; its
        # first child is where the player lands, on the platform's top
        {"name": "Finish", "active": False, "layer": "Finish", "position": [0.0, 0.05, finish_z],
         "scale": [4.6, 0.1, 2.6],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#2bd46b", "unlit": True},
                        {"type": "BoxCollider"}],
         "children": [{"name": "Landing", "position": [0.0, -0.5, 0.0]}]},
        # the winner turns round to face the camera, which comes in low over the last pairs
        {"name": "FinishView", "position": [0.0, 2.6, finish_z - 6.0], "euler": [14.0, 0.0, 0.0]},
        {"name": "Confetti", "position": [0.0, 0.2, finish_z],
         "components": [{"type": "ParticleSystem", "play_on_awake": False, "burst_count": 120, "rate": 40.0,
                         "duration": 3.0, "lifetime": 2.0, "speed": 7.0, "spread": 40.0, "size": 0.15,
                         "gravity": 0.6,
                         "colors": [[1, 0.82, 0.25, 1], [0.94, 0.25, 0.48, 1], [0.17, 0.83, 0.42, 1],
                                    [0.2, 0.6, 1, 1]]}]},
    ]
    return objs, finish_z


def player(rng, pairs, tm):
    comps = character_components(rng, "#1f8a70", states=PLAYER_STATES, looping=["idle_glass", "fall", "happy"])
    # kinematic while it jumps panel to panel; a fall hands it to gravity
    comps[0].update({"use_gravity": True, "is_kinematic": True})
    comps[3].update({"hair_style": "short", "build": 1.0})
    comps.append({
        "type": "Level_4_Controller",
        "list_glasses": ["Bridge/Glass_%02d%s" % (k, s) for k in range(pairs) for s in "LR"],
        "glass_layer": ["Glass"], "finish_layer": ["Finish"], "mats": MATS, "safe_mats": SAFE_MATS,
        "hint_clip": "glass_hint", "tm": tm, "cam": "Camera",
        "total_no_of_steps": pairs, "power_jump": JUMP_POWER, "duration": JUMP_TIME, "fall_power": FALL_POWER,
        "finish_pos": "Finish", "my_cam": "Camera", "cam_pos_finish": "FinishView", "ease": "OutQuad",
        "Level_4_start_panel": "Canvas/StartPanel", "win_panel": "Canvas/WinPanel",
        "InGame_Panel": "Canvas/Gameplay", "lose_panel": "Canvas/LosePanel", "confetti": "Confetti",
        "L4_UI": "Canvas"})
    comps.append(dressed_player("Player"))
    return {"name": "Player", "layer": "Player", "position": [0.0, 0.0, 0.0], "components": comps}


def camera():
    return {"name": "Camera", "position": CAMERA_OFFSET, "euler": [27.0, 0.0, 0.0],
            "components": [{"type": "Camera", "field_of_view": 60.0, "far_clip": 300.0},
                           {"type": "AudioListener"},
                           {"type": "Animator", "enabled": False, "states": ["intro"], "default_state": "intro"},
                           {"type": "Level_4_cam", "target": "Player", "speed_cam": 0.6, "ease": "OutQuad",
                            "lowest_y": CAMERA_LOWEST_Y}]}


def templates():
    shards = []
    for i, (x, z) in enumerate([(-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25)]):
        # local to the panel, whose scale the copy takes: a quarter of the panel each, lying at its height
        shards.append({"name": "Shard%d" % i, "layer": "TransparentFX", "position": [x, 1.0, z],
                       "scale": [0.45, 1.0, 0.45],
                       "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#d8f0ff"},
                                      {"type": "Rigidbody", "mass": 0.1},
                                      {"type": "BoxCollider"}]})
    return [
        {"name": "Shattered", "active": False,
         "components": [{"type": "Level_4_GlassBreak", "speed": SHATTER_SPEED,
                         "list_glass_parts": ["templates/Shattered/Shard%d" % i for i in range(len(shards))]}],
         "children": shards},
        {"name": "JumpPoint"},
    ]


def hud(name, total_time):
    canvas = level_hud(
        0.0, level_title(name), start_action="Level_4_Ui.btn_start",
        hint="Remember the lit panels: low note left, high note right. Tap or use the arrow keys to jump, "
             "then Up onto the finish.",
        # the bridge keeps its own clock: the halting panels stop the player only
        halt={"controller": "Player", "uiManager": None}, ui_fields={"outText": "YOU FELL"})
    canvas["children"][0]["children"][0]["components"][0]["text"] = "%d" % total_time
    canvas["components"] += [
        {"type": "Level_4_Ui", "panel_InGame": "Canvas/Gameplay", "panel_start": "Canvas/StartPanel",
         "timer_script": "Canvas", "L4controller": "Player", "iscounter": True},
        {"type": "Level_4_Timer", "text_timer": "Canvas/Gameplay/Timer", "total_time": total_time, "max_time": 1.0,
         "lose_panel": "Canvas/LosePanel", "InGame_panel": "Canvas/Gameplay"},
    ]
    return canvas


def level_scene(name, pairs, total_time, tm, seed):
    rng = random.Random(seed)
    objs, _ = world(pairs)
    objects = objs + [{"name": "Bridge", "children": panels(pairs)}, player(rng, pairs, tm), camera(),
                      game_manager(), hud(name, total_time)]
    return scene("Glass bridge (%d pairs, %d s on the clock, hint %.1f s a panel)." % (pairs, total_time, tm),
                 objects, templates())


def scenes():
    short, long_ = BRIDGES[0], BRIDGES[1]
    assert long_[1] >= 1.5 * short[1], "the long bridge has clearly more pairs"
    assert long_[2] / long_[1] < short[2] / short[1], "and less clock per pair"
    for name, pairs, total_time, _, _ in BRIDGES:
        # a player who remembers the path: a jump and a moment's thought per pair, then the finish
        assert pairs * (JUMP_TIME + 0.6) + JUMP_TIME + 1.0 < total_time, "%s cannot be crossed in time" % name
    return {name: level_scene(name, pairs, total_time, tm, seed) for name, pairs, total_time, tm, seed in BRIDGES}
