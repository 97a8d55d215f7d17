"""Every particle picture of the game: its file name, content size, kind and drawing.

Groups: "default" holds the main pictures of the default reward effects, "bursts" the burst
pictures (the default set's and a few more), "extras" the further main pictures for our own
packs' effects, "strips" the two-frame animated strips. Each group is made by its own build
command, so they are made side by side.
"""

import bursts
import defaults
import extras
import fruit
import strips
from paint import Picture, rgb

STILL = 64        # the standard size of a main picture
RISING = 96       # the rising balloon effect shows its pictures larger
BURST = 32
FRAME = 64        # a strip holds two frames of FRAME x FRAME


def _still(name, draw, group, size=STILL):
    return Picture(name, size, size, "still", draw, group)


def _burst(name, draw):
    return Picture(name, BURST, BURST, "burst", draw, "bursts")


def _strip(name, draw):
    return Picture(name, 2 * FRAME, FRAME, "strip", draw, "strips")


PICTURES = [
    _still("heart.png", defaults.heart_balloon, "default", RISING),
    _still("blue.png", defaults.round_balloon(rgb("#3a78ff")), "default", RISING),
    _still("red.png", defaults.round_balloon(rgb("#ff3b3b")), "default", RISING),
    _still("yellow.png", defaults.round_balloon(rgb("#ffd21f")), "default", RISING),
    _still("bubble.png", defaults.bubble, "default"),
    _still("strawberry.png", fruit.strawberry, "default"),
    _still("banana.png", fruit.banana, "default"),
    _still("apple.png", fruit.apple, "default"),
    _still("bigstar.png", defaults.big_star, "default"),
    _still("snowflake.png", defaults.snowflake, "default"),
    _still("leaf.png", defaults.leaf, "default"),
    _still("firework.png", defaults.firework, "default", RISING),
    _still("flower.png", defaults.flower, "default"),
    _still("gift1.png", defaults.gift("#ff4d6d", "#ffd23f"), "default"),

    _burst("heartp.png", bursts.small_heart),
    _burst("ballp.png", bursts.ball),
    _burst("bubblep.png", bursts.small_bubble),
    _burst("starp.png", bursts.small_star),
    _burst("notep.png", bursts.note),
    _burst("sparkp.png", bursts.sparkle),

    _still("green.png", defaults.round_balloon(rgb("#3fcf4a")), "extras", RISING),
    _still("purple.png", defaults.round_balloon(rgb("#b45cf2")), "extras", RISING),
    _still("star.png", extras.small_star, "extras"),
    _still("ladybug.png", extras.ladybug, "extras"),
    _still("fish.png", extras.fish(1), "extras"),
    _still("fishleft.png", extras.fish(-1), "extras"),
    _still("shell.png", extras.shell, "extras"),
    _still("car.png", extras.car, "extras"),
    _still("paw.png", extras.paw, "extras"),
    _still("cloud.png", extras.cloud, "extras"),
    _still("gem.png", extras.gem, "extras"),
    _still("note.png", extras.music_note, "extras"),
    _still("gift2.png", defaults.gift("#4d8cff", "#ff8fd0"), "extras"),
    _still("gift3.png", defaults.gift("#45c95a", "#b87cff"), "extras"),

    _strip("butterfly_anim.png", strips.butterfly),
    _strip("twinkle_anim.png", strips.twinkle),
    _strip("jellyfish_anim.png", strips.jellyfish),
    _strip("bee_anim.png", strips.bee),
]

GROUPS = ("default", "bursts", "extras", "strips")


def in_group(group):
    return [p for p in PICTURES if p.group == group]
