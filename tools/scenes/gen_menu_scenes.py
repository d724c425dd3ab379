#!/usr/bin/env python3
"""The boot, menu and shop scenes from one place, so that layout and colours stay consistent.
tools/scenes/gen_scenes.py writes them with every level's scenes."""
import json
import os

from widgets import PINK, WHITE, button, label, picture  # noqa: F401

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# palette
NIGHT = "#14142b"
INK = "#1f1d3d"
PANEL = "#2b2858"
TEAL = "#1fb89a"
GOLD = "#f5b83d"
SKY = "#4a90e2"
GREY = "#6c6a8a"
SHADE = "#0b0b1acc"


# What each level slot is called, on its start panel and in the level list: a variant names itself.
LEVEL_TITLES = ["RED LIGHT", "ARENA", "TUG OF WAR", "GLASS BRIDGE", "DALGONA", "MARBLES", "FINAL FIGHT",
                "GLASS BRIDGE \u2014 LONG", "MARBLES \u2014 FAR", "RED LIGHT AT DUSK"]
LEVEL_SCENES = ["RedLight", "Arena", "TugOfWar", "GlassBridge", "Dalgona", "Marbles", "FinalFight",
                "GlassBridgeLong", "MarblesFar", "RedLightDusk"]


def level_title(scene_name):
    return LEVEL_TITLES[LEVEL_SCENES.index(scene_name)]


def anchored(o, edge):
    """The object keeps its distance to the top or bottom edge of the safe area, the screen less the banners
    shown there: what sits at a screen edge moves clear of a banner that shows there."""
    o["anchor"] = edge
    return o


def switch(show=(), hide=()):
    return {"type": "PanelSwitch", "toShow": list(show), "toHide": list(hide)}


def canvas(children, sort=0, name="Canvas"):
    return {"name": name, "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas", "sort_order": sort}],
            "children": children}


def background(title=None):
    kids = [
        # the three playground shapes, drawn faint behind everything
        picture("Circle", [90, 220, 220, 220], "#ef3f7a22"),
        picture("Triangle", [430, 170, 220, 220], "#1fb89a22"),
        picture("Square", [770, 220, 220, 220], "#f5b83d22"),
    ]
    if title:
        kids.append(label("Title", [0, 480, 1080, 160], title, 132, WHITE))
    return picture("Background", [0, 0, 1080, 1920], NIGHT, kids)


def loading(path="Canvas/Loading"):
    """The one loading screen of every scene: opaque and drawn last (put it last in its canvas), so its text
    never sits on another label, with a bar that sweeps in real time (LoadingBar)."""
    name = path.rsplit("/", 1)[-1]
    return {"name": name, "active": False, "rect": [0, 0, 1080, 1920],
            "components": [{"type": "Image", "color": "#0b0b1a", "raycast_target": True}],
            "children": [
                {"name": "Text", "rect": [0, 820, 1080, 110], "components": [
                    {"type": "Label", "text": "LOADING", "font_size": 80, "color": "#ffffff", "align": "center"},
                    {"type": "AnimatedDots", "baseText": "LOADING", "maxDots": 3}]},
                {"name": "Track", "rect": [240, 980, 600, 24], "components": [
                    {"type": "Image", "color": "#ffffff26", "raycast_target": False},
                    {"type": "LoadingBar", "segment": path + "/Track/Segment", "speed": 700.0}],
                 "children": [{"name": "Segment", "rect": [0, 0, 180, 24], "components": [
                     {"type": "Image", "color": "#1fb89a", "raycast_target": False}]}]},
            ]}


def notice():
    """The short message of a tap that cannot do what it says (a locked level, no web browser); put it just
    before the loading screen."""
    # above the bottom banner and clear of the menu's buttons and of the level list's card
    return {"name": "Notice", "active": False, "rect": [60, 1515, 960, 120],
            "components": [{"type": "Image", "color": "#000000cc", "raycast_target": False},
                           {"type": "Notice", "text": "Canvas/Notice/Text", "seconds": 2.0}],
            "children": [{"name": "Text", "rect": [20, 0, 920, 120], "components": [
                {"type": "Label", "text": "", "font_size": 44, "color": "#ffffff", "align": "center"}]}]}


