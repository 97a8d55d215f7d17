"""The picture library: every subject by name, and the composer that paints one scene.

A scene is one clear subject over a themed background (waterworlds.BACKGROUNDS), with the
background's own detail in front of it. Subjects live in the themed modules (farm, pets, wild,
sea, vehicles, fantasy, dinosaurs); each draws in local units with its base on y = 0, centred
on x = 0, about 360 units wide, facing left. SUBJECTS maps a name to (draw function, how it is
placed): "stand" puts the base on the background's floor, "float" puts the subject's middle
about at the middle of the frame, for things that fly or swim.

Sections: the subject table; Scene; painting a scene onto a cairo context.
"""

import math
import random
from collections import namedtuple

import dinosaurs
import fantasy
import farm
import pets
import sea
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
    "rocket": (fantasy.rocket, FLOAT), "astronaut": (fantasy.astronaut, FLOAT),
    "ufo": (fantasy.ufo, FLOAT), "rover": (fantasy.rover, STAND),
    "castle": (fantasy.castle, STAND), "dragon": (fantasy.dragon, STAND),
    "unicorn": (fantasy.unicorn, STAND), "gingerbread_house": (fantasy.gingerbread_house, STAND),
    "carriage": (fantasy.carriage, STAND), "treasure": (fantasy.treasure, STAND),
    # dinosaurs
    "trex": (dinosaurs.trex, STAND), "longneck": (dinosaurs.longneck, STAND),
    "triceratops": (dinosaurs.triceratops, STAND), "stegosaurus": (dinosaurs.stegosaurus, STAND),
    "pterodactyl": (dinosaurs.pterodactyl, FLOAT), "dino_egg": (dinosaurs.dino_egg, STAND),
}

# Where the subject's centre goes across the frame.
PLACES = {"left": 300, "centre": 384, "right": 468}

# subject, background: names from SUBJECTS and BACKGROUNDS; mood: a key of scenery.MOODS;
# look: colouring of the subject; place: a key of PLACES; size: scale of the subject (1 = about
# 360 px wide); facing: 1 faces left, -1 faces right.
Scene = namedtuple("Scene", "subject background mood look place size facing")


def scene(subject, background, mood="day", look=0, place="centre", size=1.0, facing=1):
    if subject not in SUBJECTS:
        raise KeyError("unknown subject %r" % subject)
    if background not in BACKGROUNDS:
        raise KeyError("unknown background %r" % background)
    return Scene(subject, background, mood, look, place, size, facing)


def paint(ctx, spec, seed):
    """Paints the scene over the whole 768x512 frame; seed fixes every scattered detail."""
    rng = random.Random(seed)
    stage = BACKGROUNDS[spec.background](ctx, rng, spec.mood)
    draw, placement = SUBJECTS[spec.subject]
    x = PLACES[spec.place]
    y = stage.floor if placement == STAND else H / 2 + 150 * spec.size + 10
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(spec.size * spec.facing, spec.size)
    draw(ctx, random.Random(seed * 7 + 1), spec.look)
    ctx.restore()
    stage.front(ctx, random.Random(seed * 13 + 5))
