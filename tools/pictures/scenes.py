"""The picture library: every subject by name, and the composer that paints one scene.

A scene is one clear subject over a themed background (waterworlds.BACKGROUNDS), with the
background's own detail in front of it. Subjects live in the themed modules (farm, pets, wild,
sea, vehicles, space, fantasy, dinosaurs); each draws in local units with its base on y = 0, centred
on x = 0, about 360 units wide, facing left. SUBJECTS maps a name to (draw function, how it is
placed): "stand" puts the base on the background's floor, "float" puts the subject's middle
about at the middle of the frame, for things that fly or swim.

Sections: the subject table; Scene; painting a scene onto a cairo context.
"""

import random
from collections import namedtuple

import cairo

import dinosaurs
import fantasy
import farm
import pets
import sea
import space
import vehicles
import wild
from scenery import H, W
from waterworlds import BACKGROUNDS

STAND, FLOAT = "stand", "float"

SUBJECTS = {
    # farm
    "cow": (farm.cow, STAND), "pig": (farm.pig, STAND), "sheep": (farm.sheep, STAND),
    "horse": (farm.horse, STAND), "hen": (farm.hen, STAND), "duck": (farm.duck, STAND),
    "goat": (farm.goat, STAND),
    # pets and woodland
    "cat": (pets.cat, STAND), "dog": (pets.dog, STAND), "rabbit": (pets.rabbit, STAND),
    "owl": (pets.owl, STAND), "bear": (pets.bear, STAND), "frog": (pets.frog, STAND),
    "fox": (pets.fox, STAND), "hedgehog": (pets.hedgehog, STAND),
    "butterfly": (pets.butterfly, FLOAT), "ladybird": (pets.ladybird, STAND),
    "snail": (pets.snail, STAND), "bee": (pets.bee, FLOAT),
    # wild animals
    "lion": (wild.lion, STAND), "elephant": (wild.elephant, STAND), "giraffe": (wild.giraffe, STAND),
    "monkey": (wild.monkey, STAND), "zebra": (wild.zebra, STAND), "parrot": (wild.parrot, STAND),
    "crocodile": (wild.crocodile, STAND), "hippo": (wild.hippo, STAND), "tiger": (wild.tiger, STAND),
    "penguin": (wild.penguin, STAND), "polar_bear": (wild.polar_bear, STAND),
    "snowman": (wild.snowman, STAND), "reindeer": (wild.reindeer, STAND),
    # sea
    "whale": (sea.whale, FLOAT), "fish": (sea.fish, FLOAT), "octopus": (sea.octopus, FLOAT),
    "crab": (sea.crab, STAND), "turtle": (sea.turtle, FLOAT), "dolphin": (sea.dolphin, FLOAT),
    "seahorse": (sea.seahorse, FLOAT), "jellyfish": (sea.jellyfish, FLOAT),
    "submarine": (sea.submarine, FLOAT), "lighthouse": (sea.lighthouse, STAND),
    # vehicles
    "car": (vehicles.car, STAND), "bus": (vehicles.bus, STAND),
    "fire_engine": (vehicles.fire_engine, STAND), "dump_truck": (vehicles.dump_truck, STAND),
    "tractor": (vehicles.tractor, STAND), "train": (vehicles.train, STAND),
    "excavator": (vehicles.excavator, STAND), "airplane": (vehicles.airplane, FLOAT),
    "helicopter": (vehicles.helicopter, FLOAT), "balloon": (vehicles.balloon, FLOAT),
    "sailboat": (vehicles.sailboat, STAND), "police_car": (vehicles.police_car, STAND),
    # space and fairy tales
    "rocket": (space.rocket, FLOAT), "astronaut": (space.astronaut, FLOAT),
    "ufo": (space.ufo, FLOAT), "rover": (space.rover, STAND), "alien": (space.alien, STAND),
    "satellite": (space.satellite, FLOAT),
    "castle": (fantasy.castle, STAND), "dragon": (fantasy.dragon, STAND),
    "unicorn": (fantasy.unicorn, STAND), "gingerbread_house": (fantasy.gingerbread_house, STAND),
    "carriage": (fantasy.carriage, STAND), "treasure": (fantasy.treasure, STAND),
    # dinosaurs
    "trex": (dinosaurs.trex, STAND), "longneck": (dinosaurs.longneck, STAND),
    "triceratops": (dinosaurs.triceratops, STAND), "stegosaurus": (dinosaurs.stegosaurus, STAND),
    "pterodactyl": (dinosaurs.pterodactyl, FLOAT), "dino_egg": (dinosaurs.dino_egg, STAND),
}

# Where the middle of the subject goes across the frame, in pixels.
PLACES = {"left": 300, "centre": 384, "right": 468}
# The largest box a subject is scaled to fit at size 1, in pixels, and the margin it keeps
# from the frame's edges.
FIT_W, FIT_H, MARGIN = 600, 420, 10

# subject, background: names from SUBJECTS and BACKGROUNDS; mood: a key of scenery.MOODS;
# look: colouring of the subject; place: a key of PLACES; size: scale of the subject relative
# to its fitted size (about 0.8 to 1.1); facing: 1 faces left, -1 faces right.
Scene = namedtuple("Scene", "subject background mood look place size facing")


def scene(subject, background, mood="day", look=0, place="centre", size=1.0, facing=1):
    if subject not in SUBJECTS:
        raise KeyError("unknown subject %r" % subject)
    if background not in BACKGROUNDS:
        raise KeyError("unknown background %r" % background)
    return Scene(subject, background, mood, look, place, size, facing)


def _ink_box(draw, look, seed):
    """The subject's drawn extents in its local units: (x0, y0, x1, y1)."""
    recording = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    draw(cairo.Context(recording), random.Random(seed), look)
    x, y, w, h = recording.ink_extents()
    return x, y, x + w, y + h


def _placement(spec, stage, box):
    """Scale and frame position of the local origin so the subject fits the frame."""
    draw, how = SUBJECTS[spec.subject]
    x0, y0, x1, y1 = box
    scale = spec.size * min(FIT_W / (x1 - x0), FIT_H / (y1 - y0))
    if how == STAND:
        base = stage.floor
        scale = min(scale, (base - MARGIN) / max(1.0, -y0))
        origin_y = base
    else:
        origin_y = H * 0.5 - scale * (y0 + y1) / 2
    middle = (x0 + x1) / 2 * spec.facing
    half_w = (x1 - x0) / 2 * scale
    centre = max(MARGIN + half_w, min(W - MARGIN - half_w, PLACES[spec.place]))
    return scale, centre - middle * scale, origin_y


def paint(ctx, spec, seed):
    """Paints the scene over the whole 768x512 frame; seed fixes every scattered detail."""
    rng = random.Random(seed)
    stage = BACKGROUNDS[spec.background](ctx, rng, spec.mood)
    draw = SUBJECTS[spec.subject][0]
    subject_seed = seed * 7 + 1
    box = _ink_box(draw, spec.look, subject_seed)
    scale, ox, oy = _placement(spec, stage, box)
    ctx.save()
    ctx.translate(ox, oy)
    ctx.scale(scale * spec.facing, scale)
    draw(ctx, random.Random(subject_seed), spec.look)
    ctx.restore()
    xs = sorted((ox + box[0] * scale * spec.facing, ox + box[2] * scale * spec.facing))
    clear = (xs[0], oy + box[1] * scale, xs[1], oy + box[3] * scale)
    stage.front(ctx, random.Random(seed * 13 + 5), clear)
