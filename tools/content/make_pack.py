#!/usr/bin/env python3
"""Makes one picture pack of packs.json:

    make_pack.py --index N --out RESOURCES --packs PACKS_DIR --stage STAGE_DIR [--settings FILE]

N is the pack's position in packs.json, from 0 (the build makes one command per position, so
it never needs the ids, which may stand for build settings). Its id ID resolved, the pack's
tree is first made in STAGE_DIR/ID:
    Levels/<n>.jpg, <n>.png, <n>@2x.png   the pictures and their tiles (tools/pictures)
    Backgrounds/floor.jpg, floor_levelscene.jpg, overlay.png (+ @2x)   drawn here
    Sounds/music1.mp3, levelCompleted.mp3   the pack's music and fanfare (tools/sounds)
The bundled pack is then copied whole into RESOURCES/Resource/ID/, where the game finds it
inside the application; every other pack becomes the archive PACKS_DIR/ID.zip that the pack
grid downloads. An archive's Levels folder holds only <n>.jpg and <n>.png: the game counts a
pack's pictures as the names in that folder that contain "png", so an "@2x" tile there would
count as a picture of its own.
"""

import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(TOOLS, "sounds"))

import content_data  # noqa: E402
import draw  # noqa: E402
import packart  # noqa: E402
import packsounds  # noqa: E402
import zipper  # noqa: E402
from themes import theme  # noqa: E402

MAKE_PICTURES = os.path.join(TOOLS, "pictures", "make_pictures.py")


def in_archive(rel):
    """Which staged files a downloadable pack's archive carries."""
    folder, _, name = rel.partition("/")
    if folder == "Levels":
        return "@" not in name and name.endswith((".jpg", ".png"))
    return folder in ("Backgrounds", "Sounds")


def make_pictures(pack, levels_dir, jobs):
    command = [sys.executable, MAKE_PICTURES, "--out", levels_dir, "--first", "1",
               "--count", str(pack.pictures), "--theme-set", pack.theme, "--seed", str(pack.index + 1),
               "--jobs", str(jobs)]
    subprocess.run(command, check=True)


def make_backgrounds(pack, backgrounds_dir):
    look, seed = theme(pack.theme), 1000 + pack.index
    draw.write(os.path.join(backgrounds_dir, "floor.jpg"), packart.floor(look, seed), *packart.FLOOR_SIZE)
    draw.write(os.path.join(backgrounds_dir, "floor_levelscene.jpg"), packart.level_scene(look, seed),
               *packart.LEVEL_SIZE)
    draw.write(os.path.join(backgrounds_dir, "overlay.png"), packart.overlay(look, seed), *packart.LEVEL_SIZE)


def stage_pack(pack, stage_root, jobs):
    stage = os.path.join(stage_root, pack.id)
    shutil.rmtree(stage, ignore_errors=True)
    make_pictures(pack, os.path.join(stage, "Levels"), jobs)
    make_backgrounds(pack, os.path.join(stage, "Backgrounds"))
    sounds = os.path.join(stage, "Sounds")
    os.makedirs(sounds, exist_ok=True)
    packsounds.make_pack_sounds(sounds, 11 + pack.index, theme(pack.theme).mood)
    return stage


def install_bundled(stage, target):
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(stage, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--index", required=True, type=int, help="position of the pack in packs.json, from 0")
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--packs", required=True, help="directory of the downloadable archives")
    parser.add_argument("--stage", required=True, help="working directory for the packs' trees")
    parser.add_argument("--settings", default="", help="build settings file (default: settings/build.json)")
    parser.add_argument("--jobs", type=int, default=4, help="worker processes for the pictures")
    args = parser.parse_args()
    try:
        packs = content_data.load_packs(content_data.load_settings(args.settings))
        if not 0 <= args.index < len(packs):
            raise content_data.ContentError("packs.json has no pack at position %d" % args.index)
        pack = packs[args.index]
    except content_data.ContentError as error:
        parser.error(str(error))
    stage = stage_pack(pack, args.stage, args.jobs)
    bundled_target = os.path.join(args.out, "Resource", pack.id)
    archive = os.path.join(args.packs, pack.id + ".zip")
    # A pack that changed from bundled to downloadable (or back) leaves nothing of its old form.
    if pack.bundled:
        install_bundled(stage, bundled_target)
        if os.path.exists(archive):
            os.remove(archive)
    else:
        zipper.write_zip(archive, stage, in_archive)
        shutil.rmtree(bundled_target, ignore_errors=True)


if __name__ == "__main__":
    main()