def lock(w, h):
    """A padlock in the corner of a locked level button (its number stays readable); the clear cover over the
    whole button takes its taps and says it is locked."""
    cx, cy = w - 40, 52
    gold = INK  # dark on the greyed button
    return {"name": "Lock", "rect": [0, 0, w, h],
            "components": [{"type": "Image", "color": "#00000000", "raycast_target": True},
                           {"type": "Button", "on_click": ["LevelSelection.ShowLocked"]}],
            "children": [
                picture("ShackleLeft", [cx - 14, cy - 26, 7, 22], gold),
                picture("ShackleRight", [cx + 7, cy - 26, 7, 22], gold),
                picture("ShackleTop", [cx - 14, cy - 30, 28, 7], gold),
                picture("Body", [cx - 20, cy - 6, 40, 32], gold),
            ]}


_written = {}


def write(name, objects, comment):
    _written[name] = {"comment": comment, "objects": objects}


def services():
    """The services that survive from the ad start-up scene on, one root object each."""
    with open(os.path.join(ASSETS, "audio", "clips.json")) as f:
        clips = json.load(f)
    effects = sorted(name for name, c in clips.items() if c["kind"] == "effect")
    return [
        {"name": "EventsManager", "components": [{"type": "EventsManager"}]},
    ] + ad_manager() + [
        {"name": "FirebaseInitializer", "components": [{"type": "FirebaseInitializer"}]},
        {"name": "AttributionBridge", "components": [{"type": "UIManagerScript", "isDebug": False}]},
        {"name": "SoundManager", "components": [{
            "type": "Drav_SoundManager",
            "sounds": [{"name": n, "volume": 1.0, "clip": n, "pitch": 1.0} for n in effects]}]},
        {"name": "LevelSounds", "components": [
            {"type": "AudioSource", "loop": True, "play_on_awake": False},
            {"type": "LevelSounds", "audioSource": "LevelSounds", "mainMenuClip": "music_menu",
             "WinClip": "sting_win", "LoseClip": "sting_lose", "characterSelectionClip": "music_shop",
             "levelClips": ["music_level_%d" % i for i in range(10)]}]},
    ]


def ad_break(name, title, line):
    """A full-screen overlay the ad facade shows before a full-screen ad."""
    # opaque: the scene's own loading text must not show through the card
    return picture(name, [0, 0, 1080, 1920], "#0b0b1a", [
        label("Title", [0, 760, 1080, 160], title, 110, GOLD),
        label("Text", [0, 940, 1080, 90], line, 52, WHITE, bold=False),
        picture("Bar", [340, 1080, 400, 16], PINK),
    ], active=False, raycast=True)


def ad_manager():
    """The ad facade and its overlays' canvas (kept with it); its unit ids, key and banner position come
    from the settings file."""
    return [{"name": "AdManager", "components": [{
        "type": "AdManagerAppLovin", "Test": False, "Admob_BigBanner_Enable": True,
        "AdBreak": "AdBreaks/AdBreak", "RewardAdBreak": "AdBreaks/RewardAdBreak",
        "AdBreakAppopn": "AdBreaks/AdBreakAppopn"}]},
        canvas([
            ad_break("AdBreak", "AD BREAK", "a short ad is on its way"),
            ad_break("RewardAdBreak", "REWARD", "watch to the end to get it"),
            ad_break("AdBreakAppopn", "WELCOME", "a short ad before the menu"),
        ], sort=50, name="AdBreaks")]


def boot():
    write("Boot", [
        {"name": "Boot", "components": [{"type": "Goto_Next_Scene"}, {"type": "ResolutionManager"}]},
        canvas([background("CHALKLINE"), label("Hint", [0, 1500, 1080, 80], "starting...", 48, GREY, bold=False)]),
    ], "First scene: picks the screen size, then the ad start-up scene after 2 s.")


