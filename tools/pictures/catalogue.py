"""Which scene each picture of a theme set shows.

Theme sets:
- "game": the game's own 48 pictures, one subject each, all themes mixed (hand-picked below).
- pack themes, one per picture pack: "farm", "fairytale", "sea", "vehicles", "space",
  "dinosaurs", "wild", "winter", "woodland". Their scenes are dealt from the theme's subjects,
  backgrounds and moods: picture 1 takes the first subject on the first background, and every
  round through the subjects moves each one to the next background, colouring and mood. A
  subject goes on to its next background where the game's own pictures already pair the two,
  or where that scene was dealt before, and no
  (subject, background, colouring, mood) repeats within a theme, so a pack never repeats a
  composition of the game's pictures or of itself. The pack themes use different subjects,
  so two packs with different themes share no scene either.

scene_for(theme_set, picture_id) gives the Scene of picture picture_id (1-based).
"""

import itertools
import math

from scenes import scene

PLACES = ("centre", "left", "right")

GAME = [
    scene("cow", "farm"), scene("fire_engine", "town", facing=-1), scene("whale", "seasurface"),
    scene("rocket", "space", place="left"), scene("lion", "savanna", facing=-1), scene("duck", "pond"),
    scene("trex", "dinoland", facing=-1), scene("castle", "fairy"), scene("penguin", "snow"),
    scene("train", "railway", facing=-1), scene("fish", "underwater"), scene("pig", "meadow", "morning", facing=-1),
    scene("elephant", "jungle"), scene("airplane", "air", "day"), scene("octopus", "underwater", "mint", look=1),
    scene("rabbit", "garden", place="right"), scene("tractor", "farm", "morning", look=1, facing=-1),
    scene("giraffe", "savanna", "sunset", place="left"), scene("crab", "beach", facing=-1),
    scene("unicorn", "fairy", "day", facing=-1), scene("bus", "town", "morning"), scene("snowman", "snow", "dusk"),
    scene("astronaut", "moon_surface"), scene("sheep", "meadow", place="left"), scene("monkey", "jungle", "morning"),
    scene("turtle", "underwater", facing=-1), scene("dump_truck", "building_site"), scene("owl", "forest", "night"),
    scene("longneck", "dinoland", "day", place="right", facing=-1), scene("hen", "farm", "day", look=1),
    scene("dolphin", "seasurface", "sunset", facing=-1), scene("helicopter", "air", "morning", facing=-1),
    scene("dragon", "forest", "day", look=2), scene("polar_bear", "arctic", facing=-1), scene("cat", "garden", "pastel"),
    scene("sailboat", "beach", "day"), scene("zebra", "savanna", "morning", facing=-1), scene("ufo", "space", "dusk", look=1),
    scene("ladybird", "garden", "day", facing=-1), scene("excavator", "building_site", "morning", facing=-1),
    scene("horse", "meadow", "day", look=1), scene("jellyfish", "underwater", "night"), scene("triceratops", "dinoland", "day"),
    scene("balloon", "air", "sunset"), scene("frog", "pond", "day", facing=-1), scene("dog", "town", "day", look=0),
    scene("bear", "forest", "day", facing=-1), scene("parrot", "jungle", "day", look=2),
]

# theme -> (subjects, backgrounds, moods)
THEMES = {
    "farm": (["cow", "pig", "sheep", "horse", "hen", "duck", "goat", "tractor", "rabbit", "dog", "cat"],
             ["farm", "meadow", "pond", "garden"], ["day", "morning", "sunset", "day"]),
    "fairytale": (["castle", "dragon", "unicorn", "gingerbread_house", "carriage", "treasure", "frog"],
                  ["fairy", "forest", "meadow", "garden"], ["pastel", "day", "dusk", "night"]),
    "sea": (["whale", "fish", "octopus", "crab", "turtle", "dolphin", "seahorse", "jellyfish", "submarine",
             "lighthouse", "sailboat"],
            ["underwater", "seasurface", "beach"], ["day", "mint", "sunset", "day"]),
    "vehicles": (["car", "police_car", "bus", "fire_engine", "dump_truck", "excavator", "train", "airplane",
                  "helicopter", "balloon"],
                 ["town", "building_site", "railway", "air", "meadow"], ["day", "morning", "sunset"]),
    "space": (["rocket", "astronaut", "ufo", "rover", "alien", "satellite"], ["space", "moon_surface"],
              ["night", "dusk", "day"]),
    "dinosaurs": (["trex", "longneck", "triceratops", "stegosaurus", "pterodactyl", "dino_egg"],
                  ["dinoland", "jungle", "savanna"], ["day", "sunset", "morning"]),
    "wild": (["lion", "tiger", "elephant", "giraffe", "monkey", "zebra", "parrot", "crocodile", "hippo"],
             ["jungle", "savanna", "pond"], ["day", "morning", "sunset"]),
    "winter": (["penguin", "polar_bear", "snowman", "reindeer", "owl", "rabbit", "fox"], ["snow", "arctic"],
               ["morning", "dusk", "sunset"]),
    "woodland": (["butterfly", "ladybird", "snail", "bee", "hedgehog", "fox", "bear", "owl"],
                 ["garden", "forest", "meadow"], ["day", "morning", "pastel", "sunset"]),
}

