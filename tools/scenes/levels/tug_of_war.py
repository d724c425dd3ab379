"""Tug of war: the level scene "TugOfWar". Two teams hold one rope across a gap; the contest is the timing bar
at the bottom of the screen. Every designer value of the level lives here; the teams are dressed from a fixed
seed."""
import random

from levels.common import (SAFE_GO, SAFE_STOP, box, character_components, dressed_player, game_manager, image,
                           label, level_hud, rect, safe_palette, scene, sky_and_sun, state_cue, TRACKSUITS)

TEAM_SIZE = 8            # the team down to six loses: two falls decide the contest
FIRST_MEMBER_Z = 2.4     # distance of the front members from the middle of the gap
MEMBER_SPACING = 1.2
GAP_HALF = 0.8           # the platforms end this far from the middle
ROPE_LIMIT = 4.5         # the rope's travel either way (the second fall comes first in normal play)
ROPE_SPEED = 0.45        # units/s both ways at the start; each fall shifts both by 0.25
MEMBER_MASS = 4.0        # the fling's impulse (0, 9r, 27) over this mass: a throw of a few metres

# the timing bar: local x of the arrow on a 500 px bar
BAR_WIDTH = 500.0
ZONE_HALF = 55.0         # one tap pushes less than the zone's width
TAP_GAIN = 40.0          # px per tap
ARROW_BACK = 140.0       # px per second
ZONE_SPOTS = [300.0, 380.0, 240.0, 420.0, 320.0]  # the last spot is never used
ZONE_TIME = 3.0          # seconds at each spot
ZONE_SPEED = 120.0       # px per second between spots

PLAYER_SHIRT = "#1f8a70"
ENEMY_SHIRT = "#c8326b"
MEMBER_STATES = ["pull", "fall", "happy"]


def member(rng, team, k, tag, shirt):
    side = -1.0 if team == "Players" else 1.0
    name = "%s_%d" % (team[:-1], k)
    comps = character_components(rng, shirt, states=MEMBER_STATES, looping=MEMBER_STATES)
    # kinematic on the rope, then falls (or is flung) under gravity
    comps[0].update({"mass": MEMBER_MASS, "use_gravity": True, "is_kinematic": True, "freeze_rotation": False})
    comps[2]["state_length"] = 1.1
    comps.append({"type": "Level_3_Character"})
    x = 0.3 if k % 2 == 0 else -0.3
    z = side * (FIRST_MEMBER_Z + MEMBER_SPACING * k)
    return {"name": name, "tag": tag, "layer": "Rope", "position": [x, 0.0, z],
            "euler": [0.0, 0.0 if side < 0 else 180.0, 0.0], "components": comps}


def rope_assembly(rng):
    players = [member(rng, "Players", k, "lvl3_pl", PLAYER_SHIRT) for k in range(TEAM_SIZE)]
    enemies = [member(rng, "Enemies", k, "lvl3_enm", ENEMY_SHIRT) for k in range(TEAM_SIZE)]
    # the player is the front member of the home team, dressed as the shop's pick
    players[0]["components"][3].update({"hair_style": "short", "build": 1.0})
    players[0]["components"].append(dressed_player("Rope/Players/Player_0"))
    length = 2 * (FIRST_MEMBER_Z + MEMBER_SPACING * TEAM_SIZE)
    return {
        "name": "Rope", "position": [0.0, 0.0, 0.0],
        "components": [{
            "type": "Level_3_Conroller",
            "rope_back_speed": ROPE_SPEED, "rope_forward_speed": ROPE_SPEED,
            "max_dist_rope_player": -ROPE_LIMIT, "max_dist_rope_enemy": ROPE_LIMIT,
            "players": ["Rope/Players/" + p["name"] for p in players],
            "enemies": ["Rope/Enemies/" + e["name"] for e in enemies],
            "knife": "Knife", "panel_arrow": "Canvas/Gameplay/Bar", "panel_win": "Canvas/WinPanel",
            "panel_lose": "Canvas/LosePanel", "rope": "Rope/Line",
            "confetti": ["ConfettiLeft", "ConfettiRight"],
        }],
        "children": [
            {"name": "Line", "position": [0.0, 1.05, 0.0], "euler": [90.0, 0.0, 0.0], "scale": [0.07, length, 0.07],
             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#c9a46a"}]},
            {"name": "Marker", "position": [0.0, 1.05, 0.0], "scale": [0.2, 0.2, 0.2],
             "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#e8322e", "unlit": True}]},
            {"name": "Players", "children": players},
            {"name": "Enemies", "children": enemies},
        ],
    }


