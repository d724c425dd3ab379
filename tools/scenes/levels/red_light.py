"""Red light, green light: the level scene "RedLight" and its variants in the slots whose own level is not
built yet. Every designer value of the level lives here. Runs are reproducible: the crowd is placed and
dressed from a fixed seed per scene."""
import math
import random

from levels.common import (SAFE_GO, SAFE_STOP, anchored, level_title, blood, box, character_components, dressed_player, game_manager,
                           image, label, level_hud, rect, safe_palette, scene, sky_and_sun, state_cue, TRACKSUITS,
                           win_effect, with_components)

# The field: the player starts at START_Z, the painted finish line is at FINISH_Z, the doll stands behind it.
START_Z = -30.0
FINISH_Z = 30.0
DOLL_Z = 38.0
HALF_WIDTH = 13.0
MOVE_SPEED = 200.0          # x the 0.02 s physics step = 4 units per second at full joystick
PLAYER_SPEED = MOVE_SPEED * 0.02

# slot scenes: build-list name, crowd size, first song (s), level time (s), look of the sky, slot
LEVELS = [
    ("RedLight", 60, 5.0, 45.0, "day", 0),
    # the harder red light of the last slot
    ("RedLightDusk", 120, 3.5, 40.0, "dusk", 9),
]

# accessory objects every contestant carries; AIPlayerAccessoryManager shows one of them
ACCESSORIES = [
    ("Cap", "cylinder", [0.0, 1.78, 0.03], [0.36, 0.08, 0.36]),
    ("Hat", "cylinder", [0.0, 1.9, 0.0], [0.3, 0.3, 0.3]),
    ("Headband", "cylinder", [0.0, 1.68, 0.0], [0.34, 0.05, 0.34]),
    ("Backpack", "box", [0.0, 1.2, -0.22], [0.36, 0.45, 0.2]),
]
ACCESSORY_COLOURS = ["#d23c3c", "#222222", "#f0f0f0", "#e8b923", "#3c7dd2", "#46a546"]


def contestant(rng, index, position):
    name = "Contestant_%03d" % index
    path = "Crowd/" + name
    # a bump from a neighbour dies out in one physics step
    comps = character_components(rng, rng.choice(TRACKSUITS), drag=50.0)
    comps.append({"type": "Drav_AiPlayer", "femal": rng.random() < 0.5})
    comps.append(
        {
            "type": "AIPlayerAccessoryManager",
            "accessories": [path + "/" + a[0] for a in ACCESSORIES],
            "materials": [rng.choice(TRACKSUITS) for _ in ACCESSORIES],
            "aiRenderer": path,
        }
    )
    children = []
    for acc_name, mesh, pos, scale in ACCESSORIES:
        children.append(
            {
                "name": acc_name,
                "position": pos,
                "scale": scale,
                "components": [{"type": "MeshRenderer", "mesh": mesh, "color": rng.choice(ACCESSORY_COLOURS)}],
            }
        )
    # the crowd's own layer: contestants pass through each other (nothing in the level needs them to meet),
    # and still touch the player and the finish line
    return {"name": name, "layer": "Crowd", "position": position, "components": comps, "children": children}


def crowd_positions(count, rng):
    """Lanes across the field, a few rows deep behind the start, with a free lane for the player."""
    lanes = [x for x in [-12.0 + 1.5 * k for k in range(17)] if abs(x) > 1.0]
    rows = math.ceil(count / len(lanes))
    out = []
    for r in range(rows):
        for x in lanes:
            if len(out) == count:
                break
            z = START_Z - 1.0 - 1.6 * r + rng.uniform(-0.3, 0.3)
            out.append([round(x + rng.uniform(-0.2, 0.2), 2), 0.0, round(z, 2)])
    return out


def careful_finish_time(first_song):
    """Seconds from the start of play until a player who runs only while the doll sings (and stops 0.3 s
    before each song ends) reaches the line; the level time must leave a margin after it."""
    distance = FINISH_Z - START_Z - 0.6
    elapsed, a, i, song = 0.0, 1.0, 0, first_song
    while True:
        if i < 5:
            i += 1
        if a < 2.0:
            a = 1.0 + 0.2 * i
        run = max(0.0, song - 0.3) * PLAYER_SPEED
        if run >= distance:
            return elapsed + distance / PLAYER_SPEED
        distance -= run
        elapsed += song + 4.5 + 169.0 / (75.0 * i)
        song = 8.0 / a


