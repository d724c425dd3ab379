#!/usr/bin/env python3
"""Writes the red light, green light level scene and its slot variants into assets/scenes, and the
surviving service objects (sound table, music player, event reporter) into tools/scenes/level_services.json.

    python3 tools/scenes/gen_level_scenes.py

Every designer value of the level lives here; the JSON it writes is committed. Runs are reproducible:
the crowd is placed and dressed from a fixed seed per scene.
"""
import json
import math
import random
from pathlib import Path

# the shop's five looks: the level's player wears exactly what the shop shows
from gen_menu_scenes import player_customization

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "scenes"

# The field: the player starts at START_Z, the painted finish line is at FINISH_Z, the doll stands behind it.
START_Z = -30.0
FINISH_Z = 30.0
DOLL_Z = 38.0
HALF_WIDTH = 13.0
MOVE_SPEED = 200.0          # x the 0.02 s physics step = 4 units per second at full joystick
PLAYER_SPEED = MOVE_SPEED * 0.02

CHARACTER_STATES = ["idle1", "idle2", "idle3", "idle4", "idle5", "run", "die1", "die2", "die3", "die4", "win"]
LOOPING_STATES = ["idle1", "idle2", "idle3", "idle4", "idle5", "run"]

# slot scenes: build-list name, crowd size, first song (s), level time (s), look of the sky
LEVELS = [
    ("RedLight", 60, 5.0, 45.0, "day"),
    ("Arena", 48, 5.5, 46.0, "day"),
    ("TugOfWar", 72, 4.5, 44.0, "day"),
    ("GlassBridge", 40, 6.0, 48.0, "overcast"),
    ("Dalgona", 84, 4.5, 43.0, "day"),
    ("Marbles", 56, 5.0, 44.0, "overcast"),
    ("FinalFight", 96, 4.0, 42.0, "day"),
    ("GlassBridgeLong", 64, 4.0, 40.0, "overcast"),
    ("MarblesFar", 72, 4.5, 41.0, "day"),
    ("RedLightDusk", 120, 3.5, 40.0, "dusk"),
]

TRACKSUITS = ["#1f8a70", "#2f6db5", "#c8326b", "#e0a526", "#6a4fb3", "#3a3a3a", "#d9d9d9", "#2b9dc9"]
SKINS = ["#f5c7a0", "#e0ac84", "#c68a62", "#8d5a3b", "#f2d2b6", "#b7794f"]
HAIR = ["#1c130d", "#3b2416", "#6b4423", "#c9a15b", "#111111", "#8a3b1c"]
HAIR_STYLES = ["short", "long", "bun", "spiky", "none"]
BUILDS = [0.85, 0.95, 1.0, 1.05, 1.15, 1.25]


# accessory objects every contestant carries; AIPlayerAccessoryManager shows one of them
ACCESSORIES = [
    ("Cap", "cylinder", [0.0, 1.78, 0.03], [0.36, 0.08, 0.36]),
    ("Hat", "cylinder", [0.0, 1.9, 0.0], [0.3, 0.3, 0.3]),
    ("Headband", "cylinder", [0.0, 1.68, 0.0], [0.34, 0.05, 0.34]),
    ("Backpack", "box", [0.0, 1.2, -0.22], [0.36, 0.45, 0.2]),
]
ACCESSORY_COLOURS = ["#d23c3c", "#222222", "#f0f0f0", "#e8b923", "#3c7dd2", "#46a546"]


def rect(x, y, w, h):
    return [x, y, w, h]


def label(name, r, text, size=64, colour="#ffffff", align="center", enabled=True, active=True):
    c = {"type": "Label", "text": text, "font_size": size, "color": colour, "align": align}
    if not enabled:
        c["enabled"] = False
    o = {"name": name, "rect": r, "components": [c]}
    if not active:
        o["active"] = False
    return o


def image(colour, raycast=False, **extra):
    c = {"type": "Image", "color": colour, "raycast_target": raycast}
    c.update(extra)
    return c


def button(name, r, text, action, colour="#ef3f7a", size=64, active=True):
    o = {
        "name": name,
        "rect": r,
        "components": [image(colour, True), {"type": "Button", "on_click": [action]}],
        "children": [label("Text", rect(0, 0, r[2], r[3]), text, size)],
    }
    if not active:
        o["active"] = False
    return o


def panel(name, children, colour="#0b0b1acc", components=(), active=False):
    o = {
        "name": name,
        "rect": rect(0, 0, 1080, 1920),
        "components": [image(colour, True)] + list(components),
        "children": children,
    }
    if not active:
        o["active"] = False
    return o


