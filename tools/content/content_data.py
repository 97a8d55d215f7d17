"""The content's data files, read and checked in one place.

- packs.json: the picture packs in grid order (id, theme, pictures, bundled, licensor).
- apps.json: the studio's apps for the promotion document, with their art and store flags.
- promo.json: the fixed sections of the promotion document.
- the build settings file (settings/build.json unless another is named): gives the game's own
  package identifier and the licensor pack's identifier. The data files name them as
  "$packageName" and "$licensorPackID" instead of repeating them, so a build with other settings
  gets its bundled pack, its licensor pack and the game's own app record under its own ids.

Every reader fails with a ContentError that says what is wrong, so a broken data file stops the
build with a clear message instead of making a half-right document.
"""

import json
import os
from collections import namedtuple

HERE = os.path.dirname(os.path.abspath(__file__))
SETTINGS_FILE = os.path.join(os.path.dirname(os.path.dirname(HERE)), "settings", "build.json")
PACKS_FILE = os.path.join(HERE, "packs.json")

Pack = namedtuple("Pack", "id theme pictures bundled licensor index")
App = namedtuple("App", "id slug name package pack art stores promoicon advertisement override experiment")

# The settings that a data file may name as "$<setting>".
ID_SETTINGS = ("packageName", "licensorPackID")
LICENSOR_PICTURES = 18
BUNDLED_PICTURES = 24
MIN_DOWNLOADABLE = 5


class ContentError(Exception):
    pass


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.loads(strip_comments(f.read()))
    except (OSError, ValueError) as error:
        raise ContentError("%s: %s" % (path, error)) from error


def strip_comments(text):
    """The text with // and /* */ comments outside strings removed (the settings allow them)."""
    out, i, n = [], 0, len(text)
    in_string = False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def setting(settings, name):
    """A setting's value, given bare or as {"value": ...}; None when absent or null."""
    value = settings.get(name)
    if isinstance(value, dict):
        value = value.get("value")
    return value


def load_settings(path=None):
    """The settings that the content needs, packageName and licensorPackID, both required."""
    path = path or SETTINGS_FILE
    doc = read_json(path)
    if not isinstance(doc, dict):
        raise ContentError("%s: the settings must be one JSON object" % path)
    settings = {name: setting(doc, name) for name in ID_SETTINGS}
    for name, value in settings.items():
        if not isinstance(value, str) or not value:
            raise ContentError("%s: %s must be a non-empty text" % (path, name))
    return settings


def load_hosts(path=None):
    """The maker's hosts that the built-in promotion document names: promoUrlBase and
    dlcUrlBase of the build settings, both required, each a base URL ending in "/"."""
    path = path or SETTINGS_FILE
    doc = read_json(path)
    hosts = {}
    for name in ("promoUrlBase", "dlcUrlBase"):
        value = setting(doc, name) if isinstance(doc, dict) else None
        if not isinstance(value, str) or not value.endswith("/") or "://" not in value:
            raise ContentError("%s: %s must be a base URL ending in /" % (path, name))
        hosts[name] = value
    return hosts


def resolve(value, settings):
    """value, or the setting it names when it is "$<setting>"."""
    if not isinstance(value, str) or not value.startswith("$"):
        return value
    if value[1:] not in settings:
        raise ContentError("%s names no setting of %s" % (value, ", ".join(ID_SETTINGS)))
    return settings[value[1:]]


def load_packs(settings, path=PACKS_FILE):
    """The packs in grid order, their ids resolved against the settings."""
    doc = read_json(path)
    packs = []
    for index, row in enumerate(doc.get("packs", [])):
        try:
            pack = Pack(str(resolve(row["id"], settings)), str(row["theme"]), int(row["pictures"]),
                        bool(row.get("bundled")), bool(row.get("licensor")), index)
        except (KeyError, TypeError, ValueError) as error:
            raise ContentError("%s: pack %d: %r" % (path, index + 1, error)) from error
        if pack.pictures < 1:
            raise ContentError("%s: pack %s has no pictures" % (path, pack.id))
        packs.append(pack)
    check_packs(packs, path, settings)
    return packs


def check_packs(packs, path, settings):
    ids = [p.id for p in packs]
    if len(set(ids)) != len(ids):
        raise ContentError("%s: pack identifiers repeat" % path)
    bundled = [p for p in packs if p.bundled]
    licensor = [p for p in packs if p.licensor]
    if len(bundled) != 1 or bundled[0].pictures != BUNDLED_PICTURES:
        raise ContentError("%s: exactly one pack must be bundled, with %d pictures" % (path, BUNDLED_PICTURES))
    # The game opens its own package's pack row for the pack inside the application.
    if bundled[0].id != settings["packageName"]:
        raise ContentError("%s: the bundled pack is %s but the game's package is %s"
                           % (path, bundled[0].id, settings["packageName"]))
    if len(licensor) != 1 or licensor[0].pictures != LICENSOR_PICTURES or licensor[0].bundled:
        raise ContentError("%s: exactly one downloadable pack must be the licensor's, with %d pictures"
                           % (path, LICENSOR_PICTURES))
    if licensor[0].id != settings["licensorPackID"]:
        raise ContentError("%s: the licensor pack is %s but the build settings say %s"
                           % (path, licensor[0].id, settings["licensorPackID"]))
    if len(packs) - 1 < MIN_DOWNLOADABLE:
        raise ContentError("%s: at least %d packs must be downloadable" % (path, MIN_DOWNLOADABLE))


def load_apps(settings, packs, path=os.path.join(HERE, "apps.json")):
    """(apps in id order, the whole apps.json document), packages and packs resolved against the
    settings."""
    doc = read_json(path)
    pack_ids = {p.id for p in packs}
    apps = []
    for row in doc.get("apps", []):
        try:
            package = resolve(row.get("package") or row["pack"], settings)
            app = App(int(row["id"]), str(row["slug"]), str(row["name"]), str(package),
                      resolve(row.get("pack"), settings),
                      dict(row["art"]), dict(row["stores"]), bool(row.get("promoicon", True)),
                      bool(row.get("advertisement")), str(row.get("override", "")), row.get("experiment"))
        except (KeyError, TypeError, ValueError) as error:
            raise ContentError("%s: app %r: %r" % (path, row.get("id"), error)) from error
        if app.pack is not None and app.pack not in pack_ids:
            raise ContentError("%s: app %d names the unknown pack %s" % (path, app.id, app.pack))
        apps.append(app)
    check_apps(apps, doc, path)
    return sorted(apps, key=lambda a: a.id), doc


def check_apps(apps, doc, path):
    ids = [a.id for a in apps]
    slugs = [a.slug for a in apps]
    packages = [a.package for a in apps]
    if len(set(ids)) != len(ids) or len(set(slugs)) != len(slugs) or len(set(packages)) != len(packages):
        raise ContentError("%s: app ids, slugs and packages must be unique" % path)
    for list_name in ("mainmenu", "moregames", "gridinterstitial"):
        unknown = [i for i in doc.get(list_name, []) if i not in ids]
        if unknown:
            raise ContentError("%s: %s names unknown app ids %s" % (path, list_name, unknown))
    if not doc.get("mainmenu"):
        raise ContentError("%s: the mainmenu list must not be empty" % path)
