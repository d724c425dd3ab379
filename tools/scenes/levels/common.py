"""What every level scene shares: UI widgets, rigged characters, sky and light, the game manager and the HUD
of the level flow (start panel, countdown, timer, pause menu, win and lose panels, loading), with the standard
object names that the level flow and its tests rely on (Canvas/StartPanel, Canvas/Gameplay, Canvas/WinPanel...)."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# the shop's five looks: a level's player wears exactly what the shop shows
from widgets import button, image, label, rect  # noqa: E402,F401
from gen_menu_scenes import anchored, level_title, loading as loading_screen, player_customization  # noqa: E402,F401

CHARACTER_STATES = ["idle1", "idle2", "idle3", "idle4", "idle5", "run", "die1", "die2", "die3", "die4", "win"]
LOOPING_STATES = ["idle1", "idle2", "idle3", "idle4", "idle5", "run"]

TRACKSUITS = ["#1f8a70", "#2f6db5", "#c8326b", "#e0a526", "#6a4fb3", "#3a3a3a", "#d9d9d9", "#2b9dc9"]
SKINS = ["#f5c7a0", "#e0ac84", "#c68a62", "#8d5a3b", "#f2d2b6", "#b7794f"]
HAIR = ["#1c130d", "#3b2416", "#6b4423", "#c9a15b", "#111111", "#8a3b1c"]
HAIR_STYLES = ["short", "long", "bun", "spiky", "none"]
BUILDS = [0.85, 0.95, 1.0, 1.05, 1.15, 1.25]


def feet_mark():
    """Child 0 of a fighter: a mark at the feet (the figure draws its own blob shadow); it keeps the health bar
    at child 1."""
    return {"name": "Feet", "position": [0.0, 0.02, 0.0]}


def health_canvas(colour, height, size, fill=1.0, active=True):
    """A fighter's health bar over its head, turned to the camera; its first child's first child is the image."""
    o = {"name": "HealthCanvas", "position": [0.0, height, 0.0], "components": [{"type": "CameraRotateCanvas"}],
         "children": [{"name": "Bar", "children": [
             {"name": "Fill", "components": [image(colour, fill_method="horizontal", fill_amount=fill,
                                                   world_size=size)]}]}]}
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


def character_components(rng, shirt, drag=0.0, states=CHARACTER_STATES, looping=LOOPING_STATES):
    """Body, collider, animator, rig and outline of a character; no gravity: characters stay on flat ground
    even once their collider is a trigger."""
    return [
        {"type": "Rigidbody", "mass": 1.0, "drag": drag, "use_gravity": False, "freeze_rotation": True},
        {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0.0, 0.95, 0.0]},
        {
            "type": "Animator",
            "states": list(states),
            "default_state": states[0],
            "looping": list(looping),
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


def dressed_player(player_path):
    """The level's player wears the character picked in the shop; the looks carry their own accessories."""
    return player_customization(player_path)


SKIES = {
    "day": {"sky_top": "#4d94ee", "sky_horizon": "#cfe6fa", "fog_color": "#d6e8f7", "sun": "#fff6e5", "sun_i": 1.0},
    "overcast": {"sky_top": "#7d8ea3", "sky_horizon": "#cdd5de", "fog_color": "#c9d0d8", "sun": "#e8ecf0",
                 "sun_i": 0.75},
    "dusk": {"sky_top": "#2a2f6b", "sky_horizon": "#f39a5b", "fog_color": "#d98a63", "sun": "#ffb27a",
             "sun_i": 0.8},
}


def sky_and_sun(sky, sun_euler=(50.0, -30.0, 0.0), fog_start=40.0, fog_end=160.0, shadow_stretch=1.0):
    s = SKIES[sky]
    objs = [
        {"name": "Sun", "euler": list(sun_euler),
         "components": [{"type": "DirectionalLight", "color": s["sun"], "intensity": s["sun_i"]}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "sky_top": s["sky_top"],
                                         "sky_horizon": s["sky_horizon"], "fog_color": s["fog_color"],
                                         "fog_start": fog_start, "fog_end": fog_end}]},
    ]
    if shadow_stretch != 1.0:
        objs[1]["components"][0]["shadow_stretch"] = shadow_stretch
    return objs


def game_manager():
    slots = [{"name": "Slot%d" % k} for k in range(10)]
    return {"name": "GameManager", "components": [
        {"type": "My_GameManager", "LevelsContenu": ["GameManager/Slot%d" % k for k in range(10)]}],
        "children": slots}


