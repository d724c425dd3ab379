"""Dalgona: the level scene "Dalgona" (slot 4). Three closed boxes on a table, each holding one of two candy
shapes (drawn at random when the level loads); the needle cuts the chosen shape along its outline while the
screen is held. Every designer value of the level lives here."""
import math
import random

from levels.common import (add_to_hud, anchored, box, button, character_components, dressed_player, game_manager, image, label,
                           level_hud, rect, scene, sky_and_sun)

TABLE_TOP = 1.0
BOX_XS = [-1.9, 0.0, 1.9]
BOX_SIZE = 1.6
CANDY_Y = 0.12          # candy surface above the box floor
CANDY_R = 0.62
SPACING = 0.22          # check points along each outline, metres
NEEDLE_SPEED = 0.2      # metres per second of holding
MAX_HOLD = 3.0          # longest single hold, seconds
CLOCK = 45.0            # seconds on the level clock
TICK = 1.0
BOX_LAYER = 12          # "Box" in assets/layers.json
# which two shapes each box may hold
BOX_SHAPES = [("circle", "star"), ("triangle", "heart"), ("star", "circle")]
NEEDLE_STATES = ["needle_idle", "needle_zigzag_simple", "needle_zigzag_timeout"]
CAM_PITCH = 53.0
CLOSE = 3.0             # camera to candy over the open box, metres
OVERVIEW = 11.0         # camera to table before the choice


def outline(shape):
    """A closed outline in the candy's plane (x, z), as a dense point list starting at its cutting start."""
    pts = []
    if shape == "circle":
        pts = [(0.42 * math.sin(2 * math.pi * k / 240), 0.42 * math.cos(2 * math.pi * k / 240)) for k in range(240)]
    elif shape == "triangle":
        corners = [(0.5 * math.sin(2 * math.pi * k / 3), 0.5 * math.cos(2 * math.pi * k / 3)) for k in range(3)]
        for k in range(3):
            a, b = corners[k], corners[(k + 1) % 3]
            pts += [(a[0] + (b[0] - a[0]) * s / 80, a[1] + (b[1] - a[1]) * s / 80) for s in range(80)]
    elif shape == "star":
        corners = []
        for k in range(10):
            r = 0.5 if k % 2 == 0 else 0.22
            corners.append((r * math.sin(math.pi * k / 5), r * math.cos(math.pi * k / 5)))
        for k in range(10):
            a, b = corners[k], corners[(k + 1) % 10]
            pts += [(a[0] + (b[0] - a[0]) * s / 40, a[1] + (b[1] - a[1]) * s / 40) for s in range(40)]
    elif shape == "heart":
        for k in range(240):
            t = math.pi + 2 * math.pi * k / 240  # starts at the bottom tip
            x = 16 * math.sin(t) ** 3
            z = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((0.027 * x, 0.027 * z + 0.06))
    else:
        raise ValueError(shape)
    return pts


def check_points(shape):
    """p0 (where the needle starts) and the check points p1..pN along the outline, pN back at p0."""
    dense = outline(shape)
    dense.append(dense[0])
    out = [dense[0]]
    walked = 0.0
    for a, b in zip(dense, dense[1:]):
        walked += math.dist(a, b)
        if walked >= SPACING:
            out.append(b)
            walked = 0.0
    if math.dist(out[-1], dense[0]) < SPACING / 2:
        out.pop()
    out.append(dense[0])
    return out