def box(name, position, scale, colour, collider=True, texture=None, tag=None, layer=None, trigger=False):
    mr = {"type": "MeshRenderer", "mesh": "box", "color": colour}
    if texture:
        mr["texture"] = texture
        mr["texture_scale"] = [scale[0] / 4.0, scale[2] / 4.0]
    o = {"name": name, "position": position, "scale": scale, "components": [mr]}
    if collider:
        o["components"].append({"type": "BoxCollider", "is_trigger": trigger})
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    return o


def character_components(rng, shirt, drag=0.0):
    # no gravity: characters stay on the flat field even once their collider is a trigger
    return [
        {"type": "Rigidbody", "mass": 1.0, "drag": drag, "use_gravity": False, "freeze_rotation": True},
        {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0.0, 0.95, 0.0]},
        {
            "type": "Animator",
            "states": CHARACTER_STATES,
            "default_state": "idle1",
            "looping": LOOPING_STATES,
            "state_length": 0.8,
        },
        {
            "type": "CharacterRig",
            "skin": rng.choice(SKINS),
            "shirt": shirt,
            "pants": shirt,
            "hair": rng.choice(HAIR),
            "hair_style": rng.choice(HAIR_STYLES),
            "build": rng.choice(BUILDS),
        },
        {"type": "Outline", "highlighted": False, "color": "#ff2a2a"},
    ]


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


SKIES = {
    "day": {"sky_top": "#4d94ee", "sky_horizon": "#cfe6fa", "fog_color": "#d6e8f7", "sun": "#fff6e5", "sun_i": 1.0},
    "overcast": {"sky_top": "#7d8ea3", "sky_horizon": "#cdd5de", "fog_color": "#c9d0d8", "sun": "#e8ecf0",
                 "sun_i": 0.75},
    "dusk": {"sky_top": "#2a2f6b", "sky_horizon": "#f39a5b", "fog_color": "#d98a63", "sun": "#ffb27a",
             "sun_i": 0.8},
}


def world(sky):
    s = SKIES[sky]
    length = DOLL_Z + 8.0 - (START_Z - 12.0)
    mid = (DOLL_Z + 8.0 + START_Z - 12.0) / 2.0
    objs = [
        {"name": "Sun", "euler": [50.0, -30.0, 0.0],
         "components": [{"type": "DirectionalLight", "color": s["sun"], "intensity": s["sun_i"]}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "sky_top": s["sky_top"],
                                         "sky_horizon": s["sky_horizon"], "fog_color": s["fog_color"],
                                         "fog_start": 40.0, "fog_end": 160.0}]},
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
    return objs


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
    # the looks carry their own accessories: one empty part slot per character
    comps.append(player_customization("Player"))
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