def level_hud(level_time, title, start_action="UiManager.btnstart", subtitle=None, hint="", guide_text="",
              level1_lines=(), level1_action="UiManager.disable_level1Guide", gameplay=(), ui_fields=None,
              halt=None, win_components=(), win_children=()):
    """The Canvas with UiManager and the level flow's panels.

    gameplay: the level's own objects on the gameplay panel (after the timer); ui_fields: the level's own
    UiManager values (red, green, txtpr, camfollow, bloodeefect, isguide, iscounter...); halt: the
    OnEnableDisableNew fields of the panels that halt play (the player's path as "controller", ...)."""
    fields = {
        "type": "UiManager",
        "LevelText": "Canvas/LevelText",
        "Coins_text": "Canvas/Coins/Text",
        "Coins_Attraction": "Canvas/CoinsAttraction",
        "startpanel": "Canvas/StartPanel",
        "gameplaypanel": "Canvas/Gameplay",
        "losepanel": "Canvas/LosePanel",
        "winpanel": "Canvas/WinPanel",
        "pausePanel": "Canvas/PausePanel",
        "pausebutton": "Canvas/PauseButton",
        "timershow": "Canvas/Gameplay/Timer",
        "t": level_time,
        "Guide": "Canvas/Guide",
        "Counter": "Canvas/Counter",
        "countertext": "Canvas/Counter/Text",
        "level1Guide": "Canvas/Level1Guide",
        "reward_panel": "Canvas/RewardPanel",
        "Loading": "Canvas/Loading",
        "loseTitle": "Canvas/LosePanel/Title",
    }
    fields.update(ui_fields or {})
    halt_panel = dict({"type": "OnEnableDisableNew", "uiManager": "Canvas"}, **(halt or {}))
    gameplay_panel = {
        "name": "Gameplay", "active": False, "rect": rect(0, 0, 1080, 1920),
        "children": [anchored(label("Timer", rect(390, 170, 300, 130), "0", 110), "top")] + list(gameplay),
    }
    # a variant's longer name shrinks to fit one line
    start_children = [label("Title", rect(0, 420, 1080, 150), title, 140, "#ef3f7a", min_size=72)]
    if subtitle:
        # a subtitle may be a whole phrase: it shrinks further than a word would
        start_children.append(label("Subtitle", rect(0, 570, 1080, 110), subtitle, 110, "#2bd46b", min_size=56))
    start_children += [
        button("StartButton", rect(240, 1300, 600, 180), "TAP TO START", start_action),
        label("Hint", rect(90, 1520, 900, 120), hint, 44),
    ]
    start = panel("StartPanel", start_children, colour="#0b0b1a99", active=True)
    guide = {"name": "Guide", "active": False, "rect": rect(0, 0, 1080, 1920), "children": [
        label("Text", rect(60, 1500, 960, 140), guide_text, 54),
    ]}
    counter = {"name": "Counter", "active": False, "rect": rect(0, 0, 1080, 1920), "children": [
        label("Text", rect(0, 640, 1080, 420), "", 320, "#ffd23f"),
    ]}
    # room for two rows of text per line: a guide line never runs into the next one
    lines = [label("Line%d" % (k + 1), rect(60, 600 + 170 * k, 960, 150), text, 54, colour)
             for k, (text, colour) in enumerate(level1_lines)]
    level1 = {"name": "Level1Guide", "active": False, "rect": rect(0, 0, 1080, 1920),
              "components": [image("#0b0b1a88", True), {"type": "Button", "on_click": [level1_action]}],
              "children": lines + [label("Tap", rect(60, 1180, 960, 120), "TAP TO PLAY", 80, "#ffd23f")]}
    reward = panel("RewardPanel", [
        label("Title", rect(90, 640, 900, 160), "A NEW CHARACTER?", 90, "#ffd23f"),
        label("Text", rect(90, 800, 900, 110), "Watch a short video to play as someone else", 46),
        button("Yes", rect(140, 1000, 380, 160), "YES", "UiManager.RewardPanel_Yes", "#2bd46b"),
        button("No", rect(560, 1000, 380, 160), "NO", "UiManager.Rewardpanel_No", "#777788", cancel=True),
    ], components=[halt_panel])
    pause = panel("PausePanel", [
        label("Title", rect(0, 560, 1080, 160), "PAUSED", 130),
        button("Resume", rect(240, 820, 600, 170), "RESUME", "UiManager.Resume_Game", "#2bd46b", cancel=True),
        button("Retry", rect(240, 1030, 600, 170), "RESTART", "UiManager.btn_retry"),
        button("Home", rect(240, 1240, 600, 170), "HOME", "UiManager.Home", "#777788"),
    ], components=[{"type": "OnEnableEventPause"}, dict(halt_panel), {"type": "AdMobBigBannner"}])
    # the result panels' card is opaque: the HUD under it (the doll's STOP!, the light bar) would read through
    # the dimmed backdrop; it reaches down far enough to hide what the top banner pushes down
    def card():
        return {"name": "Card", "rect": rect(60, 430, 960, 1070), "components": [image("#0b0b1a")]}

    win = panel("WinPanel", [
        card(),
        with_components(label("Title", rect(0, 560, 1080, 170), "LEVEL COMPLETE", 120, "#2bd46b"),
                        safe_palette(SAFE_GO)),
        button("Next", rect(240, 1080, 600, 180), "NEXT", "UiManager.nextlvl", "#2bd46b"),
        button("Reward", rect(240, 1300, 600, 150), "NEW CHARACTER (AD)", "UiManager.Rewardbutton_Yes",
               "#6a4fb3", 44),
    ] + list(win_children), components=[{"type": "OnEnableEvent"}, {"type": "AdMobBigBannner"}]
        + list(win_components))
    coins_fx = {"name": "CoinsAttraction", "active": False, "rect": rect(340, 820, 400, 200), "children": [
        label("Text", rect(0, 0, 400, 200), "+50", 150, "#ffd23f"),
    ]}
    lose = panel("LosePanel", [
        card(),
        with_components(label("Title", rect(0, 560, 1080, 170), "ELIMINATED", 130, "#ff3b3b"),
                        safe_palette(SAFE_STOP)),
        {"name": "Tries", "rect": rect(190, 780, 700, 120), "components": [
            {"type": "livechance", "retryLabel": "Canvas/LosePanel/Retry/Text", "moveOnText": "NEXT LEVEL"}],
         "children": [
            label("Count", rect(480, 0, 220, 120), "2", 90, "#ffd23f"),
            label("Caption", rect(0, 0, 480, 120), "RETRIES LEFT", 56, align="left"),
        ]},
        button("Retry", rect(240, 1080, 600, 180), "RETRY", "UiManager.btn_retry"),
        button("Home", rect(240, 1300, 600, 150), "HOME", "UiManager.Home", "#777788"),
    ], components=[{"type": "OnEnableEventFail"}, {"type": "AdMobBigBannner"}])
    loading = loading_screen("Canvas/Loading")
    pause_button = anchored(button("PauseButton", rect(40, 40, 140, 140), "II", "UiManager.Pause_Game", "#00000088",
                                   70, active=False, cancel=True), "top")
    return {
        "name": "Canvas", "rect": rect(0, 0, 1080, 1920),
        "components": [{"type": "Canvas"}, fields, {"type": "ThirtySec_AD"}],
        "children": [
            gameplay_panel,
            anchored(label("LevelText", rect(290, 50, 500, 100), "LEVEL 1", 70, enabled=False), "top"),
            anchored({"name": "Coins", "rect": rect(800, 50, 250, 100), "components": [image("#00000066")],
                      "children": [label("Text", rect(0, 0, 230, 100), "0", 64, "#ffd23f", "right")]}, "top"),
            pause_button, start, guide, counter, level1, reward, pause, win, coins_fx, lose, loading,
        ],
    }