def world():
    depth = FIRST_MEMBER_Z + MEMBER_SPACING * TEAM_SIZE + 6.0
    mid = GAP_HALF + depth / 2.0
    # the platforms have no colliders: members stay on them kinematically and fall freely once loose
    return sky_and_sun("day", fog_start=50.0, fog_end=180.0) + [
        box("PlatformHome", [0.0, -1.0, -mid], [7.0, 2.0, depth], "#7d8ea3", collider=False),
        box("PlatformAway", [0.0, -1.0, mid], [7.0, 2.0, depth], "#7d8ea3", collider=False),
        box("EdgeHome", [0.0, 0.02, -GAP_HALF - 0.1], [7.0, 0.05, 0.2], "#ffd23f", collider=False),
        box("EdgeAway", [0.0, 0.02, GAP_HALF + 0.1], [7.0, 0.05, 0.2], "#ffd23f", collider=False),
        box("PitFloor", [0.0, -30.0, 0.0], [40.0, 1.0, 80.0], "#2a2f3a", collider=False),
        {"name": "DeadZone", "position": [0.0, 1.0, 0.0], "scale": [8.0, 2.0, 0.5],
         "components": [{"type": "BoxCollider", "is_trigger": True}, {"type": "Level_3_DeadZone"}]},
        # the knife hangs over the middle of the gap and drops through the rope
        {"name": "Knife", "position": [0.0, 2.4, 0.0], "scale": [0.08, 0.9, 0.5],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#d9d9d9"},
                        {"type": "Animator", "states": ["idle", "knife_down"], "default_state": "idle"}]},
        confetti("ConfettiLeft", -3.0),
        confetti("ConfettiRight", 3.0),
    ]


def confetti(name, x):
    return {"name": name, "position": [x, 0.5, -3.0],
            "components": [{"type": "ParticleSystem", "play_on_awake": False, "burst_count": 90, "rate": 30.0,
                            "duration": 2.5, "lifetime": 2.0, "speed": 7.0, "spread": 35.0, "size": 0.14,
                            "gravity": 0.6,
                            "colors": [[1, 0.82, 0.25, 1], [0.94, 0.25, 0.48, 1], [0.17, 0.83, 0.42, 1],
                                       [0.2, 0.6, 1, 1]]}]}


def camera():
    # behind the home team, looking down the rope toward the opponents
    return {"name": "Camera", "position": [0.0, 7.5, -14.5], "euler": [24.0, 0.0, 0.0],
            "components": [{"type": "Camera", "field_of_view": 55.0, "far_clip": 300.0},
                           {"type": "AudioListener"}]}