def hud(level_time):
    ui_fields = {
        "type": "UiManager",
        "LevelText": "Canvas/LevelText",
        "Coins_text": "Canvas/Coins/Text",
        "Coins_Attraction": "Canvas/CoinsAttraction",
        "red": "Canvas/Gameplay/LightBar/Red",
        "green": "Canvas/Gameplay/LightBar/Green",
        "startpanel": "Canvas/StartPanel",
        "gameplaypanel": "Canvas/Gameplay",
        "losepanel": "Canvas/LosePanel",
        "winpanel": "Canvas/WinPanel",
        "pausePanel": "Canvas/PausePanel",
        "pausebutton": "Canvas/PauseButton",
        "wineffet": "WinEffect",
        "bloodeefect": "templates/Blood",
        "timershow": "Canvas/Gameplay/Timer",
        "txtpr": "Canvas/Gameplay/LightBar/Seconds",
        "t": level_time,
        "Guide": "Canvas/Guide",
        "camfollow": "Camera",
        "Counter": "Canvas/Counter",
        "countertext": "Canvas/Counter/Text",
        "level1Guide": "Canvas/Level1Guide",
        "isguide": True,
        "iscounter": True,
        "reward_panel": "Canvas/RewardPanel",
        "Loading": "Canvas/Loading",
    }
    halt = {"type": "OnEnableDisableNew", "controller": "Player", "uiManager": "Canvas"}
    gameplay = {
        "name": "Gameplay", "active": False, "rect": rect(0, 0, 1080, 1920),
        "children": [
            label("Timer", rect(390, 170, 300, 130), "0", 110),
            {"name": "LightBar", "rect": rect(190, 330, 700, 56), "components": [image("#00000066")],
             "children": [
                 {"name": "Green", "rect": rect(0, 0, 700, 56), "components": [image("#2bd46b")]},
                 {"name": "Red", "rect": rect(0, 0, 700, 56),
                  "components": [image("#e8322e", fill_method="horizontal", fill_amount=0.0)]},
                 label("Seconds", rect(0, 60, 700, 60), "", 44),
             ]},
            label("Stop", rect(190, 470, 700, 180), "STOP!", 150, "#ff3b3b", active=False),
            {"name": "Joystick", "rect": rect(340, 1400, 400, 400),
             "components": [image("#ffffff33", True), {"type": "Joystick"}],
             "children": [{"name": "Handle", "rect": rect(130, 130, 140, 140),
                           "components": [image("#ffffffaa")]}]},
        ],
    }
    start = panel("StartPanel", [
        label("Title", rect(0, 420, 1080, 150), "RED LIGHT", 140, "#ef3f7a"),
        label("Subtitle", rect(0, 570, 1080, 110), "GREEN LIGHT", 110, "#2bd46b"),
        button("StartButton", rect(240, 1300, 600, 180), "TAP TO START", "UiManager.btnstart"),
        label("Hint", rect(90, 1520, 900, 120), "Run while the doll sings. Freeze when she turns.", 44),
    ], colour="#0b0b1a99", active=True)
    guide = {"name": "Guide", "active": False, "rect": rect(0, 0, 1080, 1920), "children": [
        label("Text", rect(60, 1500, 960, 140), "Reach the red line before the time runs out", 54),
    ]}
    counter = {"name": "Counter", "active": False, "rect": rect(0, 0, 1080, 1920), "children": [
        label("Text", rect(0, 640, 1080, 420), "", 320, "#ffd23f"),
    ]}
    level1 = {"name": "Level1Guide", "active": False, "rect": rect(0, 0, 1080, 1920),
              "components": [image("#0b0b1a88", True), {"type": "Button",
                                                         "on_click": ["UiManager.disable_level1Guide"]}],
              "children": [
                  label("Line1", rect(60, 620, 960, 110), "Steer with the joystick or WASD", 60),
                  label("Line2", rect(60, 740, 960, 110), "Stand still while the bar is red", 60, "#ff6b6b"),
                  label("Tap", rect(60, 1180, 960, 120), "TAP TO PLAY", 80, "#ffd23f"),
              ]}
    reward = panel("RewardPanel", [
        label("Title", rect(90, 640, 900, 160), "A NEW CHARACTER?", 90, "#ffd23f"),
        label("Text", rect(90, 800, 900, 110), "Watch a short video to play as someone else", 46),
        button("Yes", rect(140, 1000, 380, 160), "YES", "UiManager.RewardPanel_Yes", "#2bd46b"),
        button("No", rect(560, 1000, 380, 160), "NO", "UiManager.Rewardpanel_No", "#777788"),
    ], components=[halt])
    pause = panel("PausePanel", [
        label("Title", rect(0, 560, 1080, 160), "PAUSED", 130),
        button("Resume", rect(240, 820, 600, 170), "RESUME", "UiManager.Resume_Game", "#2bd46b"),
        button("Retry", rect(240, 1030, 600, 170), "RESTART", "UiManager.btn_retry"),
        button("Home", rect(240, 1240, 600, 170), "HOME", "UiManager.Home", "#777788"),
    ], components=[{"type": "OnEnableEventPause"}, dict(halt)])
    win = panel("WinPanel", [
        label("Title", rect(0, 560, 1080, 170), "LEVEL COMPLETE", 120, "#2bd46b"),
        button("Next", rect(240, 1080, 600, 180), "NEXT", "UiManager.nextlvl", "#2bd46b"),
        button("Reward", rect(240, 1300, 600, 150), "NEW CHARACTER (AD)", "UiManager.Rewardbutton_Yes",
               "#6a4fb3", 48),
    ], components=[{"type": "OnEnableEvent"}])
    coins_fx = {"name": "CoinsAttraction", "active": False, "rect": rect(340, 820, 400, 200), "children": [
        label("Text", rect(0, 0, 400, 200), "+50", 150, "#ffd23f"),
    ]}
    lose = panel("LosePanel", [
        label("Title", rect(0, 560, 1080, 170), "ELIMINATED", 130, "#ff3b3b"),
        {"name": "Tries", "rect": rect(240, 780, 600, 120), "components": [{"type": "livechance"}], "children": [
            label("Count", rect(380, 0, 220, 120), "3", 90, "#ffd23f"),
            label("Caption", rect(0, 0, 380, 120), "TRIES LEFT", 56, align="left"),
        ]},
        button("Retry", rect(240, 1080, 600, 180), "RETRY", "UiManager.btn_retry"),
        button("Home", rect(240, 1300, 600, 150), "HOME", "UiManager.Home", "#777788"),
    ], components=[{"type": "OnEnableEventFail"}])
    loading = panel("Loading", [label("Text", rect(0, 880, 1080, 160), "LOADING...", 100)], colour="#0b0b1a")
    pause_button = button("PauseButton", rect(40, 40, 140, 140), "II", "UiManager.Pause_Game", "#00000088", 70,
                          active=False)
    return {
        "name": "Canvas", "rect": rect(0, 0, 1080, 1920), "components": [{"type": "Canvas"}, ui_fields],
        "children": [
            gameplay,
            label("LevelText", rect(290, 50, 500, 100), "LEVEL 1", 70, enabled=False),
            {"name": "Coins", "rect": rect(800, 50, 250, 100), "components": [image("#00000066")], "children": [
                label("Text", rect(0, 0, 230, 100), "0", 64, "#ffd23f", "right"),
            ]},
            pause_button, start, guide, counter, level1, reward, pause, win, coins_fx, lose, loading,
        ],
    }


