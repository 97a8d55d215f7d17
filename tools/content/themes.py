"""The look of each pack theme: colours of its backgrounds, the emblems scattered over them,
and the mood of its music (a mood of tools/sounds/music.py).

Theme names are those of the pictures' theme sets; a pack of packs.json names its theme.
"""

from collections import namedtuple

# sky: top and bottom of the level-grid sky; hills: back and front hill; floor: the play-screen
# floor's two tones; motifs: emblems of the pattern; flags: bunting colours of the overlay.
Theme = namedtuple("Theme", "sky hills floor motifs flags mood")

THEMES = {
    "farm": Theme(("#8fd3ff", "#e6f7ff"), ("#9ad66b", "#6cc24a"), ("#f6ecd2", "#ead9b0"),
                  ("flower", "heart"), ("#ff6f61", "#ffd23f", "#6cc24a", "#4fa3e0"), "sunny"),
    "pets": Theme(("#ffc7d9", "#fff0f5"), ("#b8e07a", "#8cc84b"), ("#fde6ec", "#f7cfd9"),
                  ("paw", "heart"), ("#ff8fab", "#ffd23f", "#7ec8e3", "#b39ddb"), "playful"),
    "wild": Theme(("#ffd699", "#fff4dc"), ("#c9b458", "#9c8a36"), ("#f5e7c6", "#e6d19c"),
                  ("leaf", "footprint"), ("#ff9f1c", "#2ec4b6", "#e71d36", "#ffbf69"), "breezy"),
    "sea": Theme(("#5ec8f2", "#d6f4ff"), ("#f3dc9b", "#e7c677"), ("#dff4fb", "#bfe6f5"),
                 ("bubble", "fish"), ("#2fa8e0", "#ffb347", "#ff6f91", "#7ee0c3"), "gentle"),
    "vehicles": Theme(("#9ad0f5", "#eef8ff"), ("#a5d66f", "#7cb84c"), ("#eceff1", "#d5dbe0"),
                      ("wheel", "star"), ("#e53935", "#ffd23f", "#1e88e5", "#43a047"), "playful"),
    "fairytale": Theme(("#d7b8ff", "#fdf0ff"), ("#b7e4a5", "#8fd19e"), ("#f6e8ff", "#e8d1fa"),
                       ("crown", "sparkle"), ("#b05cd6", "#ffe066", "#ff8fab", "#7ec8e3"), "dreamy"),
    "space": Theme(("#1b1f4b", "#4b3f8f"), ("#8c8fa8", "#6d7090"), ("#2b2f63", "#3a3e7a"),
                   ("star", "planet"), ("#ffca28", "#4fc3f7", "#ef5350", "#ab47bc"), "dreamy"),
    "dinosaurs": Theme(("#ffcf8a", "#fff2d6"), ("#8bc34a", "#689f38"), ("#efe3c8", "#dccb9f"),
                       ("footprint", "leaf"), ("#8bc34a", "#ff9800", "#795548", "#ffd23f"), "breezy"),
    "winter": Theme(("#a8dcff", "#f2fbff"), ("#ffffff", "#e3f2fd"), ("#eef7ff", "#d8ecfb"),
                    ("snowflake", "star"), ("#4fc3f7", "#e53935", "#ffffff", "#81c784"), "gentle"),
    "woodland": Theme(("#b3e5a1", "#f1fbe9"), ("#8bc34a", "#5d9b3a"), ("#eef5dc", "#dbe8bb"),
                      ("leaf", "flower"), ("#8bc34a", "#ff7043", "#ffd23f", "#a1887f"), "sunny"),
}


def theme(name):
    if name not in THEMES:
        raise KeyError("no look for the theme %r (known: %s)" % (name, ", ".join(sorted(THEMES))))
    return THEMES[name]


def is_dark(t):
    """Whether the theme's sky is dark, so its drawings take light outlines."""
    r, g, b = (int(t.sky[0][i:i + 2], 16) for i in (1, 3, 5))
    return r + g + b < 300
