"""Final fight: the scene "FinalFight", a run along a track with food, steered by a horizontal drag, into an
arena at its end where the boss waits; the fight view and fight panel with the kick button and hint hand."""
import random

import levels.common as g

TRACK_START = -8.0
TRACK_END = 84.0             # the arena trigger
ARENA_Z = 96.0               # centre of the arena floor
BOSS_Z = 100.0
LEFT, RIGHT = -4.5, 3.0      # the steering clamp; the track is a little wider
FOOD_Z = [10.0 + 4.5 * k for k in range(16)]
START_HEALTH = 0.1           # the power bar is the health of the fight: the boss takes about 0.4 of it, so the run's food decides
# the bars float over the heads: the boss's higher, as he is a head taller, so the two never meet on screen
# while he and the player trade kicks a metre apart
PLAYER_BAR_HEIGHT = 2.3
BOSS_BAR_HEIGHT = 2.7
STATES = ["idle1", "run", "kick1", "kick2", "kick3", "die1", "win"]


def health_canvas(colour, fill, height, active=True):
    return g.health_canvas(colour, height, [1.1, 0.16], fill, active)


def player(rng):
    comps = g.character_components(rng, "#1f8a70", states=STATES, looping=["idle1", "run"])
    comps[3]["hair_style"] = "short"
    comps[3]["build"] = 1.0
    comps.append({"type": "endplayerctr", "speed": 5.0, "speedForward": 8.0, "powerbar": "Player/HealthCanvas/Bar/Fill",
                  "playercanvas": "Player/HealthCanvas", "boss": "Boss", "campos": "Arena/FightView",
                  "look": "Arena/FightLook", "fightpanel": "Canvas/FightPanel", "Counter": "Canvas/Counter",
                  "countertext": "Canvas/Counter/Text", "iscounter": True, "Guide": "Canvas/Level1Guide",
                  "Animated_hand": "Canvas/FightPanel/Hand"})
    comps.append(g.dressed_player("Player"))
    # child 2 is the health bar (and power bar), hidden until the run begins
    return {"name": "Player", "layer": "Player", "position": [0.0, 0.0, 0.0], "components": comps,
            "children": [g.feet_mark(), {"name": "Spot", "position": [0.0, 0.03, 0.0]},
                         health_canvas("#2bd46b", START_HEALTH, PLAYER_BAR_HEIGHT, active=False)]}


def boss(rng):
    comps = g.character_components(rng, "#3a3a3a", states=STATES, looping=["idle1", "run"])
    comps[0]["is_kinematic"] = True
    comps[3].update({"build": 1.35, "hair_style": "none", "skin": "#c68a62"})
    comps.append({"type": "enemfight"})
    return {"name": "Boss", "position": [0.0, 0.0, BOSS_Z], "euler": [0.0, 180.0, 0.0], "components": comps,
            "children": [g.feet_mark(), health_canvas("#e8322e", 1.0, BOSS_BAR_HEIGHT)]}


def track():
    width = RIGHT - LEFT + 2.0
    mid_x = (LEFT + RIGHT) / 2.0
    length = TRACK_END - TRACK_START
    objs = [
        g.box("Track", [mid_x, -0.5, (TRACK_START + TRACK_END) / 2.0], [width, 1.0, length], "#c8b08a",
              texture="sand", layer="Ground"),
        g.box("KerbLeft", [LEFT - 1.25, 0.15, (TRACK_START + TRACK_END) / 2.0], [0.5, 0.3, length], "#ef3f7a",
              collider=False),
        g.box("KerbRight", [RIGHT + 1.25, 0.15, (TRACK_START + TRACK_END) / 2.0], [0.5, 0.3, length], "#ef3f7a",
              collider=False),
        {"name": "Lanes", "position": [mid_x, 0.01, (TRACK_START + TRACK_END) / 2.0],
         "scale": [width / 10.0, 1.0, length / 10.0],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#d8c29c", "texture": "chalk_lines",
                         "texture_scale": [1.0, length / 24.0]},
                        {"type": "AnimatedUVs", "speedY": -0.6}]},
    ]
    food = []
    for k, z in enumerate(FOOD_Z):
        food.append({"name": "Food_%02d" % k, "tag": "food", "layer": "Food", "position": [0.0, 0.45, z],
                     "scale": [0.55, 0.55, 0.55],
                     "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                     "color": ["#f2a33a", "#e8322e", "#7bc043"][k % 3]},
                                    {"type": "SphereCollider", "radius": 0.5},
                                    {"type": "instantfood"}]})
    objs.append({"name": "Food", "children": food})
    objs.append({"name": "ArenaGate", "tag": "win", "position": [mid_x, 1.0, TRACK_END], "scale": [width + 2.0, 2.0, 0.5],
                 "components": [{"type": "BoxCollider", "is_trigger": True}]})
    return objs