def blood():
    return {"name": "Blood", "components": [{"type": "ParticleSystem", "burst_count": 40, "lifetime": 1.2,
                                             "speed": 3.5, "spread": 70.0, "size": 0.12, "gravity": 1.0,
                                             "colors": [[0.7, 0.02, 0.02, 1.0], [0.5, 0.0, 0.0, 1.0]]}]}


def win_effect(position):
    return {"name": "WinEffect", "active": False, "position": position,
            "components": [{"type": "ParticleSystem", "burst_count": 120, "rate": 40.0, "duration": 3.0,
                            "lifetime": 2.0, "speed": 7.0, "spread": 40.0, "size": 0.15, "gravity": 0.6,
                            "colors": [[1, 0.82, 0.25, 1], [0.94, 0.25, 0.48, 1], [0.17, 0.83, 0.42, 1],
                                       [0.2, 0.6, 1, 1]]}]}


def kick_button(action):
    """The kick button, also pressed by Space, J and a gamepad's X; its animator is the attention pulse."""
    kick = anchored(button("KickButton", rect(720, 1480, 300, 300), "KICK", action, "#ef3f7a", 80), "bottom")
    kick["components"][1]["keys"] = ["space", "j", "pad_x"]
    kick["components"].append({"type": "Animator", "states": ["attention"], "default_state": "attention",
                               "looping": ["attention"]})
    return kick


def add_to_hud(canvas, *objects):
    """Adds a level's own panels to the HUD's canvas under the level flow's panels (start, pause, results,
    loading), so those always cover them."""
    children = canvas["children"]
    at = next(i for i, c in enumerate(children) if c["name"] == "StartPanel")
    children[at:at] = list(objects)


# A colour-blind safe pair for go / stop (good / bad): blue and orange, told apart without red-green vision.
SAFE_GO = "#3d8bff"
SAFE_STOP = "#ff9a1f"


def with_components(obj, *components):
    """The object with more components after its own."""
    obj["components"] = list(obj["components"]) + list(components)
    return obj


def safe_palette(safe_colour):
    """Put on an image or label whose colour means something: the colour-blind safe palette swaps it."""
    return {"type": "SafePalette", "safe_color": safe_colour}


def state_cue(watch, label_path, shown_text="STOP", hidden_text="GO", shown_clip="cue_stop", hidden_clip="cue_go"):
    """Says a colour cue in words and sound too: the label reads shown_text while `watch` is shown."""
    return {"type": "StateCue", "watch": watch, "label": label_path, "shown_text": shown_text,
            "hidden_text": hidden_text, "shown_clip": shown_clip, "hidden_clip": hidden_clip}


def scene(comment, objects, templates=()):
    """A scene file's data; the comment names the generator so nobody edits the JSON by hand."""
    data = {"comment": comment + " Generated by tools/scenes/gen_scenes.py; edit the generator, not this file."}
    if templates:
        data["templates"] = list(templates)
    data["objects"] = objects
    return data


def dumps(data):
    return json.dumps(data, indent=1) + "\n"
