"""Marbles: the level scenes "Marbles" (slot 5) and "MarblesFar" (slot 8, the hole twice as far, a faster
sweep). Every designer value of the level lives here. The hole sits where the straight throw comes down, so that even the fifth marble can enter it before it
touches the ground; side throws come down well clear of it on their side.
"""
import math
import random

from levels.common import (anchored, box, level_title, button, character_components, dressed_player, game_manager, image, label,
                           level_hud, rect, scene, sky_and_sun)

GRAVITY = 9.81
STEP = 0.02
MARBLE_R = 0.15
# the throws' forces, applied for one physics step on a 1 kg marble
STRAIGHT = (10.0, 100.0, 1000.0)
SIDE_FX = (100.0, 149.0)
SIDE_FZ = (800.0, 1049.0)
BAR_WIDTH = 660.0
BAND = (264.0, 396.0)
HOLE_HALF = (0.6, 1.2)  # half width (x) and half length (z) of the hole's trigger
HOLE_TOP = 0.6          # the trigger's height above the floor

# scene name, drop of the marble's centre from the spot to the floor (m), powertime (s), level time (s), sky
LEVELS = [
    ("Marbles", 0.5, 1.0, 40.0, "overcast"),
    ("MarblesFar", 4.3, 0.7, 36.0, "day"),
]


def flight(force, drop):
    """Where a throw comes down: (x, z, seconds) for the marble's centre reaching MARBLE_R."""
    vx, vy, vz = (f * STEP for f in force)
    t = (vy + math.sqrt(vy * vy + 2.0 * GRAVITY * drop)) / GRAVITY
    return vx * t, vz * t, t


def hole_z(drop):
    return round(flight(STRAIGHT, drop)[1], 2)


def check_layout(name, drop):
    """The straight throw comes down inside the hole; no side throw comes near it."""
    hz = hole_z(drop)
    x, z, _ = flight(STRAIGHT, drop)
    assert abs(x) + MARBLE_R < HOLE_HALF[0] and abs(z - hz) < HOLE_HALF[1] / 2, name
    for fx in SIDE_FX:
        for fz in SIDE_FZ:
            sx, sz, _ = flight((fx, 100.0, fz), drop)
            assert abs(sx) - MARBLE_R > HOLE_HALF[0] + 0.2, "%s: a side throw lands at x %.2f" % (name, sx)
    return hz


def yard(hz, drop):
    far = hz + 12.0
    near = -8.0
    length = far - near
    mid = (far + near) / 2.0
    half = 7.0
    spot_top = drop - 0.02  # the marble waits just above its stand
    objs = [
        box("Ground", [0.0, -0.5, mid], [2 * half + 2.0, 1.0, length], "#cdb48a", texture="sand", tag="ground",
            layer="Ground"),
        box("WallLeft", [-half - 0.5, 1.0, mid], [1.0, 2.0, length], "#d9d2c3"),
        box("WallRight", [half + 0.5, 1.0, mid], [1.0, 2.0, length], "#d9d2c3"),
        box("WallFar", [0.0, 1.5, far + 0.5], [2 * half + 2.0, 3.0, 1.0], "#b8c8d8"),
        box("WallBack", [0.0, 1.0, near - 0.5], [2 * half + 2.0, 2.0, 1.0], "#d9d2c3"),
        box("ThrowStand", [0.4, spot_top / 2.0, -0.7], [2.6, spot_top, 1.8], "#8a6b4a"),
        {"name": "ThrowLine", "position": [0.0, spot_top + 0.005, 0.25], "scale": [0.14, 1.0, 0.006],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#ffffff", "unlit": True}]},
        {"name": "HoleRim", "position": [0.0, 0.004, hz], "scale": [1.5, 0.01, 1.5],
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#8d7350"}]},
        {"name": "Hole", "tag": "Finish", "layer": "Hole", "position": [0.0, 0.0, hz],
         "components": [{"type": "BoxCollider", "is_trigger": True,
                         "size": [2 * HOLE_HALF[0], HOLE_TOP, 2 * HOLE_HALF[1]], "center": [0.0, HOLE_TOP / 2, 0.0]}],
         "children": [{"name": "Pit", "position": [0.0, 0.008, 0.0], "scale": [0.9, 0.01, 0.9],
                       "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#1a120b",
                                       "unlit": True}]}]},
    ]
    return objs