def ads_initialization():
    privacy = picture("PrivacyPanel", [0, 0, 1080, 1920], SHADE, [
        picture("Card", [90, 520, 900, 880], PANEL, [
            label("Title", [0, 50, 900, 110], "Your privacy", 80),
            label("Line1", [60, 210, 780, 60], "We use analytics and ads to keep", 44, bold=False),
            label("Line2", [60, 280, 780, 60], "Chalkline free. Tap OK to accept", 44, bold=False),
            label("Line3", [60, 350, 780, 60], "our privacy policy and play.", 44, bold=False),
            # OK first: Enter, which presses the first button, accepts
            button("OkButton", [250, 620, 400, 150], "OK", ["Goto_Splash.PrivacyOkButton"], TEAL, 72),
            button("PolicyButton", [200, 450, 500, 110], "Read the policy", ["Goto_Splash.OpenPrivacyPolicy"],
                   INK, 46),
        ], raycast=True),
    ], active=False, raycast=True)
    write("Ads Initializtion", services() + [
        {"name": "SplashLoader", "components": [
            {"type": "Goto_Splash", "sceneName": "Splash", "timeToLoad": 1.5,
             "loadingScreen": "Canvas/Loading", "privacyScreen": "Canvas/PrivacyPanel"}]},
        canvas([background("CHALKLINE"), privacy, notice(), loading()]),
    ], "Creates the services that live for the whole run and asks once for the privacy consent.")


def splash():
    write("Splash", [
        {"name": "MenuLoader", "components": [
            {"type": "Goto_MainMenu", "sceneName": "MainMenu", "timeToLoad": 2.0, "loadingScreen": "Canvas/Loading"}]},
        canvas([background("CHALKLINE"),
                label("Tagline", [0, 660, 1080, 90], "ten playground games, one champion", 52, PINK, bold=False),
                loading()]),
    ], "Splash screen; the main menu follows after the loading wait.")