# Where a subject may appear, for subjects that belong only to some of their theme's
# backgrounds (a lighthouse is not under water, a car is not on the railway); others go anywhere
# in their theme.
HABITATS = {
    "duck": {"pond", "farm", "meadow"}, "frog": {"pond", "fairy", "garden", "meadow"},
    "hippo": {"pond", "jungle", "savanna"}, "crocodile": {"pond", "jungle"},
    "whale": {"underwater", "seasurface"}, "dolphin": {"underwater", "seasurface"},
    "fish": {"underwater"}, "octopus": {"underwater"}, "jellyfish": {"underwater"},
    "seahorse": {"underwater"}, "submarine": {"underwater"}, "crab": {"beach", "underwater"},
    "turtle": {"beach", "underwater"}, "lighthouse": {"beach"}, "sailboat": {"seasurface", "beach"},
    "train": {"railway"}, "car": {"town", "meadow"}, "police_car": {"town", "meadow"},
    "bus": {"town", "meadow"}, "fire_engine": {"town", "meadow"},
    "dump_truck": {"building_site", "meadow"}, "excavator": {"building_site", "meadow"},
    "airplane": {"air", "meadow", "town"}, "helicopter": {"air", "meadow", "town"},
    "balloon": {"air", "meadow", "town"}, "rover": {"moon_surface"}, "alien": {"moon_surface"},
    "penguin": {"snow", "arctic"}, "polar_bear": {"snow", "arctic"},
}
_LAND_ONLY = {"farm", "meadow", "garden", "savanna", "jungle", "snow", "forest", "fairy"}
for _subject in ("cow", "pig", "sheep", "horse", "hen", "goat", "tractor", "rabbit", "dog", "cat", "lion", "tiger",
                 "elephant", "giraffe", "monkey", "zebra", "parrot", "snowman", "reindeer", "owl", "fox"):
    HABITATS[_subject] = _LAND_ONLY

THEME_SETS = ("game",) + tuple(THEMES)
_GAME_PAIRS = {(s.subject, s.background) for s in GAME}


def _deal(theme):
    """Yields the theme's scenes in picture order, without end."""
    subjects, backgrounds, moods = THEMES[theme]
    seen = set()
    for round_no in itertools.count():
        if round_no > 3 * len(backgrounds) * len(moods):
            raise ValueError("the theme %r has only %d different scenes" % (theme, len(seen)))
        for k, subject in enumerate(subjects):
            allowed = [b for b in backgrounds if b in HABITATS.get(subject, backgrounds)]
            # A new colouring every round; stepping it once more every lcm(backgrounds, 3) rounds
            # pairs each background with each of the three colourings in turn.
            look = k + round_no + round_no // math.lcm(len(allowed), 3)
            mood = moods[(k + round_no + round_no // len(allowed)) % len(moods)]
            for step in range(len(allowed)):
                background = allowed[(k + round_no + step) % len(allowed)]
                key = (subject, background, look % 3, mood)
                if (subject, background) in _GAME_PAIRS or key in seen:
                    continue
                seen.add(key)
                yield scene(subject, background, mood, look=look, place=PLACES[(k + round_no) % 3],
                            size=1.0 - 0.08 * (round_no % 2), facing=1 if (k + round_no) % 2 == 0 else -1)
                break


def scenes_of(theme_set, count):
    """The first count scenes of a theme set, in picture order."""
    if theme_set == "game":
        if count > len(GAME):
            raise ValueError("the game set has only %d pictures" % len(GAME))
        return GAME[:count]
    if theme_set not in THEMES:
        raise KeyError("unknown theme set %r (known: %s)" % (theme_set, ", ".join(THEME_SETS)))
    return list(itertools.islice(_deal(theme_set), count))


def scene_for(theme_set, picture_id):
    return scenes_of(theme_set, picture_id)[picture_id - 1]


def _check_game_set():
    subjects = [s.subject for s in GAME]
    if len(GAME) != 48 or len(set(subjects)) != len(subjects):
        raise AssertionError("the game set must be 48 pictures of 48 different subjects")


_check_game_set()
