"""Arena brawl: the scene "Arena", a closed arena with a few obstacles on a navigation mesh, the player and
computer fighters with their health bars, the kick button and the one-time character dialog on the win
panel."""
import math
import random

import levels.common as g

HALF = 10.0                 # the arena floor is x, z in [-HALF, HALF]
MOVE_SPEED = 200.0          # x the 0.02 s physics step = 4 units per second at full joystick
FIGHTER_SPEED = 2.6         # slower than the player: a player who keeps moving can get away
# The fighters stop short of the player's body and kick from there: a player who only stands and kicks
# touches no one and lands nothing; stepping into a fighter makes it the one the kicks go to.
FIGHTER_WIDTH = 0.6
STOPPING_DISTANCE = 0.9
FIGHTER_REACH = 1.0         # path distance they kick from
PLAYER_DAMAGE = (0.003, 0.017)
FIGHTER_DAMAGE = (0.001, 0.003)
RETARGET_TIME = 6.0         # seconds on another computer fighter before looking for someone else
RING = 6.0                  # the fighters start on a ring around the player, each nearer to it than to the others
LEVEL_TIME = 45.0
# a fighter chasing a moving target plans its path again once the target is this far from where it was
REPATH_DISTANCE = 0.25
# they plan again as their target moves: cutting corners on top of that changed none of their paths here
OPTIMIZE_PATH_VISIBILITY = False
FIGHTER_NAMES = ["Ana", "Bo", "Cyril", "Dara", "Emeka"]
FAR_FIGHTERS = [("Farid", [8.0, 0.0, -8.5]), ("Gita", [-8.0, 0.0, 8.5])]
OBSTACLES = [("Crate_0", [-4.0, 0.0, -4.5], [1.6, 1.4, 1.6]), ("Crate_1", [4.5, 0.0, 3.5], [1.4, 1.2, 2.4]),
             ("Pillar_0", [-6.5, 0.0, 3.0], [1.0, 3.0, 1.0]), ("Pillar_1", [6.5, 0.0, -2.5], [1.0, 3.0, 1.0])]
FIGHTER_STATES = ["idle1", "idle2", "idle3", "idle4", "idle5", "run", "kick1", "kick2", "kick3",
                  "die1", "die2", "die3", "die4", "win"]
LOOPING = ["idle1", "idle2", "idle3", "idle4", "idle5", "run"]


def health_bar(colour):
    return g.health_canvas(colour, 2.25, [1.0, 0.14])


def fighter_body(rng, shirt, kinematic):
    comps = g.character_components(rng, shirt, states=FIGHTER_STATES, looping=LOOPING)
    comps[0] = {"type": "Rigidbody", "mass": 1.0, "drag": 0.0 if kinematic else 0.0, "use_gravity": False,
                "freeze_rotation": True, "is_kinematic": kinematic}
    width = FIGHTER_WIDTH if kinematic else 0.6
    comps[1] = {"type": "BoxCollider", "size": [width, 1.8, width],
                "center": [0.0, 0.95, 0.0]}
    return comps


def fighter(rng, name, position):
    comps = fighter_body(rng, rng.choice(g.TRACKSUITS), True)
    comps.append({"type": "NavMeshAgent", "speed": FIGHTER_SPEED, "acceleration": 12.0, "angular_speed": 540.0,
                  "stopping_distance": STOPPING_DISTANCE, "radius": 0.4,
                  "repath_distance": REPATH_DISTANCE, "optimize_path_visibility": OPTIMIZE_PATH_VISIBILITY})
    comps.append({"type": "lvl2playerAi", "reach": FIGHTER_REACH, "playerDamageMin": PLAYER_DAMAGE[0],
                  "playerDamageMax": PLAYER_DAMAGE[1], "fighterDamageMin": FIGHTER_DAMAGE[0],
                  "fighterDamageMax": FIGHTER_DAMAGE[1], "retargetTime": RETARGET_TIME})
    return {"name": name, "tag": "Player", "position": position,
            "euler": [0.0, math.degrees(math.atan2(-position[0], -position[2])), 0.0],
            "components": comps, "children": [g.feet_mark(), health_bar("#e8322e")]}


def player(rng):
    comps = fighter_body(rng, "#1f8a70", False)
    comps[3]["hair_style"] = "short"
    comps[3]["build"] = 1.0
    comps.append({"type": "Drav_L2_PlayerCont", "thisRigidbody": "Fighters/Player",
                  "joystick": "Canvas/Gameplay/Joystick", "moveSpeed": MOVE_SPEED, "maxX": HALF - 1.0,
                  "maxZ": HALF - 1.0, "buttonAnimator": "Canvas/Gameplay/KickButton",
                  "WinCashAnimImg": "Canvas/WinPanel/CashAnim"})
    comps.append(g.dressed_player("Fighters/Player"))
    return {"name": "Player", "tag": "Player", "layer": "Player", "position": [0.0, 0.0, 0.0],
            "components": comps, "children": [g.feet_mark(), health_bar("#2bd46b")]}


def fighters(rng):
    out = [player(rng)]
    for k, name in enumerate(FIGHTER_NAMES):
        a = math.radians(90.0 + 72.0 * k)
        out.append(fighter(rng, name, [round(RING * math.cos(a), 2), 0.0, round(RING * math.sin(a), 2)]))
    for name, pos in FAR_FIGHTERS:
        out.append(fighter(rng, name, pos))
    return {"name": "Fighters", "children": out}