def main_menu():
    m = "Canvas/Menu/"
    menu = picture("Menu", [0, 0, 1080, 1920], "#00000000", [
        button("PlayButton", [240, 820, 600, 190], "PLAY", ["Drav_MenuManager.MenuPlayButton"], PINK, 96),
        button("LevelsButton", [240, 1050, 600, 140], "LEVELS", [m + "LevelsButton:PanelSwitch.Apply",
                                                                  "Drav_MenuManager.PlayClickSound"], SKY, 64,
               extra=[switch(show=["Canvas/LevelPanel"])]),
        button("SettingsButton", [240, 1220, 600, 140], "SETTINGS", [m + "SettingsButton:PanelSwitch.Apply",
                                                                      "Drav_MenuManager.PlayClickSound"], SKY, 64,
               extra=[switch(show=["Canvas/SettingsPanel"])]),
        button("MusicOnButton", [240, 1390, 290, 120], "Music: ON", [
            "Drav_MenuManager.ToggleMusicOff", m + "MusicOnButton:PanelSwitch.Apply"], TEAL, 44,
               extra=[switch(show=[m + "MusicOffButton"], hide=[m + "MusicOnButton"])]),
        button("MusicOffButton", [240, 1390, 290, 120], "Music: OFF", [
            "Drav_MenuManager.ToggleMusicOn", m + "MusicOffButton:PanelSwitch.Apply"], GREY, 44, active=False,
               extra=[switch(show=[m + "MusicOnButton"], hide=[m + "MusicOffButton"])]),
        button("SoundOnButton", [550, 1390, 290, 120], "Sound: ON", [
            "Drav_MenuManager.ToggleSoundOff", m + "SoundOnButton:PanelSwitch.Apply"], TEAL, 44,
               extra=[switch(show=[m + "SoundOffButton"], hide=[m + "SoundOnButton"])]),
        button("SoundOffButton", [550, 1390, 290, 120], "Sound: OFF", [
            "Drav_MenuManager.ToggleSoundOn", m + "SoundOffButton:PanelSwitch.Apply"], GREY, 44, active=False,
               extra=[switch(show=[m + "SoundOnButton"], hide=[m + "SoundOffButton"])]),
        button("MoreGamesButton", [60, 1640, 300, 110], "More games", ["Drav_MenuManager.MoreGames"], INK, 40),
        button("RateUsButton", [390, 1640, 300, 110], "Rate us", ["Drav_MenuManager.RateUs"], INK, 40),
        button("PrivacyButton", [720, 1640, 300, 110], "Privacy", ["Drav_MenuManager.PrivacyPolicy"], INK, 40),
        # the store link goes to the clipboard; the notice under it says so
        anchored(button("ShareButton", [40, 60, 200, 100], "Share", ["ShareApp.shareText"], INK, 40,
                        extra=[{"type": "ShareApp", "subject": "Chalkline", "notice": m + "ShareNotice"}]), "top"),
        anchored(label("ShareNotice", [40, 170, 560, 70], "Link copied to the clipboard", 36, active=False), "top"),
        anchored(button("ExitButton", [900, 60, 140, 100], "EXIT", [
            "Drav_MenuManager.ExitPanelClickEvent", m + "ExitButton:PanelSwitch.Apply"], INK, 40,
               extra=[switch(show=["Canvas/ExitPanel"])]), "top"),
    ])
    exit_panel = picture("ExitPanel", [0, 0, 1080, 1920], SHADE, [
        picture("Card", [140, 700, 800, 520], PANEL, [
            label("Title", [0, 60, 800, 110], "Leave the game?", 72),
            button("YesButton", [80, 300, 300, 140], "YES", ["Drav_MenuManager.Exit"], PINK, 60),
            button("NoButton", [420, 300, 300, 140], "NO", [
                "Drav_MenuManager.ExitPanelNoClickEvent", "Canvas/ExitPanel/Card/NoButton:PanelSwitch.Apply"],
                   TEAL, 60, extra=[switch(hide=["Canvas/ExitPanel"])], cancel=True),
        ], raycast=True),
    ], active=False, raycast=True)
    settings = picture("SettingsPanel", [0, 0, 1080, 1920], SHADE, [
        picture("Card", [90, 560, 900, 940], PANEL, [
            label("Title", [0, 50, 900, 110], "Settings", 80),
            label("MusicLabel", [80, 210, 740, 70], "Music", 52, align="left"),
            {"name": "MusicSlider", "rect": [80, 300, 740, 70],
             "components": [{"type": "Slider", "min_value": 0.0, "max_value": 1.0, "value": 1.0}]},
            label("EffectsLabel", [80, 420, 740, 70], "Effects", 52, align="left"),
            {"name": "EffectsSlider", "rect": [80, 510, 740, 70],
             "components": [{"type": "Slider", "min_value": 0.0, "max_value": 1.0, "value": 1.0}]},
            # blue/orange instead of green/red for the level cues
            button("PaletteButton", [80, 630, 740, 110], "Colour-blind safe palette: OFF", [
                "PaletteSetting.Toggle", "Drav_MenuManager.PlayClickSound"], GREY, 40),
            button("CloseButton", [250, 780, 400, 120], "CLOSE", [
                "Canvas/SettingsPanel/Card/CloseButton:PanelSwitch.Apply", "Drav_MenuManager.PlayClickSound"],
                   TEAL, 56, extra=[switch(hide=["Canvas/SettingsPanel"])], cancel=True),
        ], raycast=True),
    ], active=False, raycast=True)
    settings["components"].append({"type": "SettingsManager", "volumeSlider": "Canvas/SettingsPanel/Card/MusicSlider",
                                   "musicSlider": "Canvas/SettingsPanel/Card/EffectsSlider"})
    settings["components"].append({"type": "PaletteSetting", "label": "Canvas/SettingsPanel/Card/PaletteButton/Text"})
    level_buttons = []
    button_w = 260  # three a row, 20 apart, across the card
    for i in range(10):
        col, row = i % 3, i // 3
        b = button("Level%d" % (i + 1), [40 + col * 280, row * 200, button_w, 170], str(i + 1), [], GOLD,
                   72)
        # the number above, the level's name under it on one line: wrapped, a name would leave its last word
        # alone ("MARBLES — | FAR"), so the box holds one line and a long name shrinks instead
        b["children"][0]["rect"] = [0, 8, button_w, 92]
        name = label("Name", [8, 104, button_w - 16, 36], LEVEL_TITLES[i], 26, INK)
        name["components"][0]["min_font_size"] = 16
        b["children"] += [name, lock(button_w, 170)]
        level_buttons.append(b)
    levels = picture("LevelPanel", [0, 0, 1080, 1920], SHADE, [
        # ends above the notice, which says when a level is locked
        picture("Card", [90, 300, 900, 1200], PANEL, [
            label("Title", [0, 40, 900, 110], "Levels", 80),
            picture("Grid", [0, 190, 900, 800], "#00000000", level_buttons),
            button("CloseButton", [250, 1030, 400, 120], "CLOSE", [
                "Canvas/LevelPanel/Card/CloseButton:PanelSwitch.Apply", "Drav_MenuManager.PlayClickSound"],
                   TEAL, 56, extra=[switch(hide=["Canvas/LevelPanel"])], cancel=True),
        ], raycast=True),
    ], active=False, raycast=True)
    levels["components"].append({"type": "LevelSelection", "levelsParent": "Canvas/LevelPanel/Card/Grid"})
    write("MainMenu", [
        {"name": "MenuManager", "components": [
            {"type": "Drav_MenuManager", "loadingScreen": "Canvas/Loading"},
            # the switches open on what the player chose last time
            {"type": "StoredSwitch", "key": "Music", "onObject": m + "MusicOnButton", "offObject": m + "MusicOffButton"},
            {"type": "StoredSwitch", "key": "Sound", "onObject": m + "SoundOnButton", "offObject": m + "SoundOffButton"},
        ]},
        canvas([background("CHALKLINE"), menu, exit_panel, settings, levels, notice(), loading()]),
    ], "Main menu: play, level list, settings, switches, web pages and the exit dialog.")


