#!/usr/bin/env python3
"""Makes the built-in promotion bundle and the analytics user-agent page:

    make_promo.py --out RESOURCES --stage STAGE_DIR [--settings FILE]

- Promo/Bundle/promoConfig.json: the promotion document the game falls back to, with every
  core value: the fixed sections of promo.json, the server addresses of the build settings
  (urlBase = promoUrlBase, dlcUrlBase = dlcUrlBase), the app records and lists of apps.json;
- Promo/Bundle/Images/: each app's icon and wide picture (and its icon experiment's variant),
  the placeholders defaulticon.png and defaultpromoicon.jpg, the More-games background;
- Promo/Images/header.png: the bar under a group header of the More-games screen;
- Libs/GoogleAnalytics/ua.html: the page whose script reports the web view's user agent.

The wide pictures of apps whose pictures form a pack are cut from that pack's pictures, so the
packs must have been staged in STAGE_DIR first (make_pack.py).
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import appart  # noqa: E402
import content_data  # noqa: E402
import draw  # noqa: E402

BUNDLE = "Promo/Bundle/"
IMAGES = BUNDLE + "Images/"
UA_PAGE = "Libs/GoogleAnalytics/ua.html"
ADVERTISEMENT_PUBID = 9
HOUSE_PUBID = 1
# The picture of a pack that its app's wide picture shows.
WIDE_PICTURE = 2

# The page reports the user agent by asking to load a URL that ends in "userAgent=" and the
# text that the page's own script sees. The scheme is one that no web view loads, so the
# request goes nowhere; the game only listens for it.
UA_HTML = """<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>User agent</title>
</head>
<body>
<script>
window.location.href = "uareport://useragent?userAgent=" + navigator.userAgent;
</script>
</body>
</html>
"""


def icon_name(app, variant=False):
    return "icon_%s%s.png" % (app.slug, "_b" if variant else "")


def wide_name(app):
    return "promo_%s.jpg" % app.slug


def app_record(app):
    record = {
        "id": app.id, "name": app.name, "package": app.package, "icon": icon_name(app),
        "promoicon": wide_name(app) if app.promoicon else "",
        "appleid": app.stores["appleid"], "google": app.stores["google"], "amazon": app.stores["amazon"],
        "apple": app.stores["apple"], "override": app.override,
        "pubid": ADVERTISEMENT_PUBID if app.advertisement else HOUSE_PUBID,
    }
    if app.experiment:
        record["experiment"] = {"name": app.experiment["name"], "icon1": icon_name(app, True)}
    return record


def document(apps, lists, fixed, hosts):
    doc = json.loads(json.dumps(fixed))  # a deep copy
    doc.pop("about", None)
    doc["globalconfig"] = dict(urlBase=hosts["promoUrlBase"], dlcUrlBase=hosts["dlcUrlBase"], **doc["globalconfig"])
    doc["apps"] = [app_record(app) for app in apps]
    doc["mainmenu"]["apps"] = list(lists["mainmenu"])
    doc["moregames"]["apps"] = list(lists["moregames"])
    doc["moregames"]["background"] = "moregames_bg.jpg"
    doc["gridinterstitial"] = {"apps": list(lists["gridinterstitial"])}
    ids = {app.id for app in apps}
    for kind in ("levelScene", "menuScene"):
        if doc["adConfig"][kind]["appId"] not in ids:
            raise content_data.ContentError("promo.json: adConfig %s names an unknown app" % kind)
    return doc


def write_images(apps, out, stage):
    """Draws the bundle's images; an image of an earlier build that this one no longer names
    (an app that left apps.json) is removed, so the bundle carries only what the document lists."""
    images = os.path.join(out, IMAGES)
    written = []
    for app in apps:
        written += draw.write(os.path.join(images, icon_name(app)), appart.icon(app.art), *appart.ICON_SIZE)
        if app.experiment:
            written += draw.write(os.path.join(images, icon_name(app, True)), appart.icon(app.art, True),
                                  *appart.ICON_SIZE)
        if not app.promoicon:
            continue
        if app.pack:
            picture = os.path.join(stage, app.pack, "Levels", "%d.jpg" % WIDE_PICTURE)
            paint = appart.wide_from_picture(app.art, picture)
        else:
            paint = appart.wide_from_art(app.art)
        written += draw.write(os.path.join(images, wide_name(app)), paint, *appart.WIDE_SIZE)
    written += draw.write(os.path.join(images, "defaulticon.png"), appart.icon(appart.PLACEHOLDER_ART),
                          *appart.ICON_SIZE)
    written += draw.write(os.path.join(images, "defaultpromoicon.jpg"), appart.wide_from_art(appart.PLACEHOLDER_ART),
                          *appart.WIDE_SIZE)
    written += draw.write(os.path.join(images, "moregames_bg.jpg"), appart.moregames_background(),
                          *appart.BACKGROUND_SIZE)
    draw.write(os.path.join(out, "Promo/Images/header.png"), appart.header_bar(), *appart.HEADER_SIZE, scales=(1,))
    kept = {os.path.basename(path) for path in written}
    for name in sorted(os.listdir(images)):
        if name not in kept:
            os.remove(os.path.join(images, name))


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--stage", required=True, help="where make_pack.py staged the packs")
    parser.add_argument("--settings", default="", help="build settings file (default: settings/build.json)")
    args = parser.parse_args()
    try:
        settings = content_data.load_settings(args.settings)
        packs = content_data.load_packs(settings)
        apps, lists = content_data.load_apps(settings, packs)
        hosts = content_data.load_hosts(args.settings)
        doc = document(apps, lists, content_data.read_json(os.path.join(HERE, "promo.json")), hosts)
    except content_data.ContentError as error:
        parser.error(str(error))
    write_images(apps, args.out, args.stage)
    write_text(os.path.join(args.out, BUNDLE, "promoConfig.json"), json.dumps(doc, indent=2, ensure_ascii=False) + "\n")
    write_text(os.path.join(args.out, UA_PAGE), UA_HTML)


if __name__ == "__main__":
    main()