def marble_template():
    return {"name": "Marble", "tag": "marble", "layer": "Marble", "scale": [2 * MARBLE_R] * 3, "components": [
        {"type": "MeshRenderer", "mesh": "sphere", "color": "#3fa7ff"},
        {"type": "Rigidbody", "mass": 1.0, "is_kinematic": True},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "lvl5marblectr"},
    ]}


def gameplay_widgets(powertime):
    w = BAR_WIDTH
    icons = [{"name": "Marble%d" % k, "rect": rect(350 + 80 * k, 330, 60, 60),
              "components": [image("#3fa7ff")]} for k in range(5)]
    bar = {"name": "PowerBar", "rect": rect(210, 1490, w, 90), "anchor": "bottom", "components": [image("#00000088")], "children": [
        {"name": "Left", "rect": rect(0, 10, BAND[0], 70), "components": [image("#e8503a")]},
        {"name": "Centre", "rect": rect(BAND[0], 10, BAND[1] - BAND[0], 70), "components": [image("#2bd46b")]},
        {"name": "Right", "rect": rect(BAND[1], 10, w - BAND[1], 70), "components": [image("#e8503a")]},
        {"name": "Fill", "rect": rect(0, 10, w, 70),
         "components": [image("#ffffff55", fill_method="horizontal", fill_amount=0.0),
                        {"type": "barpwr", "powertime": powertime, "rec": "Canvas/Gameplay/PowerBar/Marker"}]},
        # the marker's x is the sweep position; its needle is centred on it
        {"name": "Marker", "rect": rect(0, -20, 0, 130), "children": [
            {"name": "Needle", "rect": rect(-9, 0, 18, 130), "components": [image("#ffffff")]}]},
    ]}
    return [
        {"name": "Marbles", "rect": rect(0, 0, 1080, 1920), "anchor": "top", "children": icons},
        anchored(label("Aim", rect(90, 1390, 900, 90), "Stop the marker on green", 48), "bottom"),
        bar,
        anchored(button("ThrowButton", rect(290, 1660, 500, 170), "THROW", "barpwr.multicoins", "#2f6db5", 80),
                 "bottom"),
    ]


def camera(drop):
    return {"name": "Camera", "position": [0.0, drop + 3.2, -6.4], "euler": [18.0, 0.0, 0.0],
            "components": [{"type": "Camera", "field_of_view": 60.0, "far_clip": 300.0},
                           {"type": "AudioListener"},
                           {"type": "lvl5cammove"}]}


def player(drop):
    """The player's character beside the spot, dressed as picked in the shop; nothing steers it."""
    comps = character_components(random.Random(5), "#1f8a70", states=["idle1", "win"], looping=["idle1"])[2:4]
    comps.append(dressed_player("Player"))
    return {"name": "Player", "tag": "Player", "layer": "Player", "position": [1.3, drop - 0.02, -1.1],
            "euler": [0.0, -15.0, 0.0], "components": comps}


def win_effect(hz):
    return {"name": "WinEffect", "active": False, "position": [0.0, 0.3, hz],
            "components": [{"type": "ParticleSystem", "burst_count": 120, "rate": 40.0, "duration": 3.0,
                            "lifetime": 2.0, "speed": 6.0, "spread": 40.0, "size": 0.12, "gravity": 0.6,
                            "colors": [[1, 0.82, 0.25, 1], [0.94, 0.25, 0.48, 1], [0.17, 0.83, 0.42, 1],
                                       [0.2, 0.6, 1, 1]]}]}


def level_scene(name, drop, powertime, level_time, sky):
    hz = check_layout(name, drop)
    spawn_y = drop + MARBLE_R
    canvas = level_hud(level_time, level_title(name), "UiManager.btnstartlvl5", subtitle="FIVE MARBLES",
                       hint="Land a marble in the hole before the time runs out.",
                       gameplay=gameplay_widgets(powertime), ui_fields={"wineffet": "WinEffect", "outText": "NO MARBLES"})
    objects = sky_and_sun(sky) + yard(hz, drop) + [
        {"name": "Spawner", "position": [0.0, spawn_y, 0.0],
         "components": [{"type": "lvl5marbleinstant", "mrbl": "templates/Marble",
                         "mrbimg": ["Canvas/Gameplay/Marbles/Marble%d" % k for k in range(5)]}]},
        player(drop),
        camera(drop),
        win_effect(hz),
        game_manager(),
        canvas,
    ]
    return scene("Marbles: the hole %.1f m out, a %.1f s sweep, %.0f s level time." % (hz, powertime, level_time),
                 objects, [marble_template()])


def scenes():
    return {args[0]: level_scene(*args) for args in LEVELS}