def world(sky):
    length = DOLL_Z + 8.0 - (START_Z - 12.0)
    mid = (DOLL_Z + 8.0 + START_Z - 12.0) / 2.0
    # dusk: a low sun behind the player's left, long shadows, a warm close fog
    look = sky_and_sun(sky, sun_euler=(12.0, 55.0, 0.0), fog_start=18.0, fog_end=110.0, shadow_stretch=3.5) \
        if sky == "dusk" else sky_and_sun(sky)
    return look + [
        box("Ground", [0.0, -0.5, mid], [2 * HALF_WIDTH + 2.0, 1.0, length], "#e3c48d", texture="sand",
            layer="Ground"),
        box("WallLeft", [-HALF_WIDTH - 1.5, 2.5, mid], [1.0, 5.0, length], "#d9d2c3"),
        box("WallRight", [HALF_WIDTH + 1.5, 2.5, mid], [1.0, 5.0, length], "#d9d2c3"),
        box("WallBack", [0.0, 2.5, START_Z - 12.5], [2 * HALF_WIDTH + 4.0, 5.0, 1.0], "#d9d2c3"),
        box("WallFar", [0.0, 4.0, DOLL_Z + 8.5], [2 * HALF_WIDTH + 4.0, 8.0, 1.0], "#b8d8c0"),
        {"name": "Tree", "position": [0.0, 0.0, DOLL_Z + 4.0], "children": [
            {"name": "Trunk", "position": [0.0, 2.5, 0.0], "scale": [0.8, 5.0, 0.8],
             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#6b4a2b"}]},
            {"name": "Crown", "position": [0.0, 6.0, 0.0], "scale": [4.5, 3.5, 4.5],
             "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#3e7d3a"}]},
        ]},
        # the painted line is what players see; the low solid kerb under it is what they touch
        {"name": "FinishLine", "tag": "win", "layer": "Finish", "position": [0.0, 0.5, FINISH_Z],
         "scale": [2 * HALF_WIDTH, 1.0, 0.4], "components": [{"type": "BoxCollider", "is_trigger": False}],
         "children": [{"name": "Paint", "position": [0.0, -0.49, 0.0], "scale": [0.1, 1.0, 0.25],
                       "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#d92b2b",
                                       "unlit": True}]}]},
        {"name": "StartLine", "position": [0.0, 0.01, START_Z + 1.0], "scale": [2 * HALF_WIDTH / 10.0, 1.0, 0.03],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#ffffff", "unlit": True}]},
    ]


def rewards():
    out = []
    for k, (x, z) in enumerate([(7.4, -8.0), (-8.2, 6.0), (4.1, 17.0)]):
        out.append({"name": "Reward_%d" % k, "tag": "Reward", "position": [x, 1.0, z], "scale": [0.7, 0.7, 0.7],
                    "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#ffd23f", "unlit": True},
                                   {"type": "SphereCollider", "radius": 0.5, "is_trigger": True}]})
    return out


def player(rng):
    comps = character_components(rng, "#1f8a70")
    comps[3]["hair_style"] = "short"
    comps[3]["build"] = 1.0
    comps.append({"type": "PlayerController", "thisRigidbody": "Player", "joystick": "Canvas/Gameplay/Joystick",
                  "moveSpeed": MOVE_SPEED, "maxX": HALF_WIDTH - 0.5, "maxZ": DOLL_Z - 3.0})
    comps.append(dressed_player("Player"))
    return {"name": "Player", "layer": "Player", "position": [0.0, 0.0, START_Z], "components": comps}


def doll(first_song):
    return {"name": "Doll", "position": [0.0, 0.0, DOLL_Z], "euler": [0.0, 0.0, 0.0],
            "components": [{"type": "DollRig"},
                           {"type": "Doll_Controller", "mytimer": first_song, "stop": "Canvas/Gameplay/Stop"}]}


def camera():
    return {"name": "Camera", "position": [0.0, 6.5, START_Z - 8.5], "euler": [24.0, 0.0, 0.0],
            "components": [{"type": "Camera", "field_of_view": 60.0, "far_clip": 400.0},
                           {"type": "AudioListener"},
                           {"type": "Animator", "enabled": False, "states": ["intro"], "default_state": "intro"},
                           {"type": "camfollow", "enabled": False, "speed": 5.0}]}


