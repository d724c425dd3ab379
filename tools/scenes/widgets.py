"""The UI widgets every scene generator builds on: menus (gen_menu_scenes.py) and levels (levels/common.py)."""

WHITE = "#ffffff"
PINK = "#ef3f7a"


def rect(x, y, w, h):
    return [x, y, w, h]


def label(name, r, text, size=64, colour=WHITE, align="center", active=True, bold=True, enabled=True,
          min_size=None):
    """A label; min_size: how far a text too long for r may shrink (default three quarters of size)."""
    c = {"type": "Label", "text": text, "font_size": size, "color": colour, "align": align}
    if not bold:
        c["bold"] = False
    if min_size:
        c["min_font_size"] = min_size
    if not enabled:
        c["enabled"] = False
    o = {"name": name, "rect": r, "components": [c]}
    if not active:
        o["active"] = False
    return o


def image(colour, raycast=False, **extra):
    """An Image component; raycast: it takes pointer presses."""
    c = {"type": "Image", "color": colour, "raycast_target": raycast}
    c.update(extra)
    return c


def picture(name, r, colour, children=None, active=True, raycast=False, sprite=None):
    """An object that shows one image."""
    o = {"name": name, "rect": r, "components": [image(colour, raycast, **({"sprite": sprite} if sprite else {}))]}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, r, text, actions, colour=PINK, size=64, active=True, extra=None, interactable=True, cancel=False):
    """A coloured button with its caption as a child label; actions: one "Type.action" or a list of them;
    `extra` adds components (a PanelSwitch); cancel: Esc presses it (a dialog's close or no, resume)."""
    b = {"type": "Button", "on_click": [actions] if isinstance(actions, str) else list(actions)}
    if not interactable:
        b["interactable"] = False
    if cancel:
        b["cancel"] = True
    o = {"name": name, "rect": r, "components": [image(colour, True), b] + list(extra or []),
         "children": [label("Text", rect(0, 0, r[2], r[3]), text, size)]}
    if not active:
        o["active"] = False
    return o