def timing_bar():
    """The bar and its arrow. The arrow's and the zone's rect x is their centre's local x (their images are
    centred on it), so the logic's positions are the ones the player sees."""
    b = "Canvas/Gameplay/Bar/"
    spots = [{"name": "Spot%d" % k, "rect": rect(x, 0, 0, 0)} for k, x in enumerate(ZONE_SPOTS)]
    zone_w = 2 * ZONE_HALF
    return {
        "name": "Bar", "active": False, "rect": rect(290, 1720, BAR_WIDTH, 70), "anchor": "bottom",
        # out of the zone the caption says so in words, not only by the bar's red (silent: taps come fast)
        "components": [state_cue(b + "Red", b + "Caption", "OUT OF THE ZONE", "PULL!", "", "")],
        "children": [
            {"name": "Red", "rect": rect(0, 0, BAR_WIDTH, 70),
             "components": [image("#e8322eaa"), safe_palette(SAFE_STOP + "aa")]},
            {"name": "White", "rect": rect(0, 0, BAR_WIDTH, 70), "active": False,
             "components": [image("#ffffffaa")]},
            {"name": "Fill", "rect": rect(0, 16, BAR_WIDTH, 38),
             "components": [image("#ff6b6b", fill_method="horizontal", fill_amount=0.0)]},
            {"name": "Start", "rect": rect(0, 0, 0, 0)},
            {"name": "Spots", "rect": rect(0, 0, 0, 0), "children": spots},
            {"name": "Zone", "rect": rect(ZONE_SPOTS[0], 0, 0, 0), "children": [
                {"name": "Box", "rect": rect(-ZONE_HALF, -14, zone_w, 98), "components": [image("#1b1b2f88")]},
                {"name": "Centre", "rect": rect(-3, -14, 6, 98), "components": [image("#ffffff")]},
            ]},
            {"name": "Arrow", "rect": rect(0, 0, 0, 0), "components": [{
                "type": "Level_3_Arrow",
                "arrow_forward_speed": TAP_GAIN * 60.0, "arrow_back_speed": ARROW_BACK,
                "min_dist_arrow": 0.0, "max_dist_arrow": BAR_WIDTH, "dist_between_arrows": ZONE_HALF,
                "pos_min_arrow": b + "Start", "filled_bg": b + "Fill", "red_bg": b + "Red", "white_bg": b + "White",
                "clrs": ["#ff6b6b", "#2bd46b"], "safe_clrs": [SAFE_STOP, SAFE_GO], "target": b + "Zone",
                "list_target_positions": [b + "Spots/" + s["name"] for s in spots],
                "max_time": ZONE_TIME, "speed_target": ZONE_SPEED, "Animated_hand": "Canvas/Gameplay/Bar/Hand",
                "inactivityTime": 4.0}],
             "children": [{"name": "Head", "rect": rect(-18, -40, 36, 150), "components": [image("#ffd23f")]},
                          {"name": "Tip", "rect": rect(-6, -40, 12, 150), "components": [image("#1b1b2f")]}]},
            # the hint line between the finger and the caption, wide enough for one line
            {"name": "Hand", "active": False, "rect": rect(170, -250, 160, 160), "children": [
                label("Finger", rect(0, 0, 160, 110), "TAP!", 64, "#ffd23f"),
                label("Text", rect(-270, 110, 700, 60), "Tap to keep the arrow in the zone", 40),
            ]},
            label("Caption", rect(0, -80, BAR_WIDTH, 70), "PULL!", 56, "#ffffff"),
        ],
    }


def hud():
    return level_hud(
        0.0, "TUG OF WAR", start_action="Level_3_Start.btn_start",
        hint="Tap in rhythm: your team pulls while the arrow is in the green.",
        gameplay=[timing_bar()],
        # the contest has no level clock: the halting panels stop the rope only
        halt={"controller": "Rope", "uiManager": None}, ui_fields={"outText": "PULLED IN"})


def level_scene():
    rng = random.Random(3005)
    canvas = hud()
    canvas["components"].append({"type": "Level_3_Start", "panel_arrow": "Canvas/Gameplay/Bar",
                                 "panel_start": "Canvas/StartPanel", "Counter": "Canvas/Counter",
                                 "countertext": "Canvas/Counter/Text", "iscounter": True})
    # no clock on screen: the timer label stays empty
    gameplay = canvas["children"][0]
    gameplay["active"] = True
    gameplay["children"][0]["components"][0]["text"] = ""
    objects = world() + [rope_assembly(rng), camera(), game_manager(), canvas]
    return scene("Tug of war (%d a side, rope %.2f units/s)." % (TEAM_SIZE, ROPE_SPEED), objects)


def scenes():
    assert TAP_GAIN < 2 * ZONE_HALF, "one tap must move the arrow by less than the zone's width"
    return {"TugOfWar": level_scene()}