def templates():
    return [{"name": "Blood", "components": [{"type": "ParticleSystem", "burst_count": 40, "lifetime": 1.2,
                                              "speed": 3.5, "spread": 70.0, "size": 0.12, "gravity": 1.0,
                                              "colors": [[0.7, 0.02, 0.02, 1.0], [0.5, 0.0, 0.0, 1.0]]}]}]


def game_manager():
    slots = [{"name": "Slot%d" % k} for k in range(10)]
    return {"name": "GameManager", "components": [
        {"type": "My_GameManager", "LevelsContenu": ["GameManager/Slot%d" % k for k in range(10)]}],
        "children": slots}


def level_scene(name, crowd, first_song, level_time, sky, seed):
    finish = careful_finish_time(first_song)
    assert finish + 6.0 <= level_time, "%s: a careful player needs %.1f s of %.1f s" % (name, finish, level_time)
    rng = random.Random(seed)
    contestants = [contestant(rng, k, p) for k, p in enumerate(crowd_positions(crowd, rng))]
    win_fx = {"name": "WinEffect", "active": False, "position": [0.0, 0.5, FINISH_Z],
              "components": [{"type": "ParticleSystem", "burst_count": 120, "rate": 40.0, "duration": 3.0,
                              "lifetime": 2.0, "speed": 7.0, "spread": 40.0, "size": 0.15, "gravity": 0.6,
                              "colors": [[1, 0.82, 0.25, 1], [0.94, 0.25, 0.48, 1], [0.17, 0.83, 0.42, 1],
                                         [0.2, 0.6, 1, 1]]}]}
    objects = world(sky) + rewards() + [
        # the doll comes before the player: it looks in the same frame its song runs out
        doll(first_song),
        player(rng),
        {"name": "Crowd", "children": contestants},
        camera(),
        win_fx,
        game_manager(),
        hud(level_time),
    ]
    return {
        "comment": "Red light, green light (%d contestants, first song %.1f s, %.0f s level time). Generated by "
                   "tools/scenes/gen_level_scenes.py; edit the generator, not this file." % (crowd, first_song,
                                                                                             level_time),
        "templates": templates(),
        "objects": objects,
    }


def services():
    """The surviving effects player, music player and event reporter, as the boot scene carries them."""
    sound_names = ["click", "Clock", "enem", "fire1", "fire2", "hit1", "hit2", "punch", "eating", "fall1",
                   "groupfall", "collect_cube"]
    volumes = {"Clock": 1.0, "enem": 0.9, "fire1": 0.8, "fire2": 0.8}
    sounds = [{"name": n, "volume": volumes.get(n, 1.0), "clip": n, "pitch": 1.0} for n in sound_names]
    return [
        {"name": "SoundManager", "components": [{"type": "Drav_SoundManager", "sounds": sounds}]},
        {"name": "LevelMusic", "components": [
            {"type": "AudioSource", "loop": True, "play_on_awake": False},
            {"type": "LevelSounds", "audioSource": "LevelMusic", "mainMenuClip": "music_menu",
             "WinClip": "sting_win", "LoseClip": "sting_lose", "characterSelectionClip": "music_shop",
             "levelClips": ["music_level_%d" % k for k in range(10)]}]},
        {"name": "EventsManager", "components": [{"type": "EventsManager"}]},
    ]


def write(path, data):
    path.write_text(json.dumps(data, indent=1) + "\n")


# slots whose own level generator writes the scene (tools/scenes/levels/)
OWN_GENERATOR = {"Arena", "FinalFight"}


def main():
    for slot, (name, crowd, song, level_time, sky) in enumerate(LEVELS):
        if name in OWN_GENERATOR:
            continue
        write(SCENES / (name + ".json"), level_scene(name, crowd, song, level_time, sky, 1000 + slot))
    write(Path(__file__).resolve().parent / "level_services.json",
          {"comment": "Service objects that survive scene loads; generated by gen_level_scenes.py.",
           "objects": services()})


if __name__ == "__main__":
    main()