def hud(name, level_time):
    stop = anchored(with_components(label("Stop", rect(190, 470, 700, 180), "STOP!", 150, "#ff3b3b", active=False),
                                    safe_palette(SAFE_STOP)), "top")
    gameplay = [
        # the bar says GO / STOP in words and sound as well as in green / red
        {"name": "LightBar", "rect": rect(190, 330, 700, 56), "anchor": "top",
         "components": [image("#00000066"),
                        state_cue("Canvas/Gameplay/Stop", "Canvas/Gameplay/LightBar/Cue")],
         "children": [
             {"name": "Green", "rect": rect(0, 0, 700, 56), "components": [image("#2bd46b"), safe_palette(SAFE_GO)]},
             {"name": "Red", "rect": rect(0, 0, 700, 56),
              "components": [image("#e8322e", fill_method="horizontal", fill_amount=0.0), safe_palette(SAFE_STOP)]},
             label("Cue", rect(0, 0, 700, 56), "GO", 40),
             label("Seconds", rect(0, 60, 700, 60), "", 44),
         ]},
        stop,
        {"name": "Joystick", "rect": rect(340, 1400, 400, 400), "anchor": "bottom",
         "components": [image("#ffffff33", True), {"type": "Joystick"}],
         "children": [{"name": "Handle", "rect": rect(130, 130, 140, 140),
                       "components": [image("#ffffffaa")]}]},
    ]
    return level_hud(
        level_time, level_title(name), subtitle="GREEN LIGHT",
        hint="Run while the doll sings. Freeze when she turns.",
        guide_text="Reach the red line before the time runs out",
        # the bar fills red while the doll sings and is all red exactly while she looks
        level1_lines=[("Steer: joystick or WASD", "#ffffff"),
                      ("Run while the doll sings and the bar fills", "#2bd46b"),
                      ("Freeze while the bar is all red", "#ff6b6b")],
        gameplay=gameplay,
        ui_fields={"red": "Canvas/Gameplay/LightBar/Red", "green": "Canvas/Gameplay/LightBar/Green",
                   "wineffet": "WinEffect", "bloodeefect": "templates/Blood",
                   "txtpr": "Canvas/Gameplay/LightBar/Seconds", "camfollow": "Camera",
                   "isguide": True, "iscounter": True},
        halt={"controller": "Player"})


def level_scene(name, crowd, first_song, level_time, sky, seed):
    finish = careful_finish_time(first_song)
    assert finish + 6.0 <= level_time, "%s: a careful player needs %.1f s of %.1f s" % (name, finish, level_time)
    rng = random.Random(seed)
    contestants = [contestant(rng, k, p) for k, p in enumerate(crowd_positions(crowd, rng))]
    win_fx = win_effect([0.0, 0.5, FINISH_Z])
    objects = world(sky) + rewards() + [
        # the doll comes before the player: it looks in the same frame its song runs out
        doll(first_song),
        player(rng),
        {"name": "Crowd", "children": contestants},
        camera(),
        win_fx,
        game_manager(),
        hud(name, level_time),
    ]
    if sky == "dusk":
        with_intro_flight(objects)
    return scene("Red light, green light (%d contestants, first song %.1f s, %.0f s level time)." %
                 (crowd, first_song, level_time), objects, [blood()])


def with_intro_flight(objects):
    """The dusk level's camera: the second follow camera, whose start button flies it over the doll and
    back instead of the animated intro."""
    cam = next(o for o in objects if o["name"] == "Camera")
    cam["components"] = [c for c in cam["components"] if c["type"] not in ("Animator", "camfollow")]
    cam["components"].append({"type": "camfollow1", "speed": 2.0, "Camerastartposition": "IntroPoint"})
    objects.insert(objects.index(cam), {"name": "IntroPoint", "position": [0.0, 14.0, DOLL_Z - 10.0]})
    canvas = next(o for o in objects if o["name"] == "Canvas")
    del canvas["components"][1]["camfollow"]
    start = next(c for c in canvas["children"] if c["name"] == "StartPanel")
    button = next(c for c in start["children"] if c["name"] == "StartButton")
    button["components"][1]["on_click"].append("camfollow1.initialCameraPos")


def scenes():
    return {name: level_scene(name, crowd, song, level_time, sky, 1000 + slot)
            for name, crowd, song, level_time, sky, slot in LEVELS}