def arena():
    wall = "#9aa3ad"
    return [
        g.box("ArenaFloor", [0.0, -0.5, ARENA_Z], [16.0, 1.0, 24.0], "#b5473a", texture="sand", layer="Ground"),
        g.box("ArenaBack", [0.0, 1.5, ARENA_Z + 12.5], [16.0, 3.0, 1.0], wall),
        g.box("ArenaLeft", [-8.5, 1.0, ARENA_Z + 2.0], [1.0, 2.0, 20.0], wall),
        g.box("ArenaRight", [8.5, 1.0, ARENA_Z + 2.0], [1.0, 2.0, 20.0], wall),
        {"name": "Arena", "children": [
            {"name": "FightView", "position": [5.2, 3.0, BOSS_Z - 5.6]},
            {"name": "FightLook", "position": [0.0, 1.3, BOSS_Z - 0.8]},
        ]},
    ]


def camera():
    return {"name": "Camera", "position": [0.0, 5.5, -7.5], "euler": [22.0, 0.0, 0.0],
            "components": [{"type": "Camera", "field_of_view": 60.0, "far_clip": 300.0},
                           {"type": "AudioListener"},
                           {"type": "endcamfollow", "speed": 5.0}]}


def hud():
    # on the kick button, which keeps clear of the bottom banner
    hand = {"name": "Hand", "active": False, "rect": g.rect(820, 1700, 140, 140), "anchor": "bottom",
            "components": [g.image("#ffffffdd")],
            "children": [g.label("Text", g.rect(0, 0, 140, 140), "TAP", 44, "#2b2b2b")]}
    fight = {"name": "FightPanel", "active": False, "rect": g.rect(0, 0, 1080, 1920), "children": [
        g.anchored(g.label("Title", g.rect(0, 300, 1080, 140), "FIGHT!", 130, "#ff3b3b"), "top"),
        g.kick_button("endplayerctr.kicking"),
        hand,
    ]}
    h = g.level_hud(
        60.0, "FINAL FIGHT", subtitle="RUN, EAT, FIGHT", hint="Tap anywhere to start.",
        start_action="endplayerctr.tapstart",
        level1_lines=[("Drag left and right to steer", "#ffffff"), ("or use A / D and the arrows", "#ffffff"),
                      ("Eat to fill your power bar", "#ffd23f")],
        level1_action="endplayerctr.disablelevel7Guide",
        gameplay=[], ui_fields={"wineffet": "WinEffect", "bloodeefect": "templates/Blood",
                               "outText": "KNOCKED OUT"},
        halt={"endplayerctr": "Player"})
    g.add_to_hud(h, fight)
    # no level clock here: the gameplay panel shows no timer
    for c in h["children"]:
        if c["name"] == "Gameplay":
            for t in c["children"]:
                if t["name"] == "Timer":
                    t["active"] = False
    return h


def final_fight_scene(seed=9001):
    rng = random.Random(seed)
    objects = g.sky_and_sun("day", sun_euler=(40.0, 30.0, 0.0), fog_start=60.0, fog_end=200.0) + track() + arena() + [
        player(rng), boss(rng), camera(), g.win_effect([0.0, 0.5, BOSS_Z]), g.game_manager(), hud()]
    return g.scene("Final fight (%d food items, arena at z %.0f)." % (len(FOOD_Z), TRACK_END), objects, [g.blood()])


def scenes():
    return {"FinalFight": final_fight_scene()}