# The five characters, one look each. The shop's display models and every level's player
# (through player_customization below) wear exactly these.
CHARACTER_LOOKS = [
    {"name": "Rookie", "skin": "#f5c7a0", "shirt": "#1fb89a", "pants": "#178f78", "shoes": "#f2f2f2",
     "hair": "#2e1f14", "accent": "#ffffff", "hair_style": "short", "accessory": "none", "build": 1.0},
    {"name": "Rosa", "skin": "#e8b48f", "shirt": "#ef3f7a", "pants": "#2b2858", "shoes": "#ffffff",
     "hair": "#5a2d1a", "accent": "#ffd1e0", "hair_style": "bun", "accessory": "bow", "build": 0.9},
    {"name": "Sunny", "skin": "#c98b62", "shirt": "#f5b83d", "pants": "#3a5a8c", "shoes": "#222222",
     "hair": "#111111", "accent": "#ef3f7a", "hair_style": "spiky", "accessory": "cap", "build": 1.05},
    {"name": "Sky", "skin": "#8d5a3b", "shirt": "#4a90e2", "pants": "#20304f", "shoes": "#f5b83d",
     "hair": "#1a1a1a", "accent": "#ffffff", "hair_style": "long", "accessory": "headband", "build": 0.95},
    {"name": "Shadow", "skin": "#f0d2b6", "shirt": "#222233", "pants": "#111118", "shoes": "#ef3f7a",
     "hair": "#d9d9d9", "accent": "#ef3f7a", "hair_style": "none", "accessory": "mask_triangle", "build": 1.25},
]
PRICES = [0, 50, 100, 150, 200]


def rig_of(look, **extra):
    """A CharacterRig component dressed in one look."""
    rig = {"type": "CharacterRig"}
    rig.update({k: v for k, v in look.items() if k != "name"})
    rig.update(extra)
    return rig


def player_customization(body_path, part_paths=None):
    """The PlayerCustomizationManager of a level's player whose figure (CharacterRig) is at body_path.
    part_paths: five object paths (or None) for parts only one character wears."""
    return {"type": "PlayerCustomizationManager", "partA": list(part_paths or [None] * 5), "partB": [],
            "playerMaterials": CHARACTER_LOOKS, "Body": body_path}