def world():
    wall = "#c9b8a3"
    objs = g.sky_and_sun("day", sun_euler=(55.0, -35.0, 0.0)) + [
        g.box("Ground", [0.0, -0.5, 0.0], [2 * HALF + 2.0, 1.0, 2 * HALF + 2.0], "#d9b98a", texture="sand",
              layer="Ground"),
        g.box("WallNorth", [0.0, 1.0, HALF + 0.5], [2 * HALF + 2.0, 2.0, 1.0], wall),
        g.box("WallSouth", [0.0, 1.0, -HALF - 0.5], [2 * HALF + 2.0, 2.0, 1.0], wall),
        g.box("WallEast", [HALF + 0.5, 1.0, 0.0], [1.0, 2.0, 2 * HALF], wall),
        g.box("WallWest", [-HALF - 0.5, 1.0, 0.0], [1.0, 2.0, 2 * HALF], wall),
        {"name": "Ring", "position": [0.0, 0.01, 0.0], "scale": [1.3, 1.0, 1.3],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#b5473a", "texture": "chalk_lines",
                         "unlit": True}]},
    ]
    for wall in objs[3:7]:  # the fighters walk round the walls, not into them
        wall["components"].append({"type": "NavMeshObstacle", "size": [1.0, 1.0, 1.0]})
    # the walkable area is the floor box itself (its size is in the box's own scale)
    objs[2]["components"].append({"type": "NavMeshSurface", "size": [1.0, 1.0, 1.0]})
    for name, pos, size in OBSTACLES:
        o = g.box(name, [pos[0], size[1] / 2.0, pos[2]], size, "#8a6a48" if name.startswith("Crate") else "#9aa3ad")
        o["components"].append({"type": "NavMeshObstacle", "size": [1.0, 1.0, 1.0]})
        objs.append(o)
    return objs


def camera():
    return {"name": "Camera", "position": [0.0, 24.0, -17.0], "euler": [55.0, 0.0, 0.0],
            "components": [{"type": "Camera", "field_of_view": 60.0, "far_clip": 200.0},
                           {"type": "AudioListener"}]}




def hud():
    gameplay = [
        {"name": "Joystick", "rect": g.rect(60, 1420, 400, 400), "anchor": "bottom",
         "components": [g.image("#ffffff33", True), {"type": "Joystick"}],
         "children": [{"name": "Handle", "rect": g.rect(130, 130, 140, 140),
                       "components": [g.image("#ffffffaa")]}]},
        g.kick_button("Drav_L2_PlayerCont.kicking"),
    ]
    # between the title and the flying "+50", clear of both
    cash = {"name": "CashAnim", "rect": g.rect(390, 730, 300, 72),
            "components": [g.image("#ffd23f"), {"type": "Animator", "enabled": False, "states": ["cash"],
                                                "default_state": "cash"},
                           # a pulse for the first seconds of the win panel
                           {"type": "TweenAnimation", "kind": "scale", "to": [1.2, 1.2, 1.0]},
                           {"type": "OnEnableDisable", "time": 3.0}],
            "children": [g.label("Text", g.rect(0, 0, 300, 72), "$$$", 60, "#2b2b2b")]}
    unlock = g.panel("CharacterUnlock", [
        g.label("Title", g.rect(90, 600, 900, 160), "NEW CHARACTER!", 100, "#ffd23f"),
        # two lines by hand: wrapped, the last word would stand alone
        g.label("Text", g.rect(90, 780, 900, 140), "You won a new fighter\nand 50 coins", 52),
        g.button("Ok", g.rect(290, 1000, 500, 170), "OK", "Onenable_Dialog.Ok", "#2bd46b"),
    ], colour="#0b0b1af0", active=True)
    return g.level_hud(
        LEVEL_TIME, "ARENA", start_action="UiManager.btnstart2", subtitle="LAST ONE STANDING",
        hint="Stay on your feet until the clock reaches 0.",
        guide_text="Kick the others, keep moving",
        level1_lines=[("Move: joystick or WASD", "#ffffff"),
                      ("KICK: the button, Space or J", "#ffd23f")],
        level1_action="UiManager.offlevel2Guide",
        gameplay=gameplay,
        ui_fields={"wineffet": "WinEffect", "bloodeefect": "templates/Blood", "isguide": True, "iscounter": True,
                   "outText": "KNOCKED OUT"},
        halt={"Drav_L2_PlayerCont": "Fighters/Player"},
        win_components=[{"type": "Onenable_Dialog", "characterunlock_panel": "Canvas/WinPanel/CharacterUnlock",
                         "lvl2Playerctr": "Fighters/Player"}],
        win_children=[cash, unlock])






def arena_scene(seed=4001):
    rng = random.Random(seed)
    objects = world() + [fighters(rng), camera(), g.win_effect([0.0, 0.5, 0.0]), g.game_manager(), hud()]
    return g.scene("Arena brawl (%d computer fighters, %.0f s level time)." %
                   (len(FIGHTER_NAMES) + len(FAR_FIGHTERS), LEVEL_TIME), objects, [g.blood()])


def scenes():
    return {"Arena": arena_scene()}
