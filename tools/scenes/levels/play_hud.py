"""The level flow's HUD for levels that are not steered with the joystick: the red-light HUD of
gen_level_scenes.py with that level's own widgets taken out and the start panel retitled."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

import gen_level_scenes as base  # noqa: E402

ROOT = base.ROOT
SCENES = base.SCENES
rect, label, image, button, panel, box = base.rect, base.label, base.image, base.button, base.panel, base.box

# fields of the red-light HUD that only that level has
_RED_LIGHT_ONLY = ("red", "green", "txtpr", "camfollow")


def _child(node, name):
    for c in node.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


def hud(level_time, title, subtitle, hint, start_action, gameplay_children, ui_extra=None, gameplay_active=False):
    canvas = base.hud(level_time)
    ui = canvas["components"][1]
    for k in _RED_LIGHT_ONLY:
        ui.pop(k, None)
    ui.update({"isguide": False, "iscounter": False})
    ui.update(ui_extra or {})

    gameplay = _child(canvas, "Gameplay")
    gameplay["children"] = [c for c in gameplay["children"] if c["name"] == "Timer"] + gameplay_children
    if gameplay_active:
        gameplay["active"] = True

    start = _child(canvas, "StartPanel")
    _child(start, "Title")["components"][0]["text"] = title
    _child(start, "Subtitle")["components"][0]["text"] = subtitle
    _child(start, "Hint")["components"][0]["text"] = hint
    start_button = _child(start, "StartButton")
    start_button["components"][1]["on_click"] = [start_action]

    # the panels that halt play know no player of this level: they stop the level timer only
    for c in canvas["children"]:
        for comp in c.get("components", []):
            if comp["type"] == "OnEnableDisableNew":
                comp.pop("controller", None)
    return canvas


def common_objects(level_time_hud, win_fx_position):
    win_fx = {"name": "WinEffect", "active": False, "position": win_fx_position,
              "components": [{"type": "ParticleSystem", "burst_count": 120, "rate": 40.0, "duration": 3.0,
                              "lifetime": 2.0, "speed": 6.0, "spread": 40.0, "size": 0.12, "gravity": 0.6,
                              "colors": [[1, 0.82, 0.25, 1], [0.94, 0.25, 0.48, 1], [0.17, 0.83, 0.42, 1],
                                         [0.2, 0.6, 1, 1]]}]}
    return [win_fx, base.game_manager(), level_time_hud]


def light(sky="day"):
    s = base.SKIES[sky]
    return [
        {"name": "Sun", "euler": [50.0, -30.0, 0.0],
         "components": [{"type": "DirectionalLight", "color": s["sun"], "intensity": s["sun_i"]}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "sky_top": s["sky_top"],
                                         "sky_horizon": s["sky_horizon"], "fog_color": s["fog_color"],
                                         "fog_start": 40.0, "fog_end": 160.0}]},
    ]


def player_figure(position, euler, states, default_state, looping):
    """The player's character, dressed as the shop's selection; it only acts, nothing steers it."""
    import random
    comps = base.character_components(random.Random(7), "#1f8a70")[2:4]
    comps[0] = {"type": "Animator", "states": states, "default_state": default_state, "looping": looping,
                "state_length": 0.8}
    comps.append(base.player_customization("Player"))
    return {"name": "Player", "tag": "Player", "layer": "Player", "position": position, "euler": euler,
            "components": comps}


templates = base.templates
write = base.write