def perimeter(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def segment(name, a, b, y, colour, width, active=True):
    mid = [(a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2]
    length = math.dist(a, b) + width * 0.6
    yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    o = {"name": name, "position": [round(v, 4) for v in mid], "euler": [0.0, round(yaw, 3), 0.0],
         "scale": [width, 0.012, round(length, 4)],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": colour}]}
    if not active:
        o["active"] = False
    return o


def candy(box_path, shape):
    path = box_path + "/Candy_" + shape
    pts = check_points(shape)
    n = len(pts) - 1
    assert perimeter(pts) / NEEDLE_SPEED > 2.5 * MAX_HOLD, "%s can be cut in one hold" % shape
    parts = [segment("Part%02d" % k, pts[k], pts[k + 1], 0.026, "#8a4a12", 0.03) for k in range(n)]
    cut = [segment("Cut%02d" % k, pts[k], pts[k + 1], 0.028, "#fff3d6", 0.04, active=False) for k in range(n)]
    points = [{"name": "P%02d" % k, "position": [round(p[0], 4), 0.04, round(p[1], 4)]}
              for k, p in enumerate(pts[1:])]
    rng = random.Random(shape)
    chunks = []
    for k in range(7):
        a = 2 * math.pi * k / 7 + rng.uniform(-0.2, 0.2)
        r = 0.36 + rng.uniform(0.0, 0.08)
        chunks.append({"name": "Chunk%d" % k, "active": False,
                       "position": [round(r * math.sin(a), 3), 0.02, round(r * math.cos(a), 3)],
                       "euler": [0.0, round(math.degrees(a) + rng.uniform(-25, 25), 2), rng.uniform(-8, 8)],
                       "scale": [round(0.42 + rng.uniform(0, 0.12), 3), 0.03, round(0.3 + rng.uniform(0, 0.1), 3)],
                       "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#d9902f"}]})
    needle = {"name": "Needle", "position": [round(pts[0][0], 4), 0.04, round(pts[0][1], 4)],
              "components": [
                  {"type": "Animator", "states": NEEDLE_STATES, "default_state": "needle_idle",
                   "looping": NEEDLE_STATES, "state_length": 0.4},
                  {"type": "PropRig", "kind": "needle"},
                  {"type": "level_5_neddlePathFollower", "moveSpeed": NEEDLE_SPEED,
                   "waypoints": [path + "/Points/P%02d" % k for k in range(n)],
                   "timer_script": "Canvas/TimerPanel"}],
              "children": [{"name": "Dust", "active": False, "components": [
                  {"type": "ParticleSystem", "burst_count": 0, "rate": 30.0, "looping": True, "lifetime": 0.5,
                   "speed": 0.4, "spread": 70.0, "size": 0.012, "gravity": 0.3,
                   "colors": [[1.0, 0.95, 0.8, 1.0], [0.95, 0.75, 0.4, 1.0]]}]}]}
    return {"name": "Candy_" + shape, "active": False, "position": [0.0, CANDY_Y, 0.0], "components": [{
        "type": "Level_5_Control_Dalgona", "anim": path + "/Needle", "needle": path + "/Needle",
        "needle_particle": path + "/Needle/Dust",
        "list_dalgona_part_pos": [path + "/Points/P%02d" % k for k in range(n)],
        "dalgona_parts": [path + "/Parts/Part%02d" % k for k in range(n)],
        "dalgona_break_parts": [path + "/Cuts/Cut%02d" % k for k in range(n)],
        "dalgona_center": path + "/Plate",
        "dalgona_center_break_parts": [path + "/Chunks/Chunk%d" % k for k in range(7)],
        "max_time": MAX_HOLD, "vibrate_max_times_success": 0.5, "vibrate_max_times_failure": 0.15,
        "timer_script": "Canvas/TimerPanel"}],
        "children": [
            {"name": "Plate", "position": [0.0, 0.0, 0.0], "scale": [2 * CANDY_R, 0.02, 2 * CANDY_R],
             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#e0a13c"}]},
            {"name": "Parts", "children": parts},
            {"name": "Cuts", "children": cut},
            {"name": "Chunks", "children": chunks},
            {"name": "Points", "children": points},
            needle,
        ]}


def tin(index, x, shapes):
    name = "Box%d" % index
    s = BOX_SIZE
    wall = "#b32d4a"
    others = ["Table/Box%d" % k for k in range(len(BOX_XS)) if k != index]
    children = [
        {"name": "Floor", "position": [0.0, 0.03, 0.0], "scale": [s, 0.06, s],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#f4e9d8"}]},
        {"name": "WallN", "position": [0.0, 0.2, s / 2 - 0.03], "scale": [s, 0.4, 0.06],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": wall}]},
        {"name": "WallS", "position": [0.0, 0.2, -s / 2 + 0.03], "scale": [s, 0.4, 0.06],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": wall}]},
        {"name": "WallE", "position": [s / 2 - 0.03, 0.2, 0.0], "scale": [0.06, 0.4, s],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": wall}]},
        {"name": "WallW", "position": [-s / 2 + 0.03, 0.2, 0.0], "scale": [0.06, 0.4, s],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": wall}]},
        {"name": "Lid", "position": [0.0, 0.44, 0.0], "scale": [s + 0.08, 0.08, s + 0.08],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#e8c547"}],
         "children": [{"name": "Mark", "position": [0.0, 0.55, 0.0], "scale": [0.35, 0.2, 0.35],
                       "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#b32d4a"}]}]},
        # the lid slides back off the box, the camera comes to look down into it
        {"name": "LidAway", "position": [0.0, 0.05, s + 0.25]},
        {"name": "CamPos", "position": [0.0, CANDY_Y + CLOSE * math.sin(math.radians(CAM_PITCH)),
                                        -CLOSE * math.cos(math.radians(CAM_PITCH))]},
    ] + [candy("Table/" + name, sh) for sh in shapes]
    path = "Table/" + name
    return {"name": name, "layer": "Box", "position": [x, TABLE_TOP, 0.0], "components": [
        {"type": "BoxCollider", "size": [s, 0.5, s], "center": [0.0, 0.25, 0.0]},
        {"type": "Level_5_boxControl", "list_control_dalgona": [path + "/Candy_" + sh for sh in shapes],
         "cam": "Camera", "cam_pos": path + "/CamPos", "box_cover": path + "/Lid",
         "cover_pos_to_move": path + "/LidAway", "other_boxes": others, "txt_choose_case": "Canvas/ChooseText",
         "panel_timer": "Canvas/TimerPanel", "ease": "OutQuad"}], "children": children}


def room():
    return [
        box("Floor", [0.0, -0.5, 0.0], [24.0, 1.0, 24.0], "#9c8f80", texture="checker"),
        box("BackWall", [0.0, 3.0, 8.0], [24.0, 7.0, 0.5], "#d8c7b0", collider=False),
        {"name": "Table", "children": [
            {"name": "Top", "position": [0.0, TABLE_TOP - 0.05, 0.0], "scale": [6.4, 0.1, 2.6],
             "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#6b4a2b"}]},
        ] + [{"name": "Leg%d" % k, "position": [sx * 2.9, (TABLE_TOP - 0.1) / 2, sz * 1.1],
              "scale": [0.14, TABLE_TOP - 0.1, 0.14],
              "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#5a3d22"}]}
             for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
         + [tin(k, x, BOX_SHAPES[k]) for k, x in enumerate(BOX_XS)]},
    ]


def people():
    player = character_components(random.Random(4), "#1f8a70", states=["idle1", "happy"], looping=["idle1", "happy"])
    player = player[2:4] + [dressed_player("Player")]
    guard = character_components(random.Random(9), "#e23f7a", states=["idle1", "pistol"], looping=["idle1"])[2:4]
    guard[1].update({"accessory": "mask_circle", "accent": "#111111", "hair_style": "none"})
    return [
        {"name": "Player", "tag": "Player", "layer": "Player", "position": [-4.2, 0.0, 0.6],
         "euler": [0.0, 110.0, 0.0], "components": player},
        {"name": "Guard", "tag": "enemy", "position": [4.3, 0.0, 1.4], "euler": [0.0, -120.0, 0.0],
         "components": guard},
    ]


def looking_at(eye, target):
    d = [t - e for t, e in zip(target, eye)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 3), round(yaw % 360.0, 3), 0.0]


def camera():
    d = OVERVIEW
    eye = [0.0, TABLE_TOP + d * math.sin(math.radians(CAM_PITCH)), -d * math.cos(math.radians(CAM_PITCH))]
    win_eye, lose_eye = [-2.3, 2.2, -1.5], [2.4, 2.2, -0.7]
    return [
        {"name": "Camera", "position": [round(v, 4) for v in eye], "euler": [CAM_PITCH, 0.0, 0.0],
         "components": [{"type": "Camera", "field_of_view": 60.0, "far_clip": 200.0},
                        {"type": "AudioListener"},
                        {"type": "Level_5_cam", "win_cam_pos": "CamWin", "lose_cam_pos": "CamLose",
                         "ease": "OutQuad"}]},
        {"name": "CamWin", "position": win_eye, "euler": looking_at(win_eye, [-4.2, 1.4, 0.6])},
        {"name": "CamLose", "position": lose_eye, "euler": looking_at(lose_eye, [4.3, 1.4, 1.4])},
    ]


def timer_panel():
    """The clock, the pressure gauge, the warning and the start button, shown once the lid is off."""
    return {"name": "TimerPanel", "active": False, "rect": rect(0, 0, 1080, 1920), "components": [
        {"type": "Level_5_timer", "text_timer": "Canvas/TimerPanel/InGame/Clock", "total_time": CLOCK,
         "max_time": TICK, "lose_panel": "Canvas/LosePanel", "InGame_panel": "Canvas/TimerPanel/InGame",
         "imagefiller": "Canvas/TimerPanel/InGame/Gauge", "guide": "Canvas/TimerPanel/Guide",
         "btn_start": "Canvas/TimerPanel/StartButton", "Red_bg": "Canvas/TimerPanel/RedBg",
         "control_script": "Dalgona", "iscounter": True}], "children": [
        {"name": "RedBg", "active": False, "rect": rect(0, 0, 1080, 1920), "components": [image("#ff1a1a3a")]},
        {"name": "InGame", "rect": rect(0, 0, 1080, 1920), "children": [
            anchored(label("Clock", rect(390, 170, 300, 130), "45", 110), "top"),
            {"name": "Gauge", "active": False, "rect": rect(190, 330, 700, 70), "anchor": "top", "components": [image("#00000088")],
             "children": [
                 {"name": "Fill", "rect": rect(8, 8, 684, 54),
                  "components": [image("#ff8a2a", fill_method="horizontal", fill_amount=0.0)]},
                 label("Caption", rect(0, 76, 700, 60), "PRESSURE", 42),
             ]},
        ]},
        # below the box prompt's line, so the two never share a spot
        anchored(button("StartButton", rect(240, 1660, 600, 180), "START CUTTING", "Level_5_timer.btn_start_game"),
                 "bottom"),
        {"name": "Guide", "active": False, "rect": rect(0, 0, 1080, 1920),
         "components": [image("#0b0b1a99", True), {"type": "Button", "on_click": ["Level_5_timer.Startgame"]}],
         "children": [
             label("Line1", rect(60, 1180, 960, 100), "Hold to move the needle along the line", 52),
             label("Line2", rect(60, 1290, 960, 100), "Let go before the gauge is full", 52, "#ff6b6b"),
             label("Tap", rect(60, 1480, 960, 120), "TAP TO PLAY", 80, "#ffd23f"),
         ]},
    ]}


def level_scene():
    canvas = level_hud(CLOCK, "DALGONA", "UiManager.btnstartlvl5", subtitle="CUT OUT THE SHAPE",
                       hint="Pick a box, then trace its shape without cracking the candy.",
                       ui_fields={"timerFiller_lvl5": "Canvas/TimerPanel/InGame/Gauge/Fill", "outText": "CRACKED"},
                       halt={"controller": "Canvas/TimerPanel", "uiManager": None})
    # the level's own start is the box choice and the timer panel: the level flow's start panel stays shut
    for c in canvas["children"]:
        if c["name"] == "StartPanel":
            c["active"] = False
    add_to_hud(canvas, label("ChooseText", rect(60, 1320, 960, 130), "TAP A BOX TO OPEN IT", 72, "#ffd23f"),
               timer_panel())
    controller = {"name": "Dalgona", "components": [
        {"type": "Level_5_controller", "active": True, "cam": "Camera", "box_layer": 1 << BOX_LAYER,
         "win_panel": "Canvas/WinPanel", "lose_panel": "Canvas/LosePanel"}]}
    objects = sky_and_sun("day") + room() + people() + camera() + [controller, game_manager(), canvas]
    return scene("Dalgona: three boxes, four shapes, %.0f s on the clock, %.1f s per hold." % (CLOCK, MAX_HOLD),
                 objects)


def scenes():
    return {"Dalgona": level_scene()}