def character_selection():
    c = "Canvas/"
    models = []
    for i, look in enumerate(CHARACTER_LOOKS):
        models.append({"name": "Character%d" % i, "position": [0, 0, 0], "euler": [0, 180, 0], "scale": [1.1, 1.1, 1.1],
                       "active": i == 0, "components": [rig_of(look, state="happy")]})
    reward_buttons = [button("RewardButton%d" % i, [300, 1420, 480, 110], "Free: watch an ad",
                             ["CharacterSelection.ShowRewardAD(%d)" % i], GOLD, 44, active=False)
                      for i in range(5)]
    ui = [
        anchored(label("Title", [0, 190, 1080, 110], "CHOOSE YOUR PLAYER", 76), "top"),
        anchored(picture("CoinBadge", [720, 50, 320, 100], INK, [
            picture("Coin", [20, 15, 70, 70], GOLD),
            label("CoinText", [100, 0, 200, 100], "0", 56, GOLD, align="left"),
        ]), "top"),
        picture("PriceBadge", [340, 1170, 400, 100], INK),
        label("PriceText", [340, 1170, 400, 100], "Price: 0", 56, GOLD),
        button("PreviousButton", [60, 760, 160, 200], "<", ["CharacterSelection.PreviousCharacter"], INK, 96),
        button("NextButton", [860, 760, 160, 200], ">", ["CharacterSelection.NextCharacter"], INK, 96),
        button("BuyButton", [300, 1290, 480, 120], "BUY", ["CharacterSelection.BuyCharacter"], PINK, 64),
        button("PlayButton", [300, 1290, 480, 120], "PLAY", ["CharacterSelection.SelectCharacterAndStartGame"],
               TEAL, 64),
        anchored(button("BackButton", [40, 60, 180, 100], "BACK", ["CharacterSelection.GoBack"], INK, 44), "top"),
    ] + reward_buttons + [
        picture("NotEnoughCoins", [0, 0, 1080, 1920], SHADE, [
            picture("Card", [140, 700, 800, 480], PANEL, [
                label("Title", [0, 60, 800, 110], "Not enough coins!", 68),
                label("Hint", [0, 170, 800, 70], "Win levels to earn more.", 44, bold=False),
                button("CloseButton", [200, 300, 400, 120], "CLOSE", ["CharacterSelection.CloseNotEnoughCoins"],
                       TEAL, 56, cancel=True),
            ], raycast=True),
        ], active=False, raycast=True),
        loading(),
    ]
    write("CharacterSelection", [
        {"name": "Main Camera", "position": [0, 1.25, -6.2], "euler": [5, 0, 0],
         "components": [{"type": "Camera", "background": NIGHT}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "sky_top": "#1f1d3d", "sky_horizon": "#5b4a9a",
                                         "fog_start": 40.0, "fog_end": 200.0}]},
        {"name": "Sun", "euler": [50, 30, 0], "components": [{"type": "DirectionalLight"}]},
        {"name": "Podium", "position": [0, -0.05, 0], "scale": [1.8, 0.1, 1.8],
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": PANEL}]},
        {"name": "Characters", "position": [0, 0, 0], "children": models},
        {"name": "GameManager", "components": [{"type": "My_GameManager"}]},
        {"name": "RewardListener", "components": [{"type": "ApplovinRewardEvent"}]},
        {"name": "ShopManager", "components": [{
            "type": "CharacterSelection",
            "characters": ["Characters/Character%d" % i for i in range(5)],
            "rewardButtons": [c + "RewardButton%d" % i for i in range(5)],
            "characters_parent": "Characters",
            "priceText": c + "PriceText", "price_": c + "PriceBadge", "coinText": c + "CoinBadge/CoinText",
            "nextButton": c + "NextButton", "previousButton": c + "PreviousButton",
            "buyButton": c + "BuyButton", "PlayButton": c + "PlayButton",
            "notenoughcoins": c + "NotEnoughCoins", "Loading": c + "Loading",
            "firstlevelScene_index": 3}]},
        canvas(ui),
    ], "Character shop: five characters, prices, buy, rewarded unlocks, play and back.")


def l3_city():
    write("L3 City", [
        {"name": "City", "components": [{"type": "ChosenLevelScreen", "levelText": "Canvas/LevelText"}]},
        canvas([background(),
                label("Title", [0, 520, 1080, 120], "CITY", 110, GOLD),
                label("LevelText", [0, 760, 1080, 160], "LEVEL 1", 120),
                label("Hint", [0, 960, 1080, 80], "more levels are on their way", 48, GREY, bold=False),
                button("BackButton", [290, 1300, 500, 150], "MAIN MENU", ["ChosenLevelScreen.BackToMenu"], PINK, 60)]),
    ], "The level list's target: shows the chosen level and leads back to the menu.")


def scenes():
    _written.clear()
    boot()
    ads_initialization()
    splash()
    main_menu()
    character_selection()
    l3_city()
    return dict(_written)
